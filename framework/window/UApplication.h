#pragma once

#include <cstdint>

// The framework message queue and run loop. One global queue, one thread.
// A message procedure is called as proc(context, object, type, payload, size).
using MessageProc = void (*)(void* context, void* object, uint32_t type, const void* data,
                             uint32_t size);

// Framework message codes shared by every module.
constexpr uint32_t msg_Error = 1;
constexpr uint32_t msg_Timer = 2;
constexpr uint32_t msg_QuitRequest = 3;
constexpr uint32_t msg_Update = 4;
constexpr uint32_t msg_KeyDown = 5;
constexpr uint32_t msg_KeyUp = 6;
constexpr uint32_t msg_KeyRepeat = 7;
constexpr uint32_t msg_Command = 8;
constexpr uint32_t msg_MouseDown = 9;
constexpr uint32_t msg_MouseUp = 10;
constexpr uint32_t msg_MouseEnter = 11;
constexpr uint32_t msg_MouseLeave = 12;
constexpr uint32_t msg_MouseMove = 13;
constexpr uint32_t msg_CloseBox = 20;
constexpr uint32_t msg_BoundsChanged = 22;
constexpr uint32_t msg_Hit = 31;
constexpr uint32_t msg_OpenDocuments = 33;
constexpr uint32_t msg_MenuCommand = 999;

namespace UApplication {

// Makes the one queue; the application constructor calls it, and so may tests.
void CreateQueue();
bool HasQueuedMessages();

void PostMessage(uint32_t type, const void* data, uint32_t size, int16_t priority, MessageProc proc,
                 void* context, void* object);
void PostReplaceMessage(uint32_t type, const void* data, uint32_t size, int16_t priority,
                        MessageProc proc, void* context, void* object);
// Removes every queued message for (proc, context), and for object too when it is not null.
void FlushMessages(MessageProc proc, void* context, void* object);
void SendMessage(uint32_t type, const void* data, uint32_t size, int16_t priority, MessageProc proc,
                 void* context, void* object);
void SetDefaultHandler(MessageProc proc, void* context);
// typeFilter: null, or a list of codes ended by 0.
bool DispatchNextMessage(const uint32_t* typeFilter = nullptr);
void ProcessEvents();
void WaitEvent();
// The program's quit flag: set once, never cleared. The run loop and every modal loop end when
// they see it.
void SetQuitFlag();
bool QuitFlag();

// SIGTERM and SIGINT post msg_QuitRequest, so the program quits as by its quit button.
void QuitOnSignals();

void RegisterExitProc(void (*procedure)());
// Runs the exit procedures in registration order; called once at the end of the program.
void RunExitProcs();

void Beep();
uint32_t BeepCount();
// Numbered sounds are requested by number; this platform plays nothing but keeps count.
void PlaySound(int number);
uint32_t SoundCount();
// The display installs how a beep sounds; without one a beep is only counted.
void SetBeepSound(void (*sound)());
uint32_t GetTickCount();
void SetRandomSeed(uint32_t seed);
// The running generator; a state of 0 is first replaced by the tick count.
int32_t Random(int32_t low, int32_t high);
// One step of the same generator on a state of the caller's, taken as it is, 0 included.
int32_t RandomFrom(uint32_t& state, int32_t low, int32_t high);

} // namespace UApplication

/*
 * Joins the windows, the collaboration state and the preferences in one object. Hits from the user
 * and finished canvas operations arrive here and go out to the group through the connection
 * manager; the collaboration side reaches back through the privately inherited
 * CollaborationEvents. Preferences pass through a PreferenceRecord that is filled from, or applied
 * to, the windows and the manager. The windows appear only with initialization, so code that
 * reaches into them must wait for it.
 */
#pragma once

#include "app/ApplicationWindows.h"
#include "app/CMyConfirmRedirectIncomingWindow.h"
#include "app/CMyConfirmRedirectWindow.h"
#include "app/PreferenceRecord.h"
#include "app/toolbar/CMyUserInfoWindow.h"
#include "collab/ChatConversation.h"
#include "collab/CollaborationEvents.h"
#include "collab/ConnectionManager.h"
#include "framework/application/CApplication.h"
#include "framework/window/UTimer.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The program's application object: it owns every window, the preferences held in memory and
// all collaboration state, for the whole run.
class CMyApplication : public CApplication, private CollaborationEvents
{
public:
    CMyApplication();
    ~CMyApplication() override;

    void Initialize();

    void UserQuit() override;
    void Hit(CWindow* window, const HitRecord& hit) override;
    void Message(void* object, uint32_t type, const void* data, uint32_t size) override;

    // What the automation channel and the tool bar read.
    const unsigned char* UserName() const { return m_userName; }
    // This is the manager; the list of users is its own Connections(), where entry 0 is the local
    // user.
    const ConnectionManager& Connections() const { return *m_connections; }
    int Status() const { return m_status; }
    const std::string& LocalAddressText() const { return m_localAddressText; }
    const std::string& Conversation() const { return m_conversation.Text(); }
    std::string ChatEntryText() const { return m_windows ? m_windows->Chat().EntryText() : ""; }
    const std::vector<int>& ShownAlerts() const { return m_shownAlerts; }
    bool AskBeforeErasing() const { return m_askBeforeErasing; }
    // Dereferences m_windows without a check, as OptionsDialog, Canvas and Whiteboard do, so ask
    // HasCanvas first. ChatEntryText makes the check itself and gives an empty text before the
    // windows exist.
    CMyConnectWindow& ConnectDialog() const { return m_windows->Connect(); }
    CMyOptionsWindow& OptionsDialog() const { return m_windows->Options(); }
    // The canvas exists once the application has been initialized.
    bool HasCanvas() const { return m_windows != nullptr; }
    const CMyWBView& Canvas() const { return m_windows->BoardWindows().Canvas(); }
    const WhiteboardWindows& Whiteboard() const { return m_windows->BoardWindows(); }
    // Puts the PNG on the clipboard and posts its paste, which runs from the queue as
    // Control+V's does; raises 1/2 when the bytes are no picture.
    void PasteImageFile(const std::vector<uint8_t>& png);

private:
    // CollaborationEvents (CMyApplicationCollaboration.cpp)
    const unsigned char* LocalUserName() const override { return m_userName; }
    void PlaySound(int number) override;
    void ShowAlert(int number) override;
    void ShowPrivilegeRefusal(const char* action) override;
    void SetStatus(int status) override;
    std::optional<uint32_t> ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                const uint8_t* payload, uint32_t length) override;
    void AppendChatLine(const char* line, uint32_t length) override;
    void ClearChat() override;
    void EraseBoardForJoining() override;
    bool BeginIncomingPicture(uint32_t transferId, const PictureDescription& picture) override;
    void AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length) override;
    void AbandonIncomingPicture(uint32_t transferId) override;
    PictureDescription BoardPicture(std::vector<uint8_t>& pixels) override;
    void AskAboutNewcomer(LinkRecord* link, const std::string& name) override;
    void LinkGoing(LinkRecord* link) override;
    void AskAboutRedirect(const std::string& redirectingName,
                          const std::string& hostAddress) override;

    // The commands (CMyApplicationCommands.cpp)
    void WhiteboardHit(const HitRecord& hit, ToolButtonRequest request);
    bool DialogHit(CWindow* window, const HitRecord& hit);
    void DisconnectAndWithdraw();
    void EraseConfirmed();
    void AnswerNewcomer(CWindow* window, bool allow);
    void AnswerRedirect(CWindow* window, bool follow);
    void ShowAbout();
    void ConnectToChosenHost();
    void ShowOptions();
    void ApplyOptions();
    void SendUserName();

    // Preferences (CMyApplicationPreferences.cpp)
    void LoadPrefs();
    void SavePrefs();
    PreferenceRecord CurrentPreferences() const;
    void ApplyPreferences(const PreferenceRecord& record);
    // The fields the options dialog edits.
    void ApplyOptionSettings(const PreferenceRecord& record);

    // The canvas's finished operations (CMyApplicationCanvas.cpp)
    static void OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                              uint32_t extraLength);
    // Posted to the message queue by PasteImageFile with the application as context, so an alert
    // raised by the paste does not hold up PasteImageFile's caller.
    static void PasteClipboard(void* context, void* object, uint32_t type, const void* data,
                               uint32_t size);
    void SendDrawOp(const DrawOp& op, const uint8_t* extra, uint32_t extraLength);
    // Drops the picture unless length equals what the description calls for; rows are width times
    // 4 bytes, so a picture 100 wide has rows of 400.
    void SharePastedPicture(const Rect& destination, const uint8_t* pixels, uint32_t length);

    void OpenListener();

    // The round trips shown in the tool bar (CMyApplicationGroup.cpp), and the tool bar's and
    // the chat window's commands (CMyApplicationGroupCommands.cpp).
    static void MeasureRoundTrips(void* context, void* object, uint32_t type, const void* data,
                                  uint32_t size);
    // True means the hit is used up. That includes a hit with one of the info dialog's identifiers
    // from some other window, which is claimed but does nothing.
    bool GroupHit(CWindow* window, const HitRecord& hit);
    void OpenUserInfo(const HitRecord& hit);
    void UserInfoHit(const HitRecord& hit);
    void ShowChat();
    void SendChatLine(const HitRecord& hit);
    // Control wins when Alt is held as well; with neither key the chat keeps its colours.
    void PaletteColourToChat();

    // An incoming-redirect question that waits for the user's answer.
    struct PendingRedirect
    {
        std::unique_ptr<CMyConfirmRedirectIncomingWindow> window;
        // Not owned: the question does not keep its link alive.
        LinkRecord* link;
    };

    // A counted string: byte 0 holds the length and the text follows, so "Ann" is 3, A, n, n. One
    // length byte limits a name to 255 characters.
    unsigned char m_userName[256];
    // This value and the next also serve as defaults: LoadPrefs starts from the current settings,
    // so they stand when there is no readable file.
    bool m_playSounds = true;
    bool m_askBeforeErasing = true;
    // Declared ahead of m_windows so that it is destroyed after them: the windows refer to the
    // connections list, which must outlive them.
    std::unique_ptr<ConnectionManager> m_connections;
    std::unique_ptr<ApplicationWindows> m_windows;
    std::vector<PendingRedirect> m_pendingIncomingRedirects;
    std::unique_ptr<CMyConfirmRedirectWindow> m_redirectWindow;
    std::unique_ptr<CMyUserInfoWindow> m_userInfoWindow;
    UTimerRef m_roundTripTimer = nullptr;
    int m_status = StatusPicture::NoConnection;
    std::string m_localAddressText = "(not available)";
    ChatConversation m_conversation;
    std::vector<int> m_shownAlerts;
};

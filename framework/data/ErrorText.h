#pragma once

#include "framework/data/SError.h"

#include <cstdint>

// Error texts come from "EMSG" message tables in the resource file, one table per error
// class; two texts are built in for when no table answers.
uint32_t GetErrorText(const SError& error, char* buffer, uint32_t maximum);
// "ID 4/103", "ID 4/103 [2]", with " @ file #line" when the error names a source position.
uint32_t FormatErrorID(const SError& error, char* buffer, uint32_t maximum);
// Looks an id up in the bytes of one message table; 0 when it has no text for it.
uint32_t LookUpErrorMessage(const uint8_t* table, uint32_t tableSize, int32_t id, char* buffer,
                            uint32_t maximum);
// The text of an error box: the error text, two carriage returns, the identifier line.
uint32_t FormatErrorBoxText(const SError& error, char* buffer, uint32_t maximum);

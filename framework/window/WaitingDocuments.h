#pragma once

#include <string>

// The document names the program was started with, kept as one command-line text and taken
// apart one document at a time.
namespace WaitingDocuments {

void SetCommandLineText(std::string text);
bool HasDocuments();
// Takes the next document name. While nothing has been taken and the text holds at most one
// colon, the whole text is one document (so a single path with spaces survives); otherwise
// names are separated by single spaces.
bool TakeNext(std::string& document);

} // namespace WaitingDocuments

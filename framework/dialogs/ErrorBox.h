#pragma once

#include "framework/data/SError.h"

#include <string>
#include <vector>

// The default way an application shows an error: a modal box titled "ERROR" with the
// exclamation icon, the error text, its identifier line and an OK button. Silent errors show
// nothing.
void ShowErrorBox(const SError& error);

// The texts of the error boxes shown so far, for the automation channel.
const std::vector<std::string>& ShownErrorBoxTexts();

#pragma once

#include "framework/data/SError.h"

#include <cstdint>
#include <string>
#include <vector>

// The default way an application shows an error: a modal box titled "ERROR" with the
// exclamation icon, the error text, its identifier line and an OK button. Silent errors show
// nothing. One box is shown at a time: errors raised while a box is up (by whatever its modal
// loop delivers) are only counted, so that a run of failures cannot stack boxes on boxes.
void ShowErrorBox(const SError& error);

// The texts of the error boxes shown so far, for the automation channel.
const std::vector<std::string>& ShownErrorBoxTexts();
// How many errors came while a box was up and were not shown.
uint32_t UnshownErrorCount();

#pragma once

#include <string>

// The platform's half of the error box; toolkit/ErrorBox.cpp decides which
// of the two a box gets. Each platform implements both.

// The box itself, modal, centred on the screen: text, the application's name
// as caption, a stop icon and OK.
void ShowSystemErrorBox(const std::string &text);
// The application's name, ": " and text as one line on standard error.
void WriteErrorLine(const std::string &text);

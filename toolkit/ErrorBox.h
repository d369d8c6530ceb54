#pragma once

#include <functional>
#include <string>

// Texts here are the game's Windows-1252 bytes.

// The text the error box shows for an error message: a full stop is added
// when the message is not empty and its last character sorts after '.'.
std::string ErrorBoxText(const std::string &message);

// The error box: the text above, the application's name as its caption, a
// stop icon and an OK button. Modal; returns when the player has closed it,
// or when the event loops are told to end. Unattended, it writes the
// application's name, ": " and the text to standard error instead.
void ShowErrorBox(const std::string &message);

// From now on nobody is taken to be at the screen (the session is ending on
// a termination signal): every later box's text goes to standard error, and
// so does that of a box that is open, once the end of the event loops closes
// it. False puts the boxes back.
void SetErrorBoxesUnattended(bool unattended);
bool ErrorBoxesUnattended();

// Runs one event handler. An error abandons the rest of the handler and is
// reported in the error box; the program then goes on with the state as the
// handler left it. No exception ever leaves into the platform's event
// dispatch.
void RunHandler(const std::function<void()> &handler);

// Tests replace the box to see what it would have shown; an empty function
// restores the real box. Unattended boxes bypass it.
void SetErrorBoxHandler(std::function<void(const std::string &text)> handler);

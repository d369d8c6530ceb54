#pragma once

#include <string>

// A modal one-line question, centred on the screen: the prompt above a field
// that starts with defaultText, all of it selected so that typing replaces
// it, and at most 255 characters long. Returns the field's text when closed
// with OK (the default button), and defaultText when closed any other way
// (Cancel, Esc, the close button). All texts are the game's Windows-1252
// bytes; a typed character the code page lacks comes back as '?'.
std::string InputBox(const std::string &caption, const std::string &prompt, const std::string &defaultText);

#pragma once

#include <string>

// The game's Windows-1252 text as the W functions of Windows take it, and
// their text back as the game's: one byte per character, '?' for a character
// the code page cannot hold (a lone surrogate included).
std::wstring WideText(const std::string &bytes);
std::string GameText(const std::wstring &text);

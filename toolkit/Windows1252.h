#pragma once

#include <cstdint>

// The game's text is single bytes in Windows-1252: the names in highscor.dat
// are in the code page of the files players bring along from elsewhere, and
// the fixed texts are ASCII. Each platform turns the bytes into the
// characters of its screen with these two, and typed text back into bytes.

char32_t DecodeWindows1252(uint8_t byte);
// The byte of one character; '?' for a character the code page cannot hold.
uint8_t EncodeWindows1252(char32_t character);

#pragma once

#include <QString>

#include <cstdint>

// Names in highscor.dat are single bytes in Windows-1252, the code page of
// the files players bring along from elsewhere.

QString DecodeWindows1252(const uint8_t *bytes, int32_t length);
// The byte of one character; '?' for a character the code page cannot hold.
uint8_t EncodeWindows1252(char32_t character);

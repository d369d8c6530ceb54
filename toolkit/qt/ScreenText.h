#pragma once

#include <QString>

#include <string>

// The game's Windows-1252 text as Qt shows it, and Qt's text back as the
// game's: one byte per character, '?' for a character the code page cannot
// hold (a lone surrogate included).
QString ScreenText(const std::string &text);
std::string GameText(const QString &text);

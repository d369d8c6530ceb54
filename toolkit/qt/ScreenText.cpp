#include "toolkit/qt/ScreenText.h"

#include "toolkit/Windows1252.h"

#include <QList>

QString ScreenText(const std::string &text)
{
    QString shown(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    // Every character of the code page is in the Basic Multilingual Plane.
    for (size_t i = 0; i < text.size(); ++i)
        shown[static_cast<qsizetype>(i)]
            = QChar(static_cast<char16_t>(DecodeWindows1252(static_cast<uint8_t>(text[i]))));
    return shown;
}

std::string GameText(const QString &text)
{
    std::string bytes;
    // toUcs4 reads a lone surrogate as U+FFFD, which the code page lacks.
    for (const char32_t character : text.toUcs4())
        bytes.push_back(static_cast<char>(EncodeWindows1252(character)));
    return bytes;
}

#include "scores/THighScoreEntry.h"

#include "scores/Windows1252.h"

#include <QList>

#include <algorithm>

QString EntryName(const THighScoreEntry &entry)
{
    const int32_t length = std::min<int32_t>(entry.NameLength, MaxNameLength);
    return DecodeWindows1252(entry.Name, length);
}

void SetEntryName(THighScoreEntry &entry, const QString &name)
{
    int32_t length = 0;
    for (const char32_t ch : name.toUcs4()) {
        if (length == MaxNameLength)
            break;
        entry.Name[length++] = EncodeWindows1252(ch);
    }
    entry.NameLength = static_cast<uint8_t>(length);
}

QString HighScoreLine(const THighScoreEntry &entry)
{
    return EntryName(entry) + QLatin1Char(' ') + QString::number(entry.Points);
}

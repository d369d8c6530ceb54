#include "scores/THighScoreEntry.h"

#include "scores/Windows1252.h"

#include <QList>

#include <algorithm>

QString EntryName(const THighScoreEntry &Entry)
{
    const int32_t length = std::min<int32_t>(Entry.NameLength, MaxNameLength);
    return DecodeWindows1252(Entry.Name, length);
}

void SetEntryName(THighScoreEntry &Entry, const QString &Name)
{
    int32_t length = 0;
    for (const char32_t ch : Name.toUcs4()) {
        if (length == MaxNameLength)
            break;
        Entry.Name[length++] = EncodeWindows1252(ch);
    }
    Entry.NameLength = static_cast<uint8_t>(length);
}

QString HighScoreLine(const THighScoreEntry &Entry)
{
    return EntryName(Entry) + QLatin1Char(' ') + QString::number(Entry.Points);
}

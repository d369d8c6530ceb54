/*
 * Measures a text, converted by ScreenText, with Qt's metrics for the face MatchFont chooses.
 */
#include "tests/toolkit/TextCells.h"

#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/ScreenText.h"

#include <QFontMetrics>

TCells CellsOf(const TFont &font, const std::string &text)
{
    const QFontMetrics metrics(MatchFont(font));
    return {metrics.horizontalAdvance(ScreenText(text)), metrics.height()};
}

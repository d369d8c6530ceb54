#include "toolkit/SystemText.h"

#include <QGuiApplication>
#include <QScreen>

// Qt writes no text of its own into the pictures: the glyphs the game
// carries are Qt's own text, drawn once by the art tool.
bool WriteSystemText(TBitmap &, int32_t, int32_t, const std::string &, const TFont &, const TBrush &) { return false; }

std::optional<TSize> SystemTextExtent(const TFont &, const std::string &) { return std::nullopt; }

double LogicalPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

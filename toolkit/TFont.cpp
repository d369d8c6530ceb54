#include "toolkit/TFont.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Without a screen (a program that only paints into pictures) the play area
// is taken at the 96 pixels per inch it is designed for.
double LogicalPixelsPerInch()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

void TFont::SetSize(int32_t points)
{
    Height = -static_cast<int32_t>(std::lround(points * LogicalPixelsPerInch() / 72.0));
}

int32_t TFont::Size() const
{
    return -static_cast<int32_t>(std::lround(Height * 72.0 / LogicalPixelsPerInch()));
}

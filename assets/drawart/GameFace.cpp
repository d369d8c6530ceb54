/*
 * Loads the carried font, builds QFont objects with fixed drawing settings, and measures them to
 * fit a cell height.
 */
#include "assets/drawart/GameFace.h"

#include <QFontDatabase>
#include <QFontMetrics>

bool RegisterGameFace()
{
    return QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/DejaVuSans-1252.ttf")) >= 0;
}

QFont GameFace(int pixelSize)
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(pixelSize);
    return font;
}

int PixelSizeForCell(int cellHeight)
{
    int size = cellHeight;
    // Tries sizes downwards from the cell height, so the first fit is the largest; 1 is returned
    // even if it does not fit.
    while (size > 1 && QFontMetrics(GameFace(size)).height() > cellHeight)
        --size;
    return size;
}

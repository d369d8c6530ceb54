/*
 * Turns a TFont into a QFont that names a fallback face after the wanted one. A negative Height
 * gives the pixel size directly, so -12 means 12; otherwise Height is a cell height, and the
 * fitting size is searched for once and remembered.
 */
#include "toolkit/FontMatch.h"

#include <QFontMetrics>
#include <QStringList>

#include <map>
#include <utility>

namespace {

// Installed with the game's build tools (fonts-dejavu-core).
const char *const FallbackFace = "DejaVu Sans";

QFont FaceAt(const std::string &name, int32_t pixelSize)
{
    QFont font;
    QStringList families;
    families << QString::fromStdString(name) << QString::fromLatin1(FallbackFace);
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(pixelSize);
    return font;
}

int32_t PixelSizeForCell(const std::string &name, int32_t cellHeight)
{
    // Searching takes a few font loads; the game uses two or three heights.
    static std::map<std::pair<std::string, int32_t>, int32_t> known;
    const auto key = std::make_pair(name, cellHeight);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    int32_t size = cellHeight;
    // Steps down until ascent plus descent fit the cell; size 1 is taken even if still too tall.
    while (size > 1 && QFontMetrics(FaceAt(name, size)).height() > cellHeight)
        --size;
    known.emplace(key, size);
    return size;
}

} // namespace

QFont MatchFont(const TFont &font)
{
    if (font.Height < 0)
        return FaceAt(font.Name, -font.Height);
    // Height 0 counts as a cell of 1, since Qt needs a positive pixel size.
    return FaceAt(font.Name, PixelSizeForCell(font.Name, font.Height > 0 ? font.Height : 1));
}

#include "toolkit/qt/QtFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Carried in the game's resources (lumaro_face), so that text looks the same
// whatever fonts the machine has and whatever state its font cache is in.
const char *const FallbackFace = "DejaVu Sans";
const char *const FallbackFile = ":/assets/fonts/DejaVuSans-1252.ttf";

// Registered once, at the first font asked for: that needs the application
// object, which every program that writes text has by then.
void AddFallbackFace()
{
    static const bool added = QFontDatabase::addApplicationFont(QString::fromLatin1(FallbackFile)) >= 0;
    (void)added;
}

// Without a screen (a program that only paints into pictures) the play area
// is taken at the 96 pixels per inch it is designed for.
double LogicalPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont FaceAt(const std::string &name, int32_t pixelSize)
{
    AddFallbackFace();
    QFont font;
    font.setFamilies({QString::fromStdString(name), QString::fromLatin1(FallbackFace)});
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    // Named, not left to the machine's font configuration: Debian's own
    // setting, so the letters are the same on every machine.
    font.setHintingPreference(QFont::PreferVerticalHinting);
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
    while (size > 1 && QFontMetrics(FaceAt(name, size)).height() > cellHeight)
        --size;
    known.emplace(key, size);
    return size;
}

} // namespace

void TFont::SetSize(int32_t points)
{
    Height = -static_cast<int32_t>(std::lround(points * LogicalPixelsPerInch() / 72.0));
}

QFont MatchFont(const TFont &font)
{
    if (font.Height < 0)
        return FaceAt(font.Name, -font.Height);
    return FaceAt(font.Name, PixelSizeForCell(font.Name, std::max(font.Height, 1)));
}

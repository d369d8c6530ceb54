#include "toolkit/GlyphFaces.h"

#include "toolkit/FileBytes.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char *TableFile = ":/assets/fonts/glyphs.txt";
constexpr const char *PictureFile = ":/assets/fonts/glyphs.bmp";
constexpr uint32_t Ink = PixelOf({255, 255, 255});

[[noreturn]] void Unreadable(const std::string &why) { throw std::runtime_error("cannot read the glyphs: " + why); }

std::vector<TGlyphFace> LoadGlyphFaces()
{
    const std::optional<std::vector<uint8_t>> table = FileBytes(TableFile);
    const std::optional<std::vector<uint8_t>> picture = FileBytes(PictureFile);
    if (!table || !picture)
        Unreadable(std::string(TableFile) + " or " + PictureFile + " is missing");
    return ReadGlyphFaces(*table, *picture);
}

} // namespace

std::vector<TGlyphFace> ReadGlyphFaces(std::span<const uint8_t> table, std::span<const uint8_t> picture)
{
    const std::optional<TBmpLayout> layout = TBmpLayout::Of(picture);
    if (!layout)
        Unreadable("the picture is no BMP file");
    std::istringstream lines(std::string(table.begin(), table.end()));
    std::vector<TGlyphFace> faces;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind.empty() || kind[0] == '#')
            continue;
        if (kind == "size") {
            int32_t pixelSize = 0, ascent = 0, descent = 0, first = 0, rows = 0, above = 0;
            if (!(words >> pixelSize >> ascent >> descent >> first >> rows >> above) || first < 0 || rows < 0
                || first + rows > layout->Height())
                Unreadable(line);
            TGlyphFace &face = faces.emplace_back(pixelSize, ascent, descent, above, rows, layout->Width());
            for (int32_t row = 0; row < rows; ++row)
                for (int32_t column = 0; column < layout->Width(); ++column)
                    if (layout->PixelAt(picture, column, first + row) == Ink)
                        face.SetInk(column, row);
        } else if (kind == "glyph" && !faces.empty()) {
            int32_t byte = 0;
            TGlyphFace::TGlyph glyph;
            if (!(words >> byte >> glyph.Column >> glyph.Width >> glyph.Left >> glyph.Advance) || byte < 0 || byte > 255
                || glyph.Column < 0 || glyph.Width < 0 || glyph.Column + glyph.Width > layout->Width())
                Unreadable(line);
            faces.back().Glyph(uint8_t(byte)) = glyph;
        } else if (kind == "kern" && !faces.empty()) {
            int32_t left = 0;
            if (!(words >> left) || left < 0 || left > 255)
                Unreadable(line);
            int32_t right = 0;
            char equals = 0;
            int32_t change = 0;
            while (words >> right >> equals >> change && equals == '=' && right >= 0 && right <= 255)
                faces.back().AddKerning(uint8_t(left), uint8_t(right), change);
            if (!words.eof())
                Unreadable(line);
        } else {
            Unreadable(line);
        }
    }
    if (faces.empty())
        Unreadable("the table names no size");
    return faces;
}

const std::vector<TGlyphFace> &GlyphFaces()
{
    static const std::vector<TGlyphFace> faces = LoadGlyphFaces();
    return faces;
}

const TGlyphFace &GlyphFaceFor(const TFont &font)
{
    const std::vector<TGlyphFace> &faces = GlyphFaces();
    const TGlyphFace *chosen = &faces.front();
    for (const TGlyphFace &face : faces) {
        const int32_t measure = font.Height >= 0 ? face.Ascent() + face.Descent() : face.PixelSize();
        if (measure <= std::abs(font.Height))
            chosen = &face;
    }
    return *chosen;
}

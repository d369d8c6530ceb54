/*
 * Builds the glyph faces from a text table and a BMP picture, and picks one of them for a font.
 * ReadGlyphFaces goes through the table line by line with TWords: a size line starts a face and
 * copies its band of ink from the picture, and the glyph and kern lines after it fill in that same
 * face. GlyphFaces loads the compiled-in pair once, and GlyphFaceFor searches the result. A line
 * that does not read ends the whole load with an exception that quotes it.
 */
#include "toolkit/GlyphFaces.h"

#include "toolkit/FileBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr const char *TableFile = ":/assets/fonts/glyphs.txt";
constexpr const char *PictureFile = ":/assets/fonts/glyphs.bmp";
constexpr uint32_t Ink = PixelOf({255, 255, 255});

[[noreturn]] void Unreadable(const std::string &why) { throw std::runtime_error("cannot read the glyphs: " + why); }

// The words of one line of the table: whole numbers apart by spaces, or by
// a separator of their own.
class TWords {
public:
    // Only a view is kept, so the line's text must outlive this object.
    explicit TWords(std::string_view line)
        : rest_(line)
    {
    }

    std::string_view Next()
    {
        SkipSpaces();
        const size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }

    // A number, then the separator when one is given; a number that is not
    // there makes the line bad.
    int32_t Number(char separator = 0)
    {
        SkipSpaces();
        int32_t value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        // Once a number fails, good_ stays false and the rest of the line is dropped. A caller can
        // therefore read several numbers in a row and ask once at the end.
        good_ = good_ && error == std::errc()
            && (separator == 0 || (end != rest_.data() + rest_.size() && *end == separator));
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()) + (good_ && separator != 0 ? 1 : 0));
        if (!good_)
            rest_ = {};
        return value;
    }

    bool Good() const { return good_; }
    // False for a bad line as well as for one with words left over, so this one test covers both.
    bool Ended()
    {
        SkipSpaces();
        return good_ && rest_.empty();
    }

private:
    void SkipSpaces()
    {
        // Skipping '\r' lets a table with Windows line ends read the same.
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\r'))
            rest_.remove_prefix(1);
    }

    std::string_view rest_;
    bool good_ = true;
};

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
    std::vector<TGlyphFace> faces;
    const std::string_view text(reinterpret_cast<const char *>(table.data()), table.size());
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // Moved on before the line is looked at, so that the continue for blank lines and '#'
        // lines cannot loop forever.
        start = end + 1;
        TWords words(line);
        const std::string_view kind = words.Next();
        if (kind.empty() || kind[0] == '#')
            continue;
        if (kind == "size") {
            // Each declarator is evaluated in turn, so the numbers are taken in the order written
            // here, which is the order of the columns in the table.
            const int32_t pixelSize = words.Number(), ascent = words.Number(), descent = words.Number();
            const int32_t first = words.Number(), rows = words.Number(), above = words.Number();
            if (!words.Ended() || first < 0 || rows < 0 || first + rows > layout->Height())
                Unreadable(std::string(line));
            TGlyphFace &face = faces.emplace_back(pixelSize, ascent, descent, above, rows, layout->Width());
            // Row 0 of the face is row first of the picture; pixels of any colour but Ink are left
            // unset.
            for (int32_t row = 0; row < rows; ++row)
                for (int32_t column = 0; column < layout->Width(); ++column)
                    if (layout->PixelAt(picture, column, first + row) == Ink)
                        face.SetInk(column, row);
        } else if (kind == "glyph" && !faces.empty()) {
            // Belongs to the latest size line, hence faces.back() below; a glyph line before any
            // size line is refused.
            const int32_t byte = words.Number();
            TGlyphFace::TGlyph glyph;
            glyph.Column = words.Number();
            glyph.Width = words.Number();
            glyph.Left = words.Number();
            glyph.Advance = words.Number();
            if (!words.Ended() || byte < 0 || byte > 255 || glyph.Column < 0 || glyph.Width < 0
                || glyph.Column + glyph.Width > layout->Width())
                Unreadable(std::string(line));
            faces.back().Glyph(uint8_t(byte)) = glyph;
        } else if (kind == "kern" && !faces.empty()) {
            const int32_t left = words.Number();
            // Takes pairs until the line ends: "kern 65 86=-1 87=-2" adds -1 for 65 before 86 and
            // -2 for 65 before 87. A pair with a code outside 0 to 255 is passed over, while a
            // malformed one ends the loop and is reported below.
            while (words.Good() && !words.Ended()) {
                const int32_t right = words.Number('=');
                const int32_t change = words.Number();
                if (words.Good() && left >= 0 && left <= 255 && right >= 0 && right <= 255)
                    faces.back().AddKerning(uint8_t(left), uint8_t(right), change);
            }
            if (!words.Good())
                Unreadable(std::string(line));
        } else {
            Unreadable(std::string(line));
        }
    }
    // GlyphFaceFor takes the front of the list, so an empty one must not get out.
    if (faces.empty())
        Unreadable("the table names no size");
    return faces;
}

const std::vector<TGlyphFace> &GlyphFaces()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const std::vector<TGlyphFace> faces = LoadGlyphFaces();
    return faces;
}

const TGlyphFace &GlyphFaceFor(const TFont &font)
{
    const std::vector<TGlyphFace> &faces = GlyphFaces();
    const TGlyphFace *chosen = &faces.front();
    // The last face that fits wins, which is the largest only because the faces come smallest
    // first. With cell heights of 13, 16 and 20, a Height of 18 chooses 16, and a Height of 10
    // keeps the 13 set above.
    for (const TGlyphFace &face : faces) {
        const int32_t measure = font.Height >= 0 ? face.Ascent() + face.Descent() : face.PixelSize();
        if (measure <= std::abs(font.Height))
            chosen = &face;
    }
    return *chosen;
}

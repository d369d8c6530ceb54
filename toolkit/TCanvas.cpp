#include "toolkit/TCanvas.h"

#include "toolkit/GlyphFaces.h"
#include "toolkit/SystemText.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

// A rectangle cut to the picture's own.
TRect OnPicture(const TRect &rect, const TBitmap &picture)
{
    return {std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, picture.Width()),
        std::min(rect.Bottom, picture.Height())};
}

// Sets the rectangle, which lies on the picture, to one pixel.
void Fill(TBitmap &picture, const TRect &rect, uint32_t pixel)
{
    const std::span<uint32_t> pixels = picture.Pixels();
    for (int32_t y = rect.Top; y < rect.Bottom; ++y)
        std::fill_n(pixels.begin() + y * picture.Width() + rect.Left, rect.Width(), pixel);
}

// The pixels a drawing reads. When they are those of the picture drawn
// into, they are copied first, so that the drawing reads the pixels as they
// were before it.
class TSource {
public:
    TSource(const TBitmap &source, const TBitmap &picture)
        : pixels_(source.Pixels())
    {
        if (&source == &picture) {
            copy_.assign(pixels_.begin(), pixels_.end());
            pixels_ = copy_;
        }
    }

    std::span<const uint32_t> Pixels() const { return pixels_; }

private:
    std::span<const uint32_t> pixels_;
    std::vector<uint32_t> copy_;
};

} // namespace

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == TBrushStyle::Clear || picture_.Pixels().empty())
        return;
    const TRect area = OnPicture(rect, picture_);
    if (area.Width() > 0 && area.Height() > 0)
        Fill(picture_, area, PixelOf(Brush.Color));
    picture_.Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    const TBitmap &from = source.picture_;
    // The part of the source rectangle that lies on the source picture goes
    // to where it falls in dest, as far as that lies on this picture.
    const TRect part = OnPicture(sourceRect, from);
    const int32_t dx = dest.Left - sourceRect.Left, dy = dest.Top - sourceRect.Top;
    const TRect to = OnPicture({part.Left + dx, part.Top + dy, part.Right + dx, part.Bottom + dy}, picture_);
    if (part.Width() <= 0 || part.Height() <= 0 || picture_.Pixels().empty())
        return;
    const TSource pixels(from, picture_);
    const std::span<uint32_t> into = picture_.Pixels();
    for (int32_t y = to.Top; y < to.Bottom; ++y)
        std::copy_n(pixels.Pixels().begin() + (y - dy) * from.Width() + (to.Left - dx), std::max(to.Width(), 0),
            into.begin() + y * picture_.Width() + to.Left);
    picture_.Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    if (picture_.Pixels().empty())
        return;
    const TRect to = OnPicture({x, y, x + bitmap.Width(), y + bitmap.Height()}, picture_);
    const TSource pixels(bitmap, picture_);
    const std::span<uint32_t> into = picture_.Pixels();
    const uint32_t key = PixelOf(bitmap.TransparentColor());
    for (int32_t py = to.Top; py < to.Bottom; ++py) {
        const uint32_t *from = pixels.Pixels().data() + (py - y) * bitmap.Width() + (to.Left - x);
        uint32_t *row = into.data() + py * picture_.Width() + to.Left;
        if (!bitmap.Transparent()) {
            std::copy_n(from, std::max(to.Width(), 0), row);
            continue;
        }
        // A select, not a branch, so that the compiler does a row at a time.
        for (int32_t i = 0; i < to.Width(); ++i)
            row[i] = from[i] != key ? from[i] : row[i];
    }
    picture_.Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    if (picture_.Pixels().empty() || text.empty())
        return;
    if (!WriteSystemText(picture_, x, y, text, Font, Brush)) {
        const TGlyphFace &face = GlyphFaceFor(Font);
        if (Brush.Style == TBrushStyle::Solid) {
            const TSize cells = face.Extent(text);
            const TRect area = OnPicture({x, y, x + cells.Width, y + cells.Height}, picture_);
            if (area.Width() > 0 && area.Height() > 0)
                Fill(picture_, area, PixelOf(Brush.Color));
        }
        face.Write(picture_, x, y, text, Font.Color);
    }
    picture_.Changed();
}

TSize TCanvas::TextExtent(const std::string &text) const
{
    if (const std::optional<TSize> cells = SystemTextExtent(Font, text))
        return *cells;
    return GlyphFaceFor(Font).Extent(text);
}

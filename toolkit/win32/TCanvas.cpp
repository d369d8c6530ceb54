#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Bitmap.h"
#include "toolkit/win32/Win32Font.h"

#include "toolkit/TCanvas.h"

#include <algorithm>
#include <cassert>

namespace {

COLORREF RgbOf(TColor colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

// The pixels a drawing reads. When they are those of the picture drawn
// into, they are copied first, so that the drawing reads the pixels as they
// were before it.
class TSource {
public:
    TSource(const TBitmap &source, const TBitmap &picture)
        : dc_(DrawingContextOf(source))
    {
        if (&source == &picture && dc_) {
            copy_.SetSize(source.Width(), source.Height());
            BitBlt(DrawingContextOf(copy_), 0, 0, source.Width(), source.Height(), dc_, 0, 0, SRCCOPY);
            dc_ = DrawingContextOf(copy_);
        }
    }

    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    TBitmap copy_;
};

} // namespace

void TCanvas::FillRect(const TRect &rect)
{
    HDC dc = DrawingContextOf(picture_);
    if (Brush.Style == TBrushStyle::Clear || !dc)
        return;
    const RECT area {rect.Left, rect.Top, rect.Right, rect.Bottom};
    SetDCBrushColor(dc, RgbOf(Brush.Color));
    ::FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    picture_.Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    const TBitmap &from = source.picture_;
    // Only the part of the source rectangle that lies on the source picture
    // is copied, to where it falls in dest: GDI leaves what it reads from
    // outside a bitmap undefined.
    const int32_t left = std::max(sourceRect.Left, 0), top = std::max(sourceRect.Top, 0);
    const int32_t right = std::min(sourceRect.Right, from.Width()), bottom = std::min(sourceRect.Bottom, from.Height());
    HDC dc = DrawingContextOf(picture_);
    if (left >= right || top >= bottom || !dc)
        return;
    const TSource pixels(from, picture_);
    BitBlt(dc, dest.Left + left - sourceRect.Left, dest.Top + top - sourceRect.Top, right - left, bottom - top,
        pixels.Dc(), left, top, SRCCOPY);
    picture_.Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    HDC dc = DrawingContextOf(picture_);
    if (!dc)
        return;
    if (DrawingContextOf(bitmap) && bitmap.Transparent()) {
        // The mask's white, the key, keeps the cell; its black clears it for
        // the keyed copy's pixels. Mask and copy are apart from the pixels,
        // so a bitmap drawn onto itself needs no copy of its own.
        const TBitmapPixels &keyed = KeyedPixelsOf(bitmap);
        BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), keyed.Mask->Dc, 0, 0, SRCAND);
        BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), keyed.Keyed->Dc, 0, 0, SRCPAINT);
    } else {
        const TSource pixels(bitmap, picture_);
        if (pixels.Dc())
            BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), pixels.Dc(), 0, 0, SRCCOPY);
    }
    picture_.Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    HDC dc = DrawingContextOf(picture_);
    if (!dc || text.empty())
        return;
    const std::wstring shown = WideText(text);
    // Left selected for the next text, which is nearly always in the same
    // font.
    TBitmapPixels &pixels = picture_.Pixels();
    if (const HFONT font = FontOf(Font); font != pixels.Font) {
        const HGDIOBJ previous = SelectObject(dc, font);
        if (!pixels.FontPrevious)
            pixels.FontPrevious = previous;
        pixels.Font = font;
    }
    SetTextColor(dc, RgbOf(Font.Color));
    // The opaque mode fills exactly the cells, advance wide and ascent plus
    // descent high, from (x, y) on.
    SetBkMode(dc, Brush.Style == TBrushStyle::Solid ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RgbOf(Brush.Color));
    TextOutW(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    picture_.Changed();
}

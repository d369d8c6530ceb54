#include "toolkit/SystemText.h"

#include "toolkit/win32/GdiText.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Font.h"
#include "toolkit/win32/Win32Window.h"

#include <algorithm>
#include <map>

namespace {

TTextWriter chosenWriter = TTextWriter::Automatic;

COLORREF RgbOf(TColor colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

int CALLBACK NoteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// A memory DC with the font selected, for measuring and writing.
class TFontDc {
public:
    explicit TFontDc(const TFont &font)
        : dc_(CreateCompatibleDC(nullptr))
        , previous_(dc_ ? SelectObject(dc_, FontOf(font)) : nullptr)
    {
    }
    ~TFontDc()
    {
        if (!dc_)
            return;
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    TFontDc(const TFontDc &) = delete;
    TFontDc &operator=(const TFontDc &) = delete;

    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

TSize Extent(HDC dc, const std::wstring &text)
{
    SIZE advance {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    return {advance.cx, metrics.tmHeight};
}

} // namespace

void ChooseTextWriter(TTextWriter writer) { chosenWriter = writer; }

bool RunsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool SystemHasFace(const std::string &name)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = WideText(name);
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    std::copy(face.begin(), face.end(), wanted.lfFaceName);
    bool found = false;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
    }
    return found;
}

bool GdiWrites(const TFont &font)
{
    switch (chosenWriter) {
    case TTextWriter::Gdi:
        return true;
    case TTextWriter::Glyphs:
        return false;
    case TTextWriter::Automatic:
        break;
    }
    static const bool underWine = RunsUnderWine();
    // Asked once per face: the game names one.
    static std::map<std::string, bool> faces;
    const auto known = faces.find(font.Name);
    const bool hasFace
        = known != faces.end() ? known->second : faces.emplace(font.Name, SystemHasFace(font.Name)).first->second;
    return !underWine && hasFace;
}

TSize GdiTextExtent(const TFont &font, const std::string &text)
{
    const TFontDc dc(font);
    return Extent(dc.Dc(), WideText(text));
}

void WriteGdiText(
    TBitmap &picture, int32_t x, int32_t y, const std::string &text, const TFont &font, const TBrush &brush)
{
    const std::wstring shown = WideText(text);
    const TFontDc dc(font);
    const TSize cells = Extent(dc.Dc(), shown);
    // GDI writes into a section of its own that holds the picture's pixels
    // around the cells, as far as the ink may reach past them, and the
    // section goes back into the picture.
    const int32_t margin = std::max(cells.Height, 1);
    const int32_t left = std::max(x - margin, 0), top = std::max(y - margin, 0);
    const int32_t right = std::min(x + cells.Width + margin, picture.Width());
    const int32_t bottom = std::min(y + cells.Height + margin, picture.Height());
    if (left >= right || top >= bottom || !dc.Dc())
        return;
    const int32_t width = right - left, height = bottom - top;
    const BITMAPINFO info = TopDownDib(width, height);
    void *bits = nullptr;
    HBITMAP section = CreateDIBSection(dc.Dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return;
    const std::span<uint32_t> pixels = picture.Pixels();
    auto *area = static_cast<uint32_t *>(bits);
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + (top + row) * picture.Width() + left, width, area + row * width);
    const HGDIOBJ previous = SelectObject(dc.Dc(), section);
    SetTextColor(dc.Dc(), RgbOf(font.Color));
    // The opaque mode fills exactly the cells, advance wide and ascent plus
    // descent high, from (x, y) on.
    SetBkMode(dc.Dc(), brush.Style == TBrushStyle::Solid ? OPAQUE : TRANSPARENT);
    SetBkColor(dc.Dc(), RgbOf(brush.Color));
    TextOutW(dc.Dc(), x - left, y - top, shown.c_str(), static_cast<int>(shown.size()));
    GdiFlush();
    for (int32_t row = 0; row < height; ++row)
        std::transform(area + row * width, area + (row + 1) * width,
            pixels.begin() + (top + row) * picture.Width() + left, [](uint32_t pixel) { return pixel | OpaqueByte; });
    SelectObject(dc.Dc(), previous);
    DeleteObject(section);
}

bool WriteSystemText(
    TBitmap &picture, int32_t x, int32_t y, const std::string &text, const TFont &font, const TBrush &brush)
{
    if (!GdiWrites(font))
        return false;
    WriteGdiText(picture, x, y, text, font, brush);
    return true;
}

std::optional<TSize> SystemTextExtent(const TFont &font, const std::string &text)
{
    if (!GdiWrites(font))
        return std::nullopt;
    return GdiTextExtent(font, text);
}

// The picture is drawn in Windows' logical pixels, which the picture control
// enlarges by a whole factor on a monitor of more pixels per inch. A program
// that declares itself aware of the monitor's DPI is told the monitor's own
// figure, so the screen is asked as a program unaware of it sees it, where
// Windows can do that (10, version 1607, on).
double LogicalPixelsPerInch()
{
    using TSetContext = DPI_AWARENESS_CONTEXT(WINAPI *)(DPI_AWARENESS_CONTEXT);
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext");
    const auto setContext = reinterpret_cast<TSetContext>(reinterpret_cast<void (*)()>(found));
    const DPI_AWARENESS_CONTEXT previous = setContext ? setContext(DPI_AWARENESS_CONTEXT_UNAWARE) : nullptr;
    int perInch = 0;
    if (HDC screen = GetDC(nullptr)) {
        perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    if (previous)
        setContext(previous);
    return perInch > 0 ? perInch : 96.0;
}

#include "toolkit/win32/Win32Font.h"

#include "toolkit/win32/WideText.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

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

// The fonts made so far, by face and height; deleted when the program ends.
class TFontCache {
public:
    TFontCache() = default;
    TFontCache(const TFontCache &) = delete;
    TFontCache &operator=(const TFontCache &) = delete;
    ~TFontCache()
    {
        for (const auto &[key, font] : fonts_)
            DeleteObject(font);
    }

    HFONT Get(const TFont &font)
    {
        const auto key = std::make_pair(font.Name, font.Height);
        if (const auto found = fonts_.find(key); found != fonts_.end())
            return found->second;
        // FF_SWISS: where the machine lacks the face, GDI takes a sans-serif
        // one in its place.
        HFONT made
            = CreateFontW(font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, WideText(font.Name).c_str());
        if (!made)
            made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        fonts_.emplace(key, made);
        return made;
    }

private:
    std::map<std::pair<std::string, int32_t>, HFONT> fonts_;
};

} // namespace

void TFont::SetSize(int32_t points)
{
    Height = -static_cast<int32_t>(std::lround(points * LogicalPixelsPerInch() / 72.0));
}

HFONT FontOf(const TFont &font)
{
    static TFontCache cache;
    return cache.Get(font);
}

#include "toolkit/win32/Win32Font.h"

#include "toolkit/win32/WideText.h"

#include <map>
#include <utility>

namespace {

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

HFONT FontOf(const TFont &font)
{
    static TFontCache cache;
    return cache.Get(font);
}

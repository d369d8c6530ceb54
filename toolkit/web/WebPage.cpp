/*
 * Hands the page's events to the program's one thread and carries text between the page's UTF-8
 * and the game's Windows-1252. NextPageEvent paints the shown control, then suspends until
 * JavaScript delivers an event; a layout is used up inside its loop, and other kinds go back to
 * the caller. Painting and layout both work on the one control that ShowOnPage last set.
 */
#include "toolkit/web/WebPage.h"

#include "toolkit/DevicePixels.h"
#include "toolkit/Windows1252.h"
#include "toolkit/web/WebImage.h"

#include <emscripten.h>

#include <algorithm>

namespace {

TWebImageView *shown = nullptr;

// clang-format off
// (JavaScript, which the C++ formatter would take apart.)

EM_ASYNC_JS(int, WaitForPageEvent, (double *numbers, int *ids), {
    const event = await LumaroPage.nextEvent();
    for (let i = 0; i < 5; ++i)
        setValue(numbers + 8 * i, (event.numbers || [])[i] || 0, "double");
    setValue(ids, event.block || 1, "i32");
    setValue(ids + 4, event.id || 0, "i32");
    return event.kind;
});

EM_JS(void, SetPageBlock, (int block), {
    LumaroPage.setBlock(block);
});

// Counts UTF-8 bytes plus one for the ending zero, so an empty text gives 1.
EM_JS(int, DialogTextLength, (), {
    return lengthBytesUTF8(LumaroPage.dialogText()) + 1;
});

EM_JS(void, CopyDialogText, (char *text, int size), {
    stringToUTF8(LumaroPage.dialogText(), text, size);
});

// clang-format on

} // namespace

void PaintPage()
{
    if (shown)
        shown->Paint();
}

TPageEvent NextPageEvent()
{
    for (;;) {
        PaintPage();
        double numbers[5];
        int ids[2];
        TPageEvent event {static_cast<TPageEventKind>(WaitForPageEvent(numbers, ids))};
        event.X = numbers[0];
        event.Y = numbers[1];
        event.Left = numbers[2];
        event.Top = numbers[3];
        event.Ratio = numbers[4];
        event.Block = ids[0];
        event.Id = ids[1];
        if (event.Kind != TPageEventKind::Layout)
            return event;
        // The smaller of the two blocks fits both width and height. With no control shown, the
        // layout is dropped.
        if (shown)
            SetPageBlock(std::min(FittingBlock(shown->Width(), event.X, event.Ratio),
                FittingBlock(shown->Height(), event.Y, event.Ratio)));
    }
}

// The pointer is borrowed: set another or null before the control is destroyed.
void ShowOnPage(TWebImageView *control) { shown = control; }

TWebImageView *ShownOnPage() { return shown; }

std::string DialogText()
{
    std::string text(static_cast<size_t>(DialogTextLength()), '\0');
    CopyDialogText(text.data(), static_cast<int>(text.size()));
    // Drops the ending zero that stringToUTF8 wrote, which the buffer had to have room for.
    text.resize(text.find('\0'));
    return GameText(text);
}

std::string PageText(const std::string &gameText)
{
    std::string utf8;
    for (const char byte : gameText) {
        const char32_t c = DecodeWindows1252(static_cast<uint8_t>(byte));
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes are enough for the code page: the euro sign, byte 0x80, is U+20AC and
            // becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string GameText(const std::string &pageText)
{
    std::string bytes;
    for (size_t i = 0; i < pageText.size();) {
        const auto lead = static_cast<uint8_t>(pageText[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps the lead byte's payload bits: for E2 the length is 3 and the mask 0x0F, leaving 2;
        // 82 and AC then bring it to 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The second bound stops a sequence cut off by the end of the text from reading past it.
        for (size_t k = 1; k < length && i + k < pageText.size(); ++k)
            c = (c << 6) | (static_cast<uint8_t>(pageText[i + k]) & 0x3F);
        bytes += static_cast<char>(EncodeWindows1252(c));
        i += length;
    }
    return bytes;
}

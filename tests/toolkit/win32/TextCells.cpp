/*
 * Measures a text with GDI in a memory DC: the width from the text's extent, the height from the
 * face's metrics.
 */
#include "tests/toolkit/TextCells.h"

#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Font.h"

TCells CellsOf(const TFont &font, const std::string &text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, FontOf(font));
    const std::wstring shown = WideText(text);
    SIZE advance {};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &advance);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    // The DC gets its first font back before it is deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return {advance.cx, metrics.tmHeight};
}

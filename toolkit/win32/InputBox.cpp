#include "toolkit/InputBox.h"

#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/NormalState.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr WORD PromptId = 100;
constexpr WORD FieldId = 101;
constexpr int FieldLimit = 255;

// The dialog's layout in dialog units, before it is widened for its caption.
constexpr short Width = 200;
constexpr short Height = 60;
constexpr short Margin = 7;
constexpr short ButtonWidth = 50;
constexpr short ButtonHeight = 14;

struct TQuestion {
    std::wstring Caption;
    std::wstring Prompt;
    std::wstring DefaultText;
    // Set by OK alone: a dialog ended by the quit message returns what its
    // system sets, not always IDCANCEL.
    bool Answered = false;
    std::wstring Answer;
};

// A dialog template in memory: DWORD-aligned records of WORDs.
class TTemplate {
public:
    void Dialog(DWORD style, WORD items)
    {
        Dword(style);
        Dword(0);
        words_.push_back(items);
        Box(0, 0, Width, Height);
        words_.push_back(0); // no menu
        words_.push_back(0); // the system's dialog class
        Text(L"");
        words_.push_back(8); // the shell's dialog face at 8 points
        Text(L"MS Shell Dlg");
    }

    void Item(WORD classAtom, DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t *text)
    {
        if (words_.size() % 2)
            words_.push_back(0);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Box(x, y, cx, cy);
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        Text(text);
        words_.push_back(0); // no creation data
    }

    const DLGTEMPLATE *Data() const { return reinterpret_cast<const DLGTEMPLATE *>(words_.data()); }

private:
    void Dword(DWORD value)
    {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void Box(short x, short y, short cx, short cy)
    {
        for (const short value : {x, y, cx, cy})
            words_.push_back(static_cast<WORD>(value));
    }
    void Text(const wchar_t *text)
    {
        for (; *text; ++text)
            words_.push_back(static_cast<WORD>(*text));
        words_.push_back(0);
    }

    // A vector of WORDs is DWORD-aligned where the allocator's blocks are.
    std::vector<WORD> words_;
};

constexpr WORD ButtonClass = 0x0080;
constexpr WORD EditClass = 0x0081;
constexpr WORD StaticClass = 0x0082;

// The width the frame needs to show the whole caption in whatever title bar
// draws it: Windows' own, or, under Wine, a window manager's, whose font and
// buttons the program cannot know. As on Qt: the caption in bold in the
// system's caption font and a quarter more (title fonts run larger), and
// room for the frame's icon and buttons.
LONG WidthForCaption(HWND dialog, const std::wstring &caption)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 0;
    LOGFONTW bold = metrics.lfCaptionFont;
    bold.lfWeight = FW_BOLD;
    const HFONT font = CreateFontIndirectW(&bold);
    const HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE text {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    TEXTMETRICW cell {};
    GetTextMetricsW(dc, &cell);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    DeleteObject(font);
    return text.cx * 5 / 4 + 6 * cell.tmHeight;
}

// Moves a control right by dx and makes it wider by grow, in the dialog's
// client pixels.
void Shift(HWND dialog, int id, LONG dx, LONG grow)
{
    const HWND control = GetDlgItem(dialog, id);
    RECT rect {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    SetWindowPos(control, nullptr, rect.left + dx, rect.top, rect.right - rect.left + grow, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void Widen(HWND dialog, const std::wstring &caption)
{
    RECT frame {};
    GetWindowRect(dialog, &frame);
    const LONG grow = WidthForCaption(dialog, caption) - (frame.right - frame.left);
    if (grow <= 0)
        return;
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Shift(dialog, PromptId, 0, grow);
    Shift(dialog, FieldId, 0, grow);
    Shift(dialog, IDOK, grow, 0);
    Shift(dialog, IDCANCEL, grow, 0);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *question = reinterpret_cast<TQuestion *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, question->Caption.c_str());
        SetDlgItemTextW(dialog, PromptId, question->Prompt.c_str());
        const HWND field = GetDlgItem(dialog, FieldId);
        SendMessageW(field, EM_SETLIMITTEXT, FieldLimit, 0);
        SetWindowTextW(field, question->DefaultText.c_str());
        Widen(dialog, question->Caption);
        CentreWindowOn(dialog, PrimaryWorkArea());
        KeepInNormalState(dialog);
        // All of the default text selected, so that typing replaces it.
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            auto *question = reinterpret_cast<TQuestion *>(GetWindowLongPtrW(dialog, DWLP_USER));
            const HWND field = GetDlgItem(dialog, FieldId);
            std::wstring answer(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
            answer.resize(static_cast<size_t>(GetWindowTextW(field, answer.data(), static_cast<int>(answer.size()))));
            question->Answer = answer;
            question->Answered = true;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Cancel, Esc and the close button alike.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

std::string InputBox(const std::string &caption, const std::string &prompt, const std::string &defaultText)
{
    TQuestion question {WideText(caption), WideText(prompt), WideText(defaultText), false, {}};
    TTemplate dialog;
    dialog.Dialog(DS_MODALFRAME | DS_SHELLFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 4);
    const short inner = Width - 2 * Margin;
    dialog.Item(StaticClass, SS_LEFT | SS_NOPREFIX, Margin, Margin, inner, 9, PromptId, L"");
    dialog.Item(EditClass, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, Margin, Margin + 12, inner, 12, FieldId, L"");
    const short buttonTop = Height - Margin - ButtonHeight;
    dialog.Item(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, Width - Margin - 2 * ButtonWidth - 4, buttonTop,
        ButtonWidth, ButtonHeight, IDOK, L"OK");
    dialog.Item(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, Width - Margin - ButtonWidth, buttonTop, ButtonWidth,
        ButtonHeight, IDCANCEL, L"Cancel");
    // The loop ends at the end of the session too (it posts the quit message
    // again for the loop below), and the answer is then the default.
    UseCommonControls();
    DialogBoxIndirectParamW(
        ProgramInstance(), dialog.Data(), BoxOwner(), Procedure, reinterpret_cast<LPARAM>(&question));
    return question.Answered ? GameText(question.Answer) : defaultText;
}

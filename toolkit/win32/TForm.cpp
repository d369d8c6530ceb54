#include "toolkit/DevicePixels.h"
#include "toolkit/TApplication.h"
#include "toolkit/win32/NormalState.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32Image.h"
#include "toolkit/win32/Win32Menu.h"
#include "toolkit/win32/Win32Window.h"

#include <windowsx.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// A fixed single border with a system menu, a close and a minimize button,
// and no maximize button.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD FormExStyle = 0;
// Posted at the first paint: the frame is on the screen once it is handled.
constexpr UINT FirstFrameMessage = WM_APP + 1;

// The name a class is declared with, as the window class of its forms.
std::string ClassName(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string("TForm");
}

} // namespace

TFormWindow::TFormWindow(TForm &form, const std::string &className)
    : form_(form)
    , className_(WideText(className))
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExW(ProgramInstance(), className_.c_str(), &windowClass)) {
        windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        // No CS_DBLCLKS: each press of a double click comes as a press of
        // its own.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ProgramInstance();
        windowClass.hIcon = ProgramIcon(false);
        windowClass.hIconSm = ProgramIcon(true);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className_.c_str();
        RegisterClassExW(&windowClass);
    }
    // Made at the size that fitting gives a form with no client control.
    const RECT frame = WindowRectFor(RECT {0, 0, 0, 0}, FormStyle, FormExStyle, false, WindowDpi(nullptr));
    handle_ = CreateWindowExW(FormExStyle, className_.c_str(), L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, ProgramInstance(), this);
    // Where no window can be made (Wine without an X display), the program
    // would wait for a player who sees nothing: it says so and ends, as the
    // Qt build does. The first form's window is the first window the
    // program makes, before anything is read or written; a window made
    // only to find this out would cost as much as the form's again.
    if (!handle_) {
        std::fputs("lumaro: cannot open a window\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    KeepInNormalState(handle_);
    if (!MainWindow())
        SetMainWindow(handle_);
}

TFormWindow::~TFormWindow()
{
    if (Client)
        Client->Host = nullptr;
    if (!handle_)
        return;
    if (MainWindow() == handle_)
        SetMainWindow(nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

int32_t TFormWindow::Block() const { return PixelBlock(WindowDpi(handle_) / 96.0); }

void TFormWindow::Fit(const RECT *suggested)
{
    if (!handle_)
        return;
    if (!suggested && !IsWindowVisible(handle_)) {
        fitPending_ = true;
        return;
    }
    FitNow(suggested, nullptr);
}

void TFormWindow::FitNow(const RECT *suggested, const RECT *centredOn)
{
    if (!handle_)
        return;
    fitPending_ = false;
    const int32_t block = Block();
    const LONG width = Client ? Client->Image().Width() * block : 0;
    const LONG height = Client ? Client->Image().Height() * block : 0;
    const bool hasMenu = GetMenu(handle_) != nullptr;
    const RECT frame = WindowRectFor(RECT {0, 0, width, height}, FormStyle, FormExStyle, hasMenu, WindowDpi(handle_));
    RECT now {};
    GetWindowRect(handle_, &now);
    const LONG frameWidth = frame.right - frame.left;
    const LONG frameHeight = frame.bottom - frame.top;
    const POINT corner = suggested ? POINT {suggested->left, suggested->top}
        : centredOn                ? CentredCorner(*centredOn, frameWidth, frameHeight)
                                   : POINT {now.left, now.top};
    // Each move or resize costs a round of messages, and under Wine requests
    // to its server and to the X server: none where nothing changes.
    if (barChanged_ || corner.x != now.left || corner.y != now.top || frameWidth != now.right - now.left
        || frameHeight != now.bottom - now.top)
        SetWindowPos(handle_, nullptr, corner.x, corner.y, frameWidth, frameHeight,
            SWP_NOZORDER | SWP_NOACTIVATE | (barChanged_ ? SWP_FRAMECHANGED : 0));
    barChanged_ = false;
    // A menu bar too long for the width wraps onto a second row, which the
    // frame's arithmetic does not know of.
    RECT client {};
    GetClientRect(handle_, &client);
    if (hasMenu && client.bottom != height) {
        GetWindowRect(handle_, &now);
        SetWindowPos(handle_, nullptr, 0, 0, now.right - now.left, now.bottom - now.top + height - client.bottom,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (centredOn)
            CentreWindowOn(handle_, *centredOn);
    }
}

LRESULT CALLBACK TFormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<TFormWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<TFormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed by the system, not by the form (the form clears the link
        // first).
        self->handle_ = nullptr;
        if (MainWindow() == window)
            SetMainWindow(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT TFormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // The paint covers all of the client area.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Press(lParam);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0 && ClickMenuCommand(LOWORD(wParam)))
            return 0;
        break;
    case BarChangedMessage:
        barChanged_ = true;
        fitPending_ = true;
        return 0;
    case FirstFrameMessage:
        if (form_.OnFirstFrame)
            form_.OnFirstFrame();
        return 0;
    case WM_CLOSE:
        // Closing the main window ends the program, with no question asked,
        // as Exit does; the window goes when its form does.
        if (handle_ == MainWindow())
            TApplication::Terminate();
        else
            ShowWindow(handle_, SW_HIDE);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return OnSessionEndMessage(message, wParam);
    case WM_DPICHANGED:
        Fit(reinterpret_cast<const RECT *>(lParam));
        InvalidateRect(handle_, nullptr, FALSE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TFormWindow::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(handle_, &paint);
    RECT client {};
    GetClientRect(handle_, &client);
    const TBitmap *picture = Client ? Client->Image().Picture() : nullptr;
    LONG shownWidth = 0;
    LONG shownHeight = 0;
    if (picture && !picture->Pixels().empty()) {
        const TImage &image = Client->Image();
        const int32_t block = Block();
        const TRect part = image.ShownPart();
        shownWidth = image.ShownSize().Width * block;
        shownHeight = image.ShownSize().Height * block;
        // The picture's own pixels, as a 32-bit DIB has them.
        const BITMAPINFO info = TopDownDib(picture->Width(), picture->Height());
        // Every device pixel takes the colour of the one picture pixel under
        // it: crisp blocks, never blended. The source rectangle of a
        // top-down DIB counts its rows from the top.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, shownWidth, shownHeight, part.Left, part.Top, part.Width(), part.Height(),
            picture->Pixels().data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    if (Client)
        Client->Image().Painted();
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const RECT right {shownWidth, 0, client.right, client.bottom};
    const RECT below {0, shownHeight, shownWidth, client.bottom};
    FillRect(dc, &right, face);
    FillRect(dc, &below, face);
    EndPaint(handle_, &paint);
    if (!firstFrameSeen_) {
        firstFrameSeen_ = true;
        PostMessageW(handle_, FirstFrameMessage, 0, 0);
    }
}

void TFormWindow::Press(LPARAM lParam)
{
    if (!Client || !Client->Image().OnMouseDown)
        return;
    const TImage &image = Client->Image();
    const int32_t x = GET_X_LPARAM(lParam);
    const int32_t y = GET_Y_LPARAM(lParam);
    const int32_t block = Block();
    if (x < 0 || y < 0 || x >= image.Width() * block || y >= image.Height() * block)
        return;
    // The client area's device pixels from its corner, as the shared
    // mapping takes them.
    const double ratio = WindowDpi(handle_) / 96.0;
    image.Press(x / ratio, y / ratio, 0.0, 0.0, ratio);
}

struct TForm::TPlatform {
    std::unique_ptr<TFormWindow> Window;
};

TForm::TForm()
    : platform_(std::make_unique<TPlatform>())
{
}

TForm::~TForm()
{
    // The menu's items go before the window, which takes its menus along.
    menu_.reset();
    platform_->Window.reset();
}

TFormWindow &TForm::Window() const
{
    // Made at the first use, which the derived form's constructor makes:
    // by then the form's class is known.
    if (!platform_->Window)
        platform_->Window = std::make_unique<TFormWindow>(const_cast<TForm &>(*this), ClassName(typeid(*this)));
    return *platform_->Window;
}

void TForm::SetCaption(const std::string &caption) { SetWindowTextW(Window().Handle(), WideText(caption).c_str()); }

TMainMenu &TForm::Menu()
{
    if (!menu_) {
        menu_ = MainMenuOf(Window().Handle());
        Window().Fit();
    }
    return *menu_;
}

void TForm::SetClientControl(TImage &control)
{
    TImageControl &shown = ControlOf(control);
    if (shown.Host)
        shown.Host->Client = nullptr;
    shown.Host = &Window();
    Window().Client = &shown;
    Window().Fit();
    InvalidateRect(Window().Handle(), nullptr, FALSE);
}

// A hidden control needs no window: its picture is read, never shown.
void TForm::AddHiddenControl(TImage &, int32_t, int32_t) {}

void TForm::CentreOnScreen()
{
    const HWND window = Window().Handle();
    const RECT area = PrimaryWorkArea();
    // Placed on that screen first, so that the size is that of its DPI; a
    // window already on it has that DPI.
    if (MonitorFromWindow(window, MONITOR_DEFAULTTONULL) != PrimaryMonitor())
        SetWindowPos(window, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Window().FitNow(nullptr, &area);
}

void TForm::Show()
{
    if (Window().FitPending())
        Window().FitNow(nullptr, nullptr);
    ShowWindow(Window().Handle(), SW_SHOWDEFAULT);
    UpdateWindow(Window().Handle());
}

void TForm::Hide() { ShowWindow(Window().Handle(), SW_HIDE); }

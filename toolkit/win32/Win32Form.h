#pragma once

#include "toolkit/TForm.h"

#include <windows.h>

#include <cstdint>
#include <string>

class TImageControl;

// The window of a TForm, owned by it. The client area is the client
// control: its picture, each picture pixel a block of Block() x Block()
// device pixels.
class TFormWindow {
public:
    // The window class is named after the form's class.
    TFormWindow(TForm &form, const std::string &className);
    ~TFormWindow();
    TFormWindow(const TFormWindow &) = delete;
    TFormWindow &operator=(const TFormWindow &) = delete;

    HWND Handle() const { return handle_; }
    // Device pixels per picture pixel at the window's DPI.
    int32_t Block() const;
    // Sizes the window so that its client area below the menu bar is the
    // client control's size in blocks, keeping its top-left corner, or
    // centred on `suggested` where Windows proposes a place (a change of
    // DPI). A hidden window is only marked, and fitted once, when it is
    // placed or shown: each move or resize is a round of messages.
    void Fit(const RECT *suggested = nullptr);
    // Fits the window at once, hidden or not, with its frame centred on
    // centredOn where that is given.
    void FitNow(const RECT *suggested, const RECT *centredOn);
    bool FitPending() const { return fitPending_; }

    TImageControl *Client = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Press(LPARAM lParam);

    TForm &form_;
    std::wstring className_;
    HWND handle_ = nullptr;
    bool firstFrameSeen_ = false;
    bool fitPending_ = false;
    // The menu bar has changed while the window was hidden (Win32Menu.h).
    bool barChanged_ = false;
};

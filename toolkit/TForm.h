#pragma once

#include "toolkit/TImage.h"
#include "toolkit/TMainMenu.h"

#include <functional>
#include <memory>
#include <string>

// The platform's window of a form (toolkit/qt/QtForm.h).
class TFormWindow;

// A top-level window of a fixed size: a caption, a menu bar, and a client
// area that is exactly one picture control. It has a minimize and a close
// button, no maximize button, and cannot be resized; a maximize or
// fullscreen request from the window manager is undone, the window keeping
// its size and its place. Controls put on the form stay the caller's: they
// must go before the form does (members of a derived form do).
class TForm {
public:
    TForm();
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    void SetCaption(const std::string &caption);
    // The form's menu bar, made on first use.
    TMainMenu &Menu();
    // The client area shows `control`, at its size.
    void SetClientControl(TImage &control);
    // Puts a control on the form at (left, top) in the client area, hidden:
    // a store for a picture that other code reads.
    void AddHiddenControl(TImage &control, int32_t left, int32_t top);

    // Centres the window, frame and all, on the screen's available area.
    // Call before Show.
    void CentreOnScreen();
    void Show();
    void Hide();

    // Runs once the client control's first frame is on the screen, from the
    // message loop.
    std::function<void()> OnFirstFrame;

    TFormWindow &Window() const;

private:
    struct TPlatform;
    std::unique_ptr<TPlatform> platform_;
    std::unique_ptr<TMainMenu> menu_;
};

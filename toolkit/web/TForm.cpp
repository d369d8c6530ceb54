#include "toolkit/web/WebForm.h"
#include "toolkit/web/WebImage.h"
#include "toolkit/web/WebMenu.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, SetPageTitle, (const char *caption), {
    document.title = UTF8ToString(caption);
});

EM_JS(void, ShowPlayArea, (int shown), {
    LumaroPage.showPlayArea(!!shown);
});
// clang-format on

} // namespace

struct TForm::TPlatform {
    TFormWindow Window;
    TWebImageView *Client = nullptr;
};

TForm::TForm()
    : platform_(std::make_unique<TPlatform>())
{
}

TForm::~TForm() { menu_.reset(); }

TFormWindow &TForm::Window() const { return platform_->Window; }

void TForm::SetCaption(const std::string &caption) { SetPageTitle(PageText(caption).c_str()); }

TMainMenu &TForm::Menu()
{
    if (!menu_)
        menu_ = NewPageMenu();
    return *menu_;
}

void TForm::SetClientControl(TImage &control)
{
    platform_->Client = &WebViewOf(control);
    platform_->Client->OnFirstPaint = [this] {
        if (OnFirstFrame)
            OnFirstFrame();
    };
    ShowOnPage(platform_->Client);
}

// Hidden controls are pictures that other code reads: nothing of them is on
// the page.
void TForm::AddHiddenControl(TImage &, int32_t, int32_t) {}

// The page lays itself out around the play area.
void TForm::CentreOnScreen() {}

void TForm::Show() { ShowPlayArea(true); }

void TForm::Hide()
{
    PaintPage();
    ShowPlayArea(false);
}

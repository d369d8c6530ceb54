#include "toolkit/web/WebImage.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_JS(void, PutPicture, (const uint32_t *pixels, int width, int height), {
    LumaroPage.paint(HEAPU8, pixels, width, height);
});
// clang-format on

} // namespace

std::unique_ptr<TImageView> MakeImageView(TImage &image) { return std::make_unique<TWebImageView>(image); }

TWebImageView::~TWebImageView()
{
    if (ShownOnPage() == this)
        ShowOnPage(nullptr);
}

// The page asks for pictures only as it waits (PaintPage): a request is
// never lost, also for a control that is not on the page now.
bool TWebImageView::Repaint()
{
    repaintRequested_ = true;
    return true;
}

void TWebImageView::Paint()
{
    if (!repaintRequested_)
        return;
    repaintRequested_ = false;
    image_.Painted();
    // A control without a picture shows white, as a new picture would.
    const TBitmap *picture = image_.Picture();
    const TRect part = image_.ShownPart();
    if (!picture || part.Width() <= 0 || part.Height() <= 0) {
        PutPicture(nullptr, 0, 0);
    } else if (part.Width() == picture->Width() && part.Height() == picture->Height()) {
        PutPicture(picture->Pixels().data(), picture->Width(), picture->Height());
    } else {
        std::vector<uint32_t> shown;
        for (int32_t y = part.Top; y < part.Bottom; ++y)
            for (int32_t x = part.Left; x < part.Right; ++x)
                shown.push_back(picture->Pixels()[static_cast<size_t>(y * picture->Width() + x)]);
        PutPicture(shown.data(), part.Width(), part.Height());
    }
    if (!painted_) {
        painted_ = true;
        if (OnFirstPaint)
            OnFirstPaint();
    }
}

void TWebImageView::Press(const TPageEvent &press) const
{
    image_.Press(press.X, press.Y, press.Left, press.Top, press.Ratio, press.Block);
}

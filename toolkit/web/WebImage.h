#pragma once

#include "toolkit/TImage.h"

#include <functional>

struct TPageEvent;

// What the page shows of a TImage: the play area's canvas element, which
// the platform gives the picture whenever it has changed, each picture
// pixel as a whole square block of device pixels. Only the form's client
// control is on the page (ShowOnPage).
class TWebImageView : public TImageView {
public:
    explicit TWebImageView(TImage &image)
        : image_(image)
    {
    }
    ~TWebImageView() override;

    bool Repaint() override;
    // Puts the picture on the page's canvas if it has changed since.
    void Paint();
    // A press on the canvas: the picture pixel under it goes to OnMouseDown.
    void Press(const TPageEvent &press) const;

    int32_t Width() const { return image_.Width(); }
    int32_t Height() const { return image_.Height(); }

    // Runs after the first picture is on the page.
    std::function<void()> OnFirstPaint;

private:
    TImage &image_;
    bool repaintRequested_ = true;
    bool painted_ = false;
};

inline TWebImageView &WebViewOf(const TImage &image) { return static_cast<TWebImageView &>(image.View()); }

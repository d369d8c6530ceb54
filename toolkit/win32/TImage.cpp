/*
 * Repaints an image through its host window, which may be absent.
 */
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32Image.h"

std::unique_ptr<TImageView> MakeImageView(TImage &image) { return std::make_unique<TImageControl>(image); }

TImageControl::~TImageControl()
{
    if (Host)
        Host->Client = nullptr;
}

bool TImageControl::Repaint()
{
    if (!Host)
        return false;
    // Only marks the whole window for a later paint, asking for no background erase.
    InvalidateRect(Host->Handle(), nullptr, FALSE);
    return true;
}

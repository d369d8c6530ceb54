/*
 * Resizes and loads a picture's pixels and tells OnChange about the result. Both ways build the
 * new pixels in full before touching the members, so an exception while they are built leaves size
 * and pixels as they were.
 */
#include "toolkit/TBitmap.h"

#include "toolkit/BmpFile.h"
#include "toolkit/FileBytes.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr uint32_t White = PixelOf({255, 255, 255});

} // namespace

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
    // An unchanged size returns early, so OnChange hears nothing and no pixels are copied.
    if (width == width_ && height == height_)
        return;
    std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), White);
    // Rows are copied singly because the row length may differ between the two buffers.
    for (int32_t y = 0; y < std::min(height, height_); ++y)
        std::copy_n(pixels_.begin() + y * width_, std::min(width, width_), resized.begin() + y * width);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    Changed();
}

void TBitmap::LoadFromFile(const std::string &path)
{
    const std::optional<std::vector<uint8_t>> bytes = FileBytes(path);
    std::optional<TBmpPicture> picture = bytes ? DecodeBmp(*bytes) : std::nullopt;
    if (!picture)
        throw std::runtime_error("cannot read the picture " + path);
    pixels_ = std::move(picture->Pixels);
    width_ = picture->Width;
    height_ = picture->Height;
    Changed();
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}

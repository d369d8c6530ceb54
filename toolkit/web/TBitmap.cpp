/*
 * Holds a picture as one 0xRRGGBB number per pixel, row by row from the top, and fills it from BMP
 * files. Loading reads the whole file, checks the header and decodes into a buffer of its own,
 * which replaces the old pixels only once every row is read; then Changed tells whoever set
 * OnChange. A file that is missing, cut short or of another form ends in one runtime_error, with
 * the old picture kept.
 */
#include "toolkit/web/WebBitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Reads size bytes, lowest first: 18 00 in hex gives 24. Past the end at() throws out_of_range,
// which LoadFromFile turns into its own error.
uint32_t Little(const std::vector<uint8_t> &bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
    return value;
}

} // namespace

TBitmap::TBitmap()
    : pixels_(std::make_unique<TBitmapPixels>())
{
}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int32_t width, int32_t height)
{
    // Starts white, so that what lies beyond the old picture stays white; only the top left part
    // common to both sizes is copied.
    std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFF);
    for (int32_t y = 0; y < std::min(height, height_); ++y)
        for (int32_t x = 0; x < std::min(width, width_); ++x)
            resized[static_cast<size_t>(y * width + x)] = pixels_->Pixels[static_cast<size_t>(y * width_ + x)];
    pixels_->Pixels = std::move(resized);
}

void TBitmap::SetTransparent(bool transparent) { transparent_ = transparent; }

void TBitmap::SetTransparentColor(TColor colour) { transparentColor_ = colour; }

// The game's pictures are compiled in (":/assets/..."), as files of the
// module's own file system: uncompressed BMP files of 24 or 32 bits.
void TBitmap::LoadFromFile(const std::string &path)
{
    const std::string name = path.starts_with(":/") ? path.substr(1) : path;
    std::ifstream in(name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            throw std::out_of_range("no BMP file");
        const uint32_t offset = Little(bytes, 10, 4);
        const auto width = static_cast<int32_t>(Little(bytes, 18, 4));
        const auto signedHeight = static_cast<int32_t>(Little(bytes, 22, 4));
        const uint32_t bits = Little(bytes, 28, 2);
        if (Little(bytes, 30, 4) != 0 || (bits != 24 && bits != 32) || width <= 0 || signedHeight == 0)
            throw std::out_of_range("not an uncompressed picture of 24 or 32 bits");
        const int32_t height = signedHeight < 0 ? -signedHeight : signedHeight;
        // Rows in the file are padded to a multiple of four bytes: 5 pixels of 24 bits take 15
        // bytes, stored as 16.
        const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) {
            // A positive height means that the file's first row is the bottom one: at height 10, y
            // 0 reads row 9.
            const size_t row = offset + stride * static_cast<size_t>(signedHeight < 0 ? y : height - 1 - y);
            for (int32_t x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y * width + x)]
                    = Little(bytes, row + static_cast<size_t>(x) * bits / 8, 3) & 0xFFFFFF;
        }
        pixels_->Pixels = std::move(pixels);
        width_ = width;
        height_ = height;
    } catch (const std::out_of_range &) {
        throw std::runtime_error("cannot read the picture " + path);
    }
    Changed();
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}

void TBitmap::MakeKeyedImage() {}

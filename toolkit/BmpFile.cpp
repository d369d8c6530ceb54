/*
 * Turns the bytes of an uncompressed BMP file into opaque pixels. TBmpLayout::Of checks the
 * headers and sizes once and keeps offsets and the palette, but not the bytes. PixelAt relies on
 * those checks and tests no position itself, so it needs the same bytes and coordinates inside the
 * picture. DecodeBmp runs the two over a whole picture.
 */
#include "toolkit/BmpFile.h"

#include "toolkit/TColor.h"

namespace {

// Built from the highest byte down: 28 00 00 00 gives 0x28, or 40. The caller keeps at + size
// within the bytes.
uint32_t LittleEndian(std::span<const uint8_t> bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
// Far above any picture the game carries.
constexpr int64_t MaxSide = 0x8000;

} // namespace

std::optional<TBmpLayout> TBmpLayout::Of(std::span<const uint8_t> bytes)
{
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const int64_t pixelsAt = LittleEndian(bytes, 10, 4);
    const uint32_t headerSize = LittleEndian(bytes, 14, 4);
    const int64_t width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
    // Read as signed, then widened, so that negating even the lowest 32-bit height cannot
    // overflow.
    const int64_t signedHeight = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
    const uint32_t planes = LittleEndian(bytes, 26, 2);
    const uint32_t bitCount = LittleEndian(bytes, 28, 2);
    const uint32_t compression = LittleEndian(bytes, 30, 4);
    const uint32_t coloursUsed = LittleEndian(bytes, 46, 4);
    const int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (headerSize < InfoHeaderSize || planes != 1 || compression != 0 || width <= 0 || height <= 0 || width > MaxSide
        || height > MaxSide || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return std::nullopt;
    // A count of 0 stands for the full table, 256 colours at 8 bits.
    const int64_t colours = bitCount <= 8 ? (coloursUsed != 0 ? coloursUsed : int64_t(1) << bitCount) : 0;
    const int64_t paletteAt = int64_t(FileHeaderSize) + headerSize;
    // Rows are padded to multiples of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 is 4, so 16 bytes.
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const auto size = static_cast<int64_t>(bytes.size());
    if (colours > 1 << 16 || paletteAt + 4 * colours > pixelsAt || pixelsAt > size
        || rowBytes * height > size - pixelsAt)
        return std::nullopt;

    TBmpLayout layout;
    layout.width_ = static_cast<int32_t>(width);
    layout.height_ = static_cast<int32_t>(height);
    layout.bitCount_ = bitCount;
    layout.topDown_ = signedHeight < 0;
    layout.pixelsAt_ = static_cast<size_t>(pixelsAt);
    layout.rowBytes_ = static_cast<size_t>(rowBytes);
    for (int64_t i = 0; i < colours; ++i)
        layout.palette_.push_back(OpaqueByte | LittleEndian(bytes, static_cast<size_t>(paletteAt + 4 * i), 3));
    return layout;
}

uint32_t TBmpLayout::PixelAt(std::span<const uint8_t> bytes, int32_t x, int32_t y) const
{
    const size_t row = pixelsAt_ + rowBytes_ * static_cast<size_t>(topDown_ ? y : height_ - 1 - y);
    const size_t bit = static_cast<size_t>(x) * bitCount_;
    if (bitCount_ > 8)
        return OpaqueByte | LittleEndian(bytes, row + bit / 8, 3);
    // The leftmost pixel has the highest bits. At 4 bits, x = 3 begins at bit 12: byte 1, shifted
    // by 8 - 4 - 4 = 0, the low half.
    const uint32_t index = bytes[row + bit / 8] >> (8 - bitCount_ - bit % 8) & ((1u << bitCount_) - 1);
    // An index past the colour table, which no painting program writes,
    // reads as black.
    return index < palette_.size() ? palette_[index] : OpaqueByte;
}

std::optional<TBmpPicture> DecodeBmp(std::span<const uint8_t> bytes)
{
    const std::optional<TBmpLayout> layout = TBmpLayout::Of(bytes);
    if (!layout)
        return std::nullopt;
    TBmpPicture picture {layout->Width(), layout->Height(), {}};
    picture.Pixels.reserve(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(layout->PixelAt(bytes, x, y));
    return picture;
}

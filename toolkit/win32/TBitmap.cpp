#include "toolkit/win32/Win32Bitmap.h"

#include "toolkit/win32/WideText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr uint32_t WhitePixel = 0x00FFFFFF;
// RT_RCDATA, spelt for the W functions.
const wchar_t *const RcData = MAKEINTRESOURCEW(10);
// Far above any picture the game carries; a larger file is not one of them.
constexpr LONGLONG MaxFileBytes = 64 << 20;
// The raster operation that keeps the destination's bits where the source's
// are 0 ("DSna"), which windows.h does not name.
constexpr DWORD DestinationAndNotSource = 0x00220326;

// A section of the given size, white, in a DC of its own; empty when either
// side is 0.
std::unique_ptr<TBitmapPixels> MakePixels(int32_t width, int32_t height)
{
    auto pixels = std::make_unique<TBitmapPixels>();
    if (width == 0 || height == 0)
        return pixels;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    pixels->Section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels->Dc = CreateCompatibleDC(nullptr);
    if (!pixels->Section || !pixels->Dc)
        throw std::runtime_error("out of memory for a picture");
    pixels->Previous = SelectObject(pixels->Dc, pixels->Section);
    pixels->Bits = static_cast<uint32_t *>(bits);
    std::fill_n(pixels->Bits, static_cast<size_t>(width) * static_cast<size_t>(height), WhitePixel);
    return pixels;
}

// A monochrome bitmap of the given size in a DC of its own, for making
// masks: Section is a bitmap of the device's, not a DIB section, and Bits
// is null.
std::unique_ptr<TBitmapPixels> MakeMonochromePixels(int32_t width, int32_t height)
{
    auto pixels = std::make_unique<TBitmapPixels>();
    pixels->Section = CreateBitmap(width, height, 1, 1, nullptr);
    pixels->Dc = CreateCompatibleDC(nullptr);
    if (!pixels->Section || !pixels->Dc)
        throw std::runtime_error("out of memory for a picture");
    pixels->Previous = SelectObject(pixels->Dc, pixels->Section);
    return pixels;
}

// The bytes of a picture file on disk, or of a compiled-in one: ":/assets/x.bmp"
// is the RCDATA resource "ASSETS/X.BMP" of the program.
bool ReadPicture(const std::string &path, std::vector<unsigned char> &bytes)
{
    if (path.starts_with(":/")) {
        std::string name = path.substr(2);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        HRSRC found = FindResourceW(nullptr, WideText(name).c_str(), RcData);
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const void *data = loaded ? LockResource(loaded) : nullptr;
        if (!data)
            return false;
        const auto *first = static_cast<const unsigned char *>(data);
        bytes.assign(first, first + SizeofResource(nullptr, found));
        return true;
    }
    HANDLE file = CreateFileW(
        WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size {};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= MaxFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        read = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size();
    }
    CloseHandle(file);
    return read;
}

// An uncompressed BMP file's header and colours, copied out to where GDI
// can read them aligned, and its pixels, where they lie in the file.
struct TDib {
    std::vector<uint32_t> Info;
    const unsigned char *Bits = nullptr;

    const BITMAPINFO *Header() const { return reinterpret_cast<const BITMAPINFO *>(Info.data()); }
};

// False for anything but an uncompressed BMP file whose pixels all lie in it.
bool ReadDib(const std::vector<unsigned char> &bytes, TDib &dib)
{
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER header;
    if (bytes.size() < sizeof(file) + sizeof(header))
        return false;
    std::memcpy(&file, bytes.data(), sizeof(file));
    std::memcpy(&header, bytes.data() + sizeof(file), sizeof(header));
    const int64_t width = header.biWidth;
    const int64_t height = header.biHeight < 0 ? -int64_t(header.biHeight) : int64_t(header.biHeight);
    const int64_t bitCount = header.biBitCount;
    if (file.bfType != 0x4D42 || header.biSize < sizeof(header) || header.biPlanes != 1
        || header.biCompression != BI_RGB || width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000
        || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return false;
    const int64_t infoSize = int64_t(header.biSize)
        + (bitCount <= 8 ? int64_t(header.biClrUsed ? header.biClrUsed : 1u << bitCount) * 4 : 0);
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const auto size = static_cast<int64_t>(bytes.size());
    if (int64_t(sizeof(file)) + infoSize > file.bfOffBits || file.bfOffBits > size
        || rowBytes * height > size - file.bfOffBits)
        return false;
    dib.Info.assign(static_cast<size_t>(infoSize + 3) / 4, 0);
    std::memcpy(dib.Info.data(), bytes.data() + sizeof(file), static_cast<size_t>(infoSize));
    dib.Bits = bytes.data() + file.bfOffBits;
    return true;
}

} // namespace

TBitmapPixels::~TBitmapPixels()
{
    if (Dc) {
        if (FontPrevious)
            SelectObject(Dc, FontPrevious);
        SelectObject(Dc, Previous);
        DeleteDC(Dc);
    }
    if (Section)
        DeleteObject(Section);
}

TBitmap::TBitmap()
    : pixels_(std::make_unique<TBitmapPixels>())
{
}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int32_t width, int32_t height)
{
    std::unique_ptr<TBitmapPixels> resized = MakePixels(width, height);
    if (resized->Dc && pixels_->Dc)
        BitBlt(resized->Dc, 0, 0, std::min(width, width_), std::min(height, height_), pixels_->Dc, 0, 0, SRCCOPY);
    pixels_ = std::move(resized);
}

void TBitmap::SetTransparent(bool transparent) { transparent_ = transparent; }

void TBitmap::SetTransparentColor(TColor colour)
{
    transparentColor_ = colour;
    pixels_->KeyedStale = true;
}

void TBitmap::LoadFromFile(const std::string &path)
{
    std::vector<unsigned char> bytes;
    TDib dib;
    if (!ReadPicture(path, bytes) || !ReadDib(bytes, dib))
        throw std::runtime_error("cannot read the picture " + path);
    const int32_t width = dib.Header()->bmiHeader.biWidth;
    const int32_t height = std::abs(dib.Header()->bmiHeader.biHeight);
    std::unique_ptr<TBitmapPixels> loaded = MakePixels(width, height);
    // GDI turns every depth into the section's own, exactly: 24 bits gain a
    // zero byte, palette indices become their colours.
    if (SetDIBitsToDevice(loaded->Dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
            static_cast<UINT>(height), dib.Bits, dib.Header(), DIB_RGB_COLORS)
        == 0)
        throw std::runtime_error("cannot read the picture " + path);
    width_ = width;
    height_ = height;
    pixels_ = std::move(loaded);
    Changed();
}

void TBitmap::Changed()
{
    pixels_->KeyedStale = true;
    if (OnChange)
        OnChange();
}

HDC DeviceContextOf(const TBitmap &bitmap)
{
    HDC dc = bitmap.Pixels().Dc;
    if (dc)
        GdiFlush();
    return dc;
}

HDC DrawingContextOf(const TBitmap &bitmap) { return bitmap.Pixels().Dc; }

const TBitmapPixels &KeyedPixelsOf(const TBitmap &bitmap)
{
    TBitmapPixels &pixels = bitmap.Pixels();
    if (!pixels.KeyedStale)
        return pixels;
    const int32_t width = bitmap.Width(), height = bitmap.Height();
    if (!pixels.Mask) {
        pixels.Mask = MakePixels(width, height);
        pixels.Keyed = MakePixels(width, height);
    }
    // Copied into monochrome, a pixel of the source's background colour
    // becomes 1 and every other one 0: the same whole-pixel comparison as
    // GDI's keyed copy, with no tolerance.
    const std::unique_ptr<TBitmapPixels> ones = MakeMonochromePixels(width, height);
    const TColor key = bitmap.TransparentColor();
    const COLORREF background = SetBkColor(pixels.Dc, RGB(key.Red, key.Green, key.Blue));
    BitBlt(ones->Dc, 0, 0, width, height, pixels.Dc, 0, 0, SRCCOPY);
    SetBkColor(pixels.Dc, background);
    // Copied into colour, the 1s come out in the background colour and the
    // 0s in the text colour.
    HDC mask = pixels.Mask->Dc;
    SetTextColor(mask, RGB(0, 0, 0));
    SetBkColor(mask, RGB(255, 255, 255));
    BitBlt(mask, 0, 0, width, height, ones->Dc, 0, 0, SRCCOPY);
    HDC keyed = pixels.Keyed->Dc;
    BitBlt(keyed, 0, 0, width, height, pixels.Dc, 0, 0, SRCCOPY);
    BitBlt(keyed, 0, 0, width, height, mask, 0, 0, DestinationAndNotSource);
    pixels.KeyedStale = false;
    return pixels;
}

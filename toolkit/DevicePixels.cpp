#include "toolkit/DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace {

// A logical position times the ratio lands a rounding error away from the
// whole device pixel it came from (31 / 1.5 * 1.5 is 30.999...).
constexpr double Slack = 1e-6;

} // namespace

int32_t PixelBlock(double ratio) { return std::max<int32_t>(1, static_cast<int32_t>(std::lround(ratio))); }

int32_t FirstDevicePixel(double logical, double ratio)
{
    return static_cast<int32_t>(std::ceil(logical * ratio - Slack));
}

int32_t ControlLength(int32_t pictureLength, double ratio)
{
    const int32_t devicePixels = pictureLength * PixelBlock(ratio);
    const bool whole = std::abs(ratio - std::round(ratio)) < Slack;
    return static_cast<int32_t>(std::ceil((devicePixels + (whole ? 0 : 1)) / ratio - Slack));
}

int32_t PicturePixelAt(double position, double corner, double ratio)
{
    return PicturePixelAt(position, corner, ratio, PixelBlock(ratio));
}

int32_t PicturePixelAt(double position, double corner, double ratio, int32_t block)
{
    const auto device = static_cast<int32_t>(std::floor(position * ratio + Slack));
    const int32_t offset = device - FirstDevicePixel(corner, ratio);
    // Rounded down, also before the picture.
    return offset >= 0 ? offset / block : -((block - 1 - offset) / block);
}

int32_t FittingBlock(int32_t pictureLength, double available, double ratio)
{
    return std::max<int32_t>(1, static_cast<int32_t>(std::floor(available * ratio / pictureLength + Slack)));
}

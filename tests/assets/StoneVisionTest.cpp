#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

namespace {

// Every stone must be told from every other by a player who sees colours
// differently, or only in grey: the gems of two colours have to differ, pixel
// for pixel, by a clearly visible amount in enough of the gem.

using TMatrix = std::array<std::array<double, 3>, 3>;

struct TLab {
    double L;
    double A;
    double B;
};

double ToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB of a linear sRGB colour, D65 white.
TLab LabOfLinear(const std::array<double, 3> &rgb)
{
    const auto [r, g, b] = rgb;
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    auto f = [](double t) {
        constexpr double Epsilon = 216.0 / 24389.0;
        constexpr double Kappa = 24389.0 / 27.0;
        return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16) / 116;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(TLab p, TLab q) { return std::hypot(p.L - q.L, p.A - q.A, p.B - q.B); }

// A way of seeing, as a matrix on linear RGB whose result is clamped to the
// display's range: colour-vision deficiencies as simulated by Machado,
// Oliveira and Fernandes (2009) at full severity, and greyscale as Rec. 709
// luma shown on all three channels.
struct TVision {
    const char *Name;
    TMatrix Matrix;
    int MinPixels; // gem pixels that must differ by a Delta E*ab of at least 20
    friend void PrintTo(const TVision &v, std::ostream *os) { *os << v.Name; }
};

constexpr double Visible = 20; // Delta E*ab (CIE 1976)
constexpr std::array<double, 3> Luma {0.2126, 0.7152, 0.0722};

const TVision Visions[] = {
    {"NormalVision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 80},
    {"Protanopia",
        {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}, 40},
    {"Deuteranopia",
        {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}, 40},
    {"Tritanopia",
        {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}, 40},
    {"Greyscale", {{Luma, Luma, Luma}}, 40},
};

TLab Seen(const TMatrix &m, TColour c)
{
    const std::array<double, 3> in {ToLinear(c.R), ToLinear(c.G), ToLinear(c.B)};
    std::array<double, 3> out {};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return LabOfLinear(out);
}

const char *const StoneNames[10] = {
    "light cyan",
    "light green",
    "yellow",
    "red",
    "pink",
    "periwinkle",
    "orange",
    "violet",
    "royal blue",
    "white",
};

class StonesApart : public testing::TestWithParam<TVision> {
protected:
    static void SetUpTestSuite() { strip_ = LoadArt(":/assets/tiles.bmp"); }
    static void TearDownTestSuite() { strip_ = QImage(); }
    void SetUp() override { ASSERT_EQ(strip_.size(), QSize(240, 20)); }

    // Stone colour 1 to 10; its tile is colour + 1.
    static TColour At(int colour, int x, int y) { return PixelAt(strip_, 20 * (colour + 1) + x, y); }

    static QImage strip_;
};
QImage StonesApart::strip_;

TEST_P(StonesApart, EveryPairDiffersInEnoughGemPixels)
{
    const TVision &vision = GetParam();
    std::array<std::array<TLab, 400>, 10> seen {};
    std::array<std::array<bool, 400>, 10> gem {};
    for (int colour = 1; colour <= 10; ++colour) {
        for (int i = 0; i < 400; ++i) {
            const TColour c = At(colour, i % 20, i / 20);
            gem[colour - 1][i] = !c.IsBlack();
            seen[colour - 1][i] = Seen(vision.Matrix, c);
        }
    }

    int weakest = 400;
    std::string weakestPair;
    std::ostringstream shortPairs;
    for (int s = 0; s < 10; ++s) {
        for (int t = s + 1; t < 10; ++t) {
            int apart = 0;
            for (int i = 0; i < 400; ++i) {
                if (gem[s][i] && gem[t][i] && DeltaE(seen[s][i], seen[t][i]) >= Visible)
                    ++apart;
            }
            const std::string pair = std::string(StoneNames[s]) + " / " + StoneNames[t];
            if (apart < weakest) {
                weakest = apart;
                weakestPair = pair;
            }
            if (apart < vision.MinPixels)
                shortPairs << "\n  " << pair << ": " << apart;
        }
    }
    EXPECT_GE(weakest, vision.MinPixels) << "weakest pair " << weakestPair << "; pairs short of " << vision.MinPixels
                                         << " pixels:" << shortPairs.str();
}

INSTANTIATE_TEST_SUITE_P(
    Art, StonesApart, testing::ValuesIn(Visions), [](const auto &info) { return std::string(info.param.Name); });

// The simulation itself, on the stones' table colours whose fate is known:
// confusions that each way of seeing is known for, and pairs it leaves far
// apart. Applying the matrices to gamma-encoded values instead of linear light
// already moves light green and yellow apart beyond 7 under protanopia.
struct TKnownPair {
    const char *Name;
    int Vision; // index into Visions
    int First; // stone colours, 1 to 10
    int Second;
    bool Confused; // Delta E*ab below 6 when seen this way, else above 30
    friend void PrintTo(const TKnownPair &p, std::ostream *os) { *os << p.Name; }
};

constexpr TColour TableColours[10] = {
    {118, 237, 245},
    {143, 245, 118},
    {245, 245, 118},
    {250, 85, 104},
    {245, 118, 214},
    {118, 146, 245},
    {253, 149, 50},
    {156, 118, 245},
    {61, 138, 255},
    {255, 255, 255},
};

class VisionSimulation : public testing::TestWithParam<TKnownPair> {};

TEST_P(VisionSimulation, ConfusesOnlyWhatTheVisionConfuses)
{
    const TKnownPair &p = GetParam();
    const TMatrix &m = Visions[p.Vision].Matrix;
    const TColour a = TableColours[p.First - 1];
    const TColour b = TableColours[p.Second - 1];
    const double d = DeltaE(Seen(m, a), Seen(m, b));
    if (p.Confused)
        EXPECT_LT(d, 6) << a << " vs " << b;
    else
        EXPECT_GT(d, 30) << a << " vs " << b;
}

INSTANTIATE_TEST_SUITE_P(Art, VisionSimulation,
    testing::Values(TKnownPair {"NormalVisionTellsLightGreenFromYellow", 0, 2, 3, false},
        TKnownPair {"ProtanopiaConfusesLightGreenWithYellow", 1, 2, 3, true},
        TKnownPair {"ProtanopiaTellsYellowFromRoyalBlue", 1, 3, 9, false},
        TKnownPair {"DeuteranopiaConfusesPeriwinkleWithViolet", 2, 6, 8, true},
        TKnownPair {"DeuteranopiaTellsOrangeFromRoyalBlue", 2, 7, 9, false},
        TKnownPair {"TritanopiaConfusesPeriwinkleWithRoyalBlue", 3, 6, 9, true},
        TKnownPair {"TritanopiaTellsLightCyanFromRed", 3, 1, 4, false},
        TKnownPair {"GreyscaleConfusesLightCyanWithLightGreen", 4, 1, 2, true},
        TKnownPair {"GreyscaleTellsVioletFromWhite", 4, 8, 10, false}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

#include "ArtFiles.h"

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

using Matrix = std::array<std::array<double, 3>, 3>;

struct Lab {
    double l;
    double a;
    double b;
};

double ToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB of a linear sRGB colour, D65 white.
Lab LabOfLinear(const std::array<double, 3>& rgb)
{
    const auto [r, g, b] = rgb;
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    auto f = [](double t) {
        constexpr double epsilon = 216.0 / 24389.0;
        constexpr double kappa = 24389.0 / 27.0;
        return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A way of seeing, as a matrix on linear RGB whose result is clamped to the
// display's range: colour-vision deficiencies as simulated by Machado,
// Oliveira and Fernandes (2009) at full severity, and greyscale as Rec. 709
// luma shown on all three channels.
struct Vision {
    const char* name;
    Matrix matrix;
    int minPixels; // gem pixels that must differ by a Delta E*ab of at least 20
    friend void PrintTo(const Vision& v, std::ostream* os) { *os << v.name; }
};

constexpr double Visible = 20; // Delta E*ab (CIE 1976)
constexpr std::array<double, 3> Luma{0.2126, 0.7152, 0.0722};

const Vision Visions[] = {
    {"NormalVision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 80},
    {"Protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
     40},
    {"Deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
     40},
    {"Tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
     40},
    {"Greyscale", {{Luma, Luma, Luma}}, 40},
};

Lab Seen(const Matrix& m, Colour c)
{
    const std::array<double, 3> in{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return LabOfLinear(out);
}

const char* const StoneNames[10] = {
    "light cyan", "light green", "yellow", "red", "pink", "periwinkle", "orange", "violet", "royal blue", "white",
};

class StonesApart : public testing::TestWithParam<Vision> {
protected:
    static void SetUpTestSuite() { strip_ = LoadArt(":/assets/tiles.bmp"); }
    static void TearDownTestSuite() { strip_ = QImage(); }
    void SetUp() override { ASSERT_EQ(strip_.size(), QSize(240, 20)); }

    // Stone colour 1 to 10; its tile is colour + 1.
    static Colour At(int colour, int x, int y) { return PixelAt(strip_, 20 * (colour + 1) + x, y); }

    static QImage strip_;
};
QImage StonesApart::strip_;

TEST_P(StonesApart, EveryPairDiffersInEnoughGemPixels)
{
    const Vision& vision = GetParam();
    std::array<std::array<Lab, 400>, 10> seen{};
    std::array<std::array<bool, 400>, 10> gem{};
    for (int colour = 1; colour <= 10; ++colour) {
        for (int i = 0; i < 400; ++i) {
            const Colour c = At(colour, i % 20, i / 20);
            gem[colour - 1][i] = !c.IsBlack();
            seen[colour - 1][i] = Seen(vision.matrix, c);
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
            if (apart < vision.minPixels)
                shortPairs << "\n  " << pair << ": " << apart;
        }
    }
    EXPECT_GE(weakest, vision.minPixels) << "weakest pair " << weakestPair << "; pairs short of "
                                         << vision.minPixels << " pixels:" << shortPairs.str();
}

INSTANTIATE_TEST_SUITE_P(Art, StonesApart, testing::ValuesIn(Visions),
                         [](const auto& info) { return std::string(info.param.name); });

// The simulation itself, on the stones' table colours whose fate is known:
// confusions that each way of seeing is known for, and pairs it leaves far
// apart. Applying the matrices to gamma-encoded values instead of linear light
// already moves light green and yellow apart beyond 7 under protanopia.
struct KnownPair {
    const char* name;
    int vision; // index into Visions
    int first;  // stone colours, 1 to 10
    int second;
    bool confused; // Delta E*ab below 6 when seen this way, else above 30
    friend void PrintTo(const KnownPair& p, std::ostream* os) { *os << p.name; }
};

constexpr Colour TableColours[10] = {
    {118, 237, 245}, {143, 245, 118}, {245, 245, 118}, {250, 85, 104}, {245, 118, 214},
    {118, 146, 245}, {253, 149, 50},  {156, 118, 245}, {61, 138, 255}, {255, 255, 255},
};

class VisionSimulation : public testing::TestWithParam<KnownPair> {};

TEST_P(VisionSimulation, ConfusesOnlyWhatTheVisionConfuses)
{
    const KnownPair& p = GetParam();
    const Matrix& m = Visions[p.vision].matrix;
    const Colour a = TableColours[p.first - 1];
    const Colour b = TableColours[p.second - 1];
    const double d = DeltaE(Seen(m, a), Seen(m, b));
    if (p.confused)
        EXPECT_LT(d, 6) << a << " vs " << b;
    else
        EXPECT_GT(d, 30) << a << " vs " << b;
}

INSTANTIATE_TEST_SUITE_P(Art, VisionSimulation,
                         testing::Values(KnownPair{"NormalVisionTellsLightGreenFromYellow", 0, 2, 3, false},
                                         KnownPair{"ProtanopiaConfusesLightGreenWithYellow", 1, 2, 3, true},
                                         KnownPair{"ProtanopiaTellsYellowFromRoyalBlue", 1, 3, 9, false},
                                         KnownPair{"DeuteranopiaConfusesPeriwinkleWithViolet", 2, 6, 8, true},
                                         KnownPair{"DeuteranopiaTellsOrangeFromRoyalBlue", 2, 7, 9, false},
                                         KnownPair{"TritanopiaConfusesPeriwinkleWithRoyalBlue", 3, 6, 9, true},
                                         KnownPair{"TritanopiaTellsLightCyanFromRed", 3, 1, 4, false},
                                         KnownPair{"GreyscaleConfusesLightCyanWithLightGreen", 4, 1, 2, true},
                                         KnownPair{"GreyscaleTellsVioletFromWhite", 4, 8, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

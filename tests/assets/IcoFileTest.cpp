#include "assets/drawart/IcoFile.h"
#include "tests/WaitLimits.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int DirectoryBytes = 6;
constexpr int EntryBytes = 16;
constexpr int InfoHeaderBytes = 40;

quint32 Le(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

struct TEntry {
    int Width;
    int Height;
    int Colours;
    int Planes;
    int Bits;
    qsizetype Size;
    qsizetype Offset;
};

TEntry EntryOf(const QByteArray &ico, int i)
{
    const qsizetype at = DirectoryBytes + EntryBytes * i;
    return {static_cast<int>(Le(ico, at, 1)), static_cast<int>(Le(ico, at + 1, 1)),
        static_cast<int>(Le(ico, at + 2, 1)), static_cast<int>(Le(ico, at + 4, 2)),
        static_cast<int>(Le(ico, at + 6, 2)), Le(ico, at + 8, 4), Le(ico, at + 12, 4)};
}

// The pictures of a file as Qt's own icon reader sees them. It gives
// premultiplied alpha, so pictures are compared in that form.
std::vector<QImage> Decode(const QByteArray &ico)
{
    QBuffer buffer;
    buffer.setData(ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> pictures;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        pictures.push_back(reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return pictures;
}

// Every pixel differs from its neighbours, so that a row or a nibble out of
// place shows. Index 0 is clear, as in the game's window icon, but not black.
QImage Palette(int n, int colours)
{
    QImage picture(n, n, QImage::Format_Indexed8);
    QList<QRgb> table {qRgba(255, 0, 255, 0)};
    for (int i = 1; i < colours; ++i)
        table.append(qRgb(i * 13 % 256, 255 - i * 11, i * 37 % 256));
    picture.setColorTable(table);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            picture.setPixel(x, y, (x * 3 + y * 5) % colours);
    return picture;
}

// Every alpha from clear to opaque, each pixel its own colour.
QImage Smooth(int n)
{
    QImage picture(n, n, QImage::Format_ARGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            picture.setPixel(x, y, qRgba(x * 255 / n, y * 255 / n, (x + 2 * y) % 256, (x * 7 + y * 31) % 256));
    return picture;
}

struct TPictureCase {
    const char *Situation;
    QImage Picture;
    int Bits;
    int Colours;
    bool Png;
};

const std::vector<TPictureCase> &PictureCases()
{
    static const std::vector<TPictureCase> cases {
        {"16-colour palette, 16 px", Palette(16, 16), 4, 16, false},
        {"16-colour palette, 32 px", Palette(32, 16), 4, 16, false},
        {"palette of 5 colours, 7 px: rows end mid-byte", Palette(7, 5), 4, 16, false},
        {"palette of 17 colours", Palette(32, 17), 32, 0, false},
        {"smooth, 48 px", Smooth(48), 32, 0, false},
        {"smooth, 5 px: mask rows padded", Smooth(5), 32, 0, false},
        {"smooth, 256 px", Smooth(256), 32, 0, true},
    };
    return cases;
}

// Each picture is kept in the form its colours need and comes back pixel for
// pixel; the entries lie one after the other behind the directory.
TEST(IcoFile, EachPictureComesBackInItsForm)
{
    QList<QImage> pictures;
    for (const TPictureCase &c : PictureCases())
        pictures.append(c.Picture);
    const QByteArray ico = EncodeIco(pictures);
    ASSERT_GE(ico.size(), DirectoryBytes);
    EXPECT_EQ(Le(ico, 0, 2), 0u);
    EXPECT_EQ(Le(ico, 2, 2), 1u) << "type: icon";
    ASSERT_EQ(Le(ico, 4, 2), PictureCases().size());
    const std::vector<QImage> decoded = Decode(ico);
    ASSERT_EQ(decoded.size(), PictureCases().size()) << "pictures Qt's reader finds";

    qsizetype end = DirectoryBytes + EntryBytes * static_cast<qsizetype>(PictureCases().size());
    for (size_t i = 0; i < PictureCases().size(); ++i) {
        const TPictureCase &c = PictureCases()[i];
        SCOPED_TRACE(c.Situation);
        const TEntry entry = EntryOf(ico, static_cast<int>(i));
        const int n = c.Picture.width();
        EXPECT_EQ(entry.Width, n % 256);
        EXPECT_EQ(entry.Height, n % 256);
        EXPECT_EQ(entry.Colours, c.Colours);
        EXPECT_EQ(entry.Planes, 1);
        EXPECT_EQ(entry.Bits, c.Bits);
        EXPECT_EQ(entry.Offset, end);
        end = entry.Offset + entry.Size;
        ASSERT_LE(end, ico.size());
        const QByteArray image = ico.mid(entry.Offset, entry.Size);
        EXPECT_EQ(image.startsWith("\x89PNG"), c.Png);
        if (!c.Png) {
            EXPECT_EQ(Le(image, 8, 4), 2u * n) << "the height counts the mask";
            EXPECT_EQ(Le(image, 14, 2), static_cast<quint32>(c.Bits));
        }
        EXPECT_EQ(decoded[i], c.Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_EQ(end, ico.size()) << "nothing after the last picture";
}

// Where an icon is drawn without alpha, the mask alone cuts it out: it holds
// exactly the pixels that are more clear than not, and in a 16-colour bitmap
// their colour is black, which leaves the screen under them as it was.
TEST(IcoFile, MaskHoldsTheClearPixels)
{
    for (const TPictureCase &c : PictureCases()) {
        if (c.Png)
            continue;
        SCOPED_TRACE(c.Situation);
        const QByteArray ico = EncodeIco({c.Picture});
        const QByteArray image = ico.mid(EntryOf(ico, 0).Offset, EntryOf(ico, 0).Size);
        const int n = c.Picture.width();
        const int colourRow = (n * c.Bits + 31) / 32 * 4;
        const int maskRow = (n + 31) / 32 * 4;
        const qsizetype mask = InfoHeaderBytes + (c.Bits == 4 ? 16 * 4 : 0) + colourRow * n;
        ASSERT_EQ(image.size(), mask + maskRow * n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const qsizetype at = mask + static_cast<qsizetype>(n - 1 - y) * maskRow + x / 8;
                const bool set = (static_cast<quint8>(image[at]) & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(set, qAlpha(c.Picture.pixel(x, y)) < 128) << "at " << x << "," << y;
                if (set && c.Bits == 4) {
                    const qsizetype pixel = InfoHeaderBytes + 16 * 4 + (n - 1 - y) * colourRow + x / 2;
                    const int index = (static_cast<quint8>(image[pixel]) >> (x % 2 == 0 ? 4 : 0)) & 0xF;
                    ASSERT_EQ(Le(image, InfoHeaderBytes + 4 * index, 3), 0u)
                        << "colour under the mask at " << x << "," << y;
                }
            }
        }
    }
}

TEST(IcoFile, RefusesWhatAnIconCannotHold)
{
    const struct {
        const char *Situation;
        QImage Picture;
    } cases[] = {
        {"not square", QImage(32, 16, QImage::Format_ARGB32)},
        {"no pixels", QImage()},
        {"larger than 256", Smooth(257)},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(EncodeIco({Smooth(16), c.Picture}).isEmpty()) << c.Situation;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lumaro.ico, committed for the Windows program, holds what the art tool
// draws: the program's icon at 16, 32 (the 16-colour window icon), 48 and
// 256 pixels. Pictures are compared, not bytes, since the PNG's compressed
// bytes depend on the zlib at hand.
TEST(WindowsIcon, CommittedFileIsWhatTheToolDraws)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(LUMARO_DRAWART), {dir.path()});
    ASSERT_TRUE(tool.waitForFinished(Milliseconds(ProgramLimit)))
        << "the art tool did not finish within " << ProgramLimit.count() << " s";
    ASSERT_EQ(tool.exitCode(), 0);

    const QByteArray drawn = ReadFile(QDir(dir.path()).filePath("lumaro.ico"));
    const QByteArray committed = ReadFile(QStringLiteral(LUMARO_ASSETS_DIR "/lumaro.ico"));
    ASSERT_FALSE(committed.isEmpty()) << LUMARO_ASSETS_DIR "/lumaro.ico";
    const struct {
        int Size;
        int Bits;
        int Colours;
    } expected[] = {{16, 4, 16}, {32, 4, 16}, {48, 32, 0}, {256, 32, 0}};
    ASSERT_EQ(Le(committed, 4, 2), std::size(expected));
    const std::vector<QImage> committedPictures = Decode(committed);
    const std::vector<QImage> drawnPictures = Decode(drawn);
    ASSERT_EQ(committedPictures.size(), std::size(expected));
    ASSERT_EQ(drawnPictures.size(), std::size(expected));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(expected[i].Size);
        const TEntry entry = EntryOf(committed, i);
        EXPECT_EQ(entry.Width, expected[i].Size % 256);
        EXPECT_EQ(entry.Bits, expected[i].Bits);
        EXPECT_EQ(entry.Colours, expected[i].Colours);
        EXPECT_EQ(committedPictures[i].size(), QSize(expected[i].Size, expected[i].Size));
        EXPECT_EQ(committedPictures[i], drawnPictures[i]);
    }
}

} // namespace

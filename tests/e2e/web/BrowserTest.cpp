// The game in a real browser, as a player meets it: the site served on the
// loopback interface, pressed and read back through TBrowserDriver. Each
// game in the browser is played alongside the Linux game from the same seed
// (the window itself, on Qt's offscreen platform), which is what the
// browser's pictures are held against.
#include "game/GameState.h"
#include "game/Random.h"
#include "scores/THighScoreTables.h"
#include "tests/e2e/web/TBrowserDriver.h"
#include "toolkit/AccessKeys.h"
#include "tools/PlayTheGame.h"
#include "ui/PlayArea.h"
#include "ui/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

TBrowserDriver *driver = nullptr;
std::string whyNoBrowser;

// The room a tab gives the page, chosen so that the play area takes the
// nearest whole block of device pixels, as on the desktop.
struct TRatioCase {
    const char *Name;
    double Ratio;
    int Width, Height;
    int Block;

    friend void PrintTo(const TRatioCase &row, std::ostream *out) { *out << row.Name; }
};

const std::vector<TRatioCase> Ratios = {
    {"One", 1, 320, 300, 1},
    {"OneAndAHalf", 1.5, 420, 400, 2},
    {"Two", 2, 320, 300, 2},
    {"Three", 3, 320, 300, 3},
};

// The picture pixels a canvas shows, each the colour of its block, and the
// number of device pixels that differ from their block's colour.
struct TShownPicture {
    QImage Picture;
    int Unlike = 0;
};

TShownPicture PictureOf(const QImage &canvas, int block)
{
    TShownPicture shown {QImage(canvas.width() / block, canvas.height() / block, QImage::Format_RGB32)};
    for (int y = 0; y < shown.Picture.height(); ++y)
        for (int x = 0; x < shown.Picture.width(); ++x) {
            const QRgb colour = canvas.pixel(x * block, y * block);
            shown.Picture.setPixel(x, y, colour);
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                    shown.Unlike += canvas.pixel(x * block + dx, y * block + dy) != colour;
        }
    return shown;
}

// Where two pictures differ: the count, and the first such pixel.
std::string Differences(const QImage &seen, const QImage &expected)
{
    if (seen.size() != expected.size())
        return "a picture of " + std::to_string(seen.width()) + " x " + std::to_string(seen.height());
    int count = 0;
    std::string first;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            if ((seen.pixel(x, y) & 0xFFFFFF) == (expected.pixel(x, y) & 0xFFFFFF))
                continue;
            if (count++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y);
        }
    return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
}

QImage Background()
{
    return QImage(QStringLiteral(LUMARO_SOURCE_DIR "/assets/background.bmp")).convertToFormat(QImage::Format_RGB32);
}

// The file of a first visit.
std::string DefaultFile()
{
    std::string bytes;
    for (int32_t record = 0; record < 35; ++record) {
        std::string entry(32, '\0');
        entry[0] = 5;
        entry.replace(1, 5, "noone");
        entry[28] = static_cast<char>(60 - 10 * (1 + record % 5));
        bytes += entry;
    }
    return bytes;
}

// A file whose table for 7 colours takes any score above 0, the others the
// defaults: the game's own records, byte for byte.
std::string FileWithAnOpenTable()
{
    std::string bytes;
    for (int32_t count = 4; count <= 10; ++count)
        for (int32_t place = 1; place <= 5; ++place) {
            std::string record(32, '\0');
            record[0] = 5;
            record.replace(1, 5, "noone");
            record[28] = static_cast<char>(count == 7 ? 0 : 60 - 10 * place);
            bytes += record;
        }
    return bytes;
}

class TBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!driver)
            GTEST_SKIP() << whyNoBrowser;
        ASSERT_TRUE(driver->Do("fresh"));
        // The Linux game of the same seed; its own scores stay out of the
        // way, with no prompt waiting for a person.
        form_ = std::make_unique<TForm1>();
        for (int32_t count = MinColourCount; count <= MaxColourCount; ++count)
            for (int32_t place = 1; place <= 5; ++place)
                HighScoreTable(count, place).Points = std::numeric_limits<uint32_t>::max();
    }
    void TearDown() override { form_.reset(); }

    // A tab at ratio 1 of room enough for the whole page, or of a ratio row,
    // whose games come from seed.
    bool Open(const std::string &tab, std::optional<uint32_t> seed = {}, const TRatioCase &at = Ratios[0])
    {
        seeds_[tab] = seed.value_or(0);
        return driver
            ->Do("open " + tab + " " + std::to_string(at.Ratio) + " " + std::to_string(at.Width) + " "
                + std::to_string(at.Height) + (seed ? " " + std::to_string(*seed) : ""))
            .has_value();
    }

    bool Menu(const std::string &tab, const std::string &menu, const std::string &item)
    {
        return driver->Do("menu " + tab + " " + Hex(menu) + " " + Hex(item)).has_value();
    }

    // New in both games: the tab's first, from its seed.
    bool New(const std::string &tab)
    {
        SeedRandom(seeds_[tab]);
        form_->New1Click();
        return Menu(tab, "Game", "New");
    }

    // A press in the middle of a cell, in both games.
    void Press(const std::string &tab, int32_t col, int32_t row, const char *how = "")
    {
        const int32_t x = CellSize * col + CellSize / 2, y = CellSize * row + CellSize / 2;
        form_->Image1MouseDown(x, y);
        driver->Do("press " + tab + " " + std::to_string(x) + " " + std::to_string(y) + " " + how);
    }

    // The picture the tab shows, which must be whole blocks.
    QImage Shown(const std::string &tab, int block = 1)
    {
        const QImage canvas = driver->Canvas(tab);
        if (canvas.isNull())
            return {};
        const TShownPicture shown = PictureOf(canvas, block);
        EXPECT_EQ(shown.Unlike, 0) << "device pixels unlike their block";
        return shown.Picture;
    }

    // The Linux window's picture, its pixels as they are.
    QImage Linux() const
    {
        const TBitmap &picture = *form_->Image1->Picture();
        return QImage(reinterpret_cast<const uchar *>(picture.Pixels().data()), picture.Width(), picture.Height(),
            picture.Width() * 4, QImage::Format_RGB32)
            .copy();
    }

    std::string Stored(const std::string &tab)
    {
        const auto answer = driver->Do("stored " + tab);
        return answer && !answer->empty() && answer->front() != "none"
            ? Unhex(answer->front() == "-" ? "" : answer->front())
            : "none";
    }

    std::string Dialog(const std::string &tab)
    {
        const auto answer = driver->Do("dialog " + tab);
        if (!answer || answer->empty())
            return "?";
        std::string text = answer->front();
        for (size_t i = 1; i < answer->size(); ++i)
            text += "|" + Unhex((*answer)[i]);
        return text;
    }

    // Plays both games to their end; false when the browser's stopped
    // answering.
    bool PlayToTheEnd(const std::string &tab)
    {
        PlayTheGame([&](int32_t col, int32_t row) { Press(tab, col, row); },
            [] { return ::testing::Test::HasFailure(); }, 1000);
        return GameOver && !::testing::Test::HasFailure();
    }

    std::unique_ptr<TForm1> form_;
    std::map<std::string, uint32_t> seeds_;
};

class TBrowserPictures : public TBrowserTest, public ::testing::WithParamInterface<TRatioCase> {};

// Every picture pixel a square block of whole device pixels, one canvas
// pixel for each device pixel, and the title the desktop's picture.
TEST_P(TBrowserPictures, TheTitleIsTheDesktopsPictureInWholeBlocks)
{
    const TRatioCase &at = GetParam();
    ASSERT_TRUE(Open("a", std::nullopt, at));
    const auto block = driver->Do("block a");
    ASSERT_TRUE(block);
    EXPECT_EQ(*block,
        (std::vector<std::string> {
            "300", "200", std::to_string(at.Block), std::to_string(300 * at.Block), std::to_string(200 * at.Block)}))
        << "picture, block, and the canvas's size in device pixels";

    EXPECT_EQ(Differences(Shown("a", at.Block), Background()), "");
}

TEST_P(TBrowserPictures, APlayedPositionIsTheDesktopsPicture)
{
    const TRatioCase &at = GetParam();
    ASSERT_TRUE(Open("a", 20270101, at));
    ASSERT_TRUE(New("a"));
    EXPECT_EQ(Differences(Shown("a", at.Block), Linux()), "") << "the new game";

    // A stone selected, then moved, and the drops that follow.
    const TMove move = AnyMove(SeenBoard());
    ASSERT_GE(move.From, 0);
    Press("a", move.From / BoardSize, move.From % BoardSize);
    EXPECT_EQ(Differences(Shown("a", at.Block), Linux()), "") << "a stone selected";
    Press("a", move.To / BoardSize, move.To % BoardSize);
    EXPECT_EQ(Differences(Shown("a", at.Block), Linux()), "") << "after the move";
}

INSTANTIATE_TEST_SUITE_P(Ratios, TBrowserPictures, ::testing::ValuesIn(Ratios),
    [](const auto &info) { return std::string(info.param.Name); });

using TBrowserGame = TBrowserTest;

// The file a desktop game would write for the same results.
std::string FileAfter(const std::string &start, const std::vector<std::pair<std::string, int32_t>> &entered)
{
    THighScoreTables tables;
    for (int32_t record = 0; record < 35; ++record)
        std::memcpy(&tables(4 + record / 5, 1 + record % 5), start.data() + 32 * record, 32);
    const THighScoreTables kept = HighScoreTable;
    HighScoreTable = tables;
    for (const auto &[name, points] : entered)
        InsertHighScore(7, points, name);
    std::string bytes;
    for (int32_t record = 0; record < 35; ++record)
        bytes.append(reinterpret_cast<const char *>(&HighScoreTable(4 + record / 5, 1 + record % 5)), 32);
    HighScoreTable = kept;
    return bytes;
}

TEST_F(TBrowserGame, AWholeGameEndsAtTheNamePromptAndTheNameIsKept)
{
    ASSERT_TRUE(Open("a", 7));
    ASSERT_TRUE(driver->Do("upload a " + Hex(FileWithAnOpenTable())));
    SeedRandom(7);
    ASSERT_TRUE(New("a"));
    ASSERT_TRUE(PlayToTheEnd("a"));
    ASSERT_GT(Score, 0);

    ASSERT_TRUE(driver->Do("wait a dialog"));
    EXPECT_EQ(Dialog("a"), "inputbox|You Got Highscore! - ENTER YOUR NAME|>>!!!<<");
    ASSERT_TRUE(driver->Do("type a " + Hex("Ann")));
    ASSERT_TRUE(driver->Do("key a Enter"));
    ASSERT_TRUE(driver->Do("wait a nodialog"));
    EXPECT_EQ(Differences(Shown("a"), Linux()), "") << "the final board and its caption";
    // The high-score screen with the new name, as the desktop paints it
    // from the same tables.
    const std::string saved = FileAfter(FileWithAnOpenTable(), {{"Ann", Score}});
    for (int32_t record = 0; record < 35; ++record)
        std::memcpy(&HighScoreTable(4 + record / 5, 1 + record % 5), saved.data() + 32 * record, 32);
    form_->HighScores1Click();
    ASSERT_TRUE(Menu("a", "Game", "High Scores"));
    EXPECT_EQ(Differences(Shown("a"), Linux()), "") << "the high-score screen";
    ASSERT_TRUE(driver->Do("reload a"));

    EXPECT_EQ(Hex(Stored("a")), Hex(FileAfter(FileWithAnOpenTable(), {{"Ann", Score}})));
}

// Both tabs start from the same file; the second save enters its score into
// what the first one saved, under the lock that both take.
TEST_F(TBrowserGame, TwoTabsKeepEachOthersScores)
{
    ASSERT_TRUE(Open("a", 11));
    ASSERT_TRUE(driver->Do("upload a " + Hex(FileWithAnOpenTable())));
    ASSERT_TRUE(Open("b", 12));
    std::vector<std::pair<std::string, int32_t>> entered;
    for (const auto &[tab, name] : {std::pair {"a", "Ann"}, std::pair {"b", "Bob"}}) {
        ASSERT_TRUE(New(tab));
        ASSERT_TRUE(PlayToTheEnd(tab));
        entered.emplace_back(name, Score);
        ASSERT_TRUE(driver->Do(std::string("wait ") + tab + " dialog"));
        ASSERT_TRUE(driver->Do(std::string("type ") + tab + " " + Hex(name)));
        ASSERT_TRUE(driver->Do(std::string("key ") + tab + " Enter"));
        ASSERT_TRUE(driver->Do(std::string("wait ") + tab + " nodialog"));
    }
    ASSERT_TRUE(driver->Do("reload a"));

    EXPECT_EQ(Hex(Stored("a")), Hex(FileAfter(FileWithAnOpenTable(), entered)));
}

// A page hidden with the name prompt open may be thrown away by the browser
// without another word: the save made as it is hidden keeps the score, under
// the prompt's default answer, as the desktop keeps it when its session ends
// with the prompt open. A page that comes back keeps the prompt open, and
// the name typed then takes that entry's place.
struct THiddenPromptCase {
    const char *Situation;
    bool ComesBack;

    friend void PrintTo(const THiddenPromptCase &row, std::ostream *out) { *out << row.Situation; }
};

class TBrowserHiddenPrompt : public TBrowserTest, public ::testing::WithParamInterface<THiddenPromptCase> {};

TEST_P(TBrowserHiddenPrompt, KeepsTheScoreOfTheOpenNamePrompt)
{
    ASSERT_TRUE(Open("a", 8));
    ASSERT_TRUE(driver->Do("upload a " + Hex(FileWithAnOpenTable())));
    ASSERT_TRUE(New("a"));
    ASSERT_TRUE(PlayToTheEnd("a"));
    ASSERT_TRUE(driver->Do("wait a dialog"));
    ASSERT_TRUE(driver->Do("type a " + Hex("Ze")));

    ASSERT_TRUE(driver->Do("hide a"));
    EXPECT_EQ(Hex(Stored("a")), Hex(FileAfter(FileWithAnOpenTable(), {{">>!!!<<", Score}})))
        << "kept as the page is hidden";
    if (!GetParam().ComesBack) {
        ASSERT_TRUE(driver->Do("close a"));
        ASSERT_TRUE(Open("b"));
        EXPECT_EQ(Hex(Stored("b")), Hex(FileAfter(FileWithAnOpenTable(), {{">>!!!<<", Score}})));
        return;
    }
    EXPECT_EQ(Dialog("a"), "inputbox|You Got Highscore! - ENTER YOUR NAME|Ze") << "the prompt stays open";
    ASSERT_TRUE(driver->Do("type a " + Hex("d")));
    ASSERT_TRUE(driver->Do("key a Enter"));
    ASSERT_TRUE(driver->Do("wait a nodialog"));
    ASSERT_TRUE(driver->Do("reload a"));
    // The entry kept under the default answer takes the name: its length
    // and characters, the rest of the name field as the default left it.
    std::string renamed = FileAfter(FileWithAnOpenTable(), {{">>!!!<<", Score}});
    const size_t at = renamed.find(std::string("\x07>>!!!<<", 8));
    ASSERT_NE(at, std::string::npos);
    renamed.replace(at, 4, "\x03Zed");
    EXPECT_EQ(Hex(Stored("a")), Hex(renamed));
}

INSTANTIATE_TEST_SUITE_P(Pages, TBrowserHiddenPrompt,
    ::testing::Values(THiddenPromptCase {"ThrownAway", false}, THiddenPromptCase {"ComesBack", true}),
    [](const auto &info) { return std::string(info.param.Situation); });

// A tab that holds the lock for longer than a save waits for it (a tab
// stopped in the middle of its save) holds up the other tab's save for that
// wait, 10 s, and no longer: it goes on without the lock, says so in the
// console with the game's title, and keeps the score.
TEST_F(TBrowserGame, ASaveGoesOnWithoutALockHeldTooLongAndSaysSo)
{
    ASSERT_TRUE(Open("a", 13));
    ASSERT_TRUE(driver->Do("upload a " + Hex(FileWithAnOpenTable())));
    // The save that a's page makes as it goes behind b is done before b
    // takes the lock.
    ASSERT_TRUE(driver->Do("hide a"));
    ASSERT_TRUE(Open("b"));
    ASSERT_TRUE(driver->Do("holdlock b"));
    ASSERT_TRUE(New("a"));
    ASSERT_TRUE(PlayToTheEnd("a"));
    ASSERT_TRUE(driver->Do("wait a dialog"));
    ASSERT_TRUE(driver->Do("type a " + Hex("Ann")));

    ASSERT_TRUE(driver->Do("key a Enter"));

    const auto lines = driver->Do("console a");
    ASSERT_TRUE(lines);
    std::vector<std::string> texts;
    for (const std::string &line : *lines)
        texts.push_back(Unhex(line));
    EXPECT_EQ(texts,
        std::vector<std::string> {"Lumaro: highscor.dat stayed locked by another program; saving without the lock."});
    EXPECT_EQ(Hex(Stored("b")), Hex(FileAfter(FileWithAnOpenTable(), {{"Ann", Score}})));
}

struct TDamagedCase {
    const char *Situation;
    std::string Bytes;
    const char *Text;

    friend void PrintTo(const TDamagedCase &row, std::ostream *out) { *out << row.Situation; }
};

class TBrowserDamagedFile : public TBrowserTest, public ::testing::WithParamInterface<TDamagedCase> {};

// The error box of the desktop's load, and then a game as usual.
TEST_P(TBrowserDamagedFile, ShowsItsErrorBoxAndTheGameGoesOn)
{
    ASSERT_TRUE(Open("a", 5));
    ASSERT_TRUE(driver->Do("upload a " + (GetParam().Bytes.empty() ? std::string("-") : Hex(GetParam().Bytes))));
    ASSERT_TRUE(driver->Do("wait a dialog"));
    EXPECT_EQ(Dialog("a"), std::string("errorbox|Lumaro|") + GetParam().Text);
    ASSERT_TRUE(driver->Do("key a Enter"));
    ASSERT_TRUE(driver->Do("wait a nodialog"));

    EXPECT_EQ(Differences(Shown("a"), Background()), "") << "the title";
    ASSERT_TRUE(New("a"));
    const TMove move = AnyMove(SeenBoard());
    Press("a", move.From / BoardSize, move.From % BoardSize);
    EXPECT_EQ(Differences(Shown("a"), Linux()), "") << "a stone selected";
}

INSTANTIATE_TEST_SUITE_P(Files, TBrowserDamagedFile,
    ::testing::Values(TDamagedCase {"Empty", "", "Read beyond end of file."},
        TDamagedCase {"ThreeRecordsAndAPart", std::string(100, 'x'), "Read beyond end of file."},
        TDamagedCase {"OneByteShort", FileWithAnOpenTable().substr(0, 1119), "Read beyond end of file."}),
    [](const auto &info) { return std::string(info.param.Situation); });

TEST_F(TBrowserGame, PlaysWithNoNetworkAfterTheFirstVisit)
{
    ASSERT_TRUE(Open("a", 3));
    ASSERT_TRUE(driver->Do("offlineready a"));
    ASSERT_TRUE(driver->Do("serve off"));
    ASSERT_TRUE(driver->Do("reload a"));
    EXPECT_EQ(Differences(Shown("a"), Background()), "") << "the title, with no server";
    ASSERT_TRUE(New("a"));
    EXPECT_EQ(Differences(Shown("a"), Linux()), "") << "a new game, with no server";
    ASSERT_TRUE(driver->Do("serve on"));
}

// A finger's tap is a press like the mouse's, on a phone's ratio of 3.
TEST_F(TBrowserGame, TouchPressesPlay)
{
    ASSERT_TRUE(Open("a", 9, Ratios[3]));
    ASSERT_TRUE(New("a"));
    const TMove move = AnyMove(SeenBoard());
    Press("a", move.From / BoardSize, move.From % BoardSize, "touch");
    ASSERT_TRUE(StoneSelected);
    EXPECT_EQ(Differences(Shown("a", Ratios[3].Block), Linux()), "") << "a stone selected";
    Press("a", move.To / BoardSize, move.To % BoardSize, "touch");
    EXPECT_EQ(Differences(Shown("a", Ratios[3].Block), Linux()), "") << "moved";
}

// Every item as the desktop's menu has it: its access key, its check mark,
// the default item, and what is enabled when.
TEST_F(TBrowserGame, TheMenusAreTheDesktops)
{
    ASSERT_TRUE(Open("a", 4));
    const auto state = [&](const std::string &caption) {
        const auto answer = driver->Do("menustate a " + Hex(caption));
        std::string text;
        for (const std::string &word : answer.value_or(std::vector<std::string> {"?"}))
            text += (text.empty() ? "" : " ") + word;
        return text;
    };
    // The keys the desktop's menus pick, from the Linux window's own items.
    std::vector<const std::vector<std::unique_ptr<TMenuItem>> *> menus {&form_->MainMenu1->Items()};
    for (const auto &menu : form_->MainMenu1->Items()) {
        menus.push_back(&menu->Items());
        for (const auto &item : menu->Items())
            if (!item->Items().empty())
                menus.push_back(&item->Items());
    }
    for (const auto *items : menus) {
        std::vector<std::string> captions;
        for (const auto &item : *items)
            captions.push_back(item->Caption());
        const std::vector<std::string> marked = WithAccessKeys(captions);
        for (size_t i = 0; i < captions.size(); ++i) {
            const size_t amp = marked[i].find('&');
            const std::string key = amp == std::string::npos ? "-" : marked[i].substr(amp + 1, 1);
            const TMenuItem &item = *(*items)[i];
            EXPECT_EQ(state(captions[i]),
                std::string(item.Enabled() ? "enabled" : "disabled") + " " + (item.Checked() ? "checked" : "-") + " "
                    + (item.Default() ? "default" : "-") + " " + key)
                << captions[i];
        }
    }
    EXPECT_EQ(state("10").substr(0, 17), "enabled - default");
    EXPECT_EQ(state("7").substr(0, 17), "enabled checked -");

    // A move greys Stones until New; a count moves the check mark.
    ASSERT_TRUE(New("a"));
    const TMove move = AnyMove(SeenBoard());
    Press("a", move.From / BoardSize, move.From % BoardSize);
    Press("a", move.To / BoardSize, move.To % BoardSize);
    EXPECT_EQ(state("Stones").substr(0, 8), "disabled");
    ASSERT_TRUE(Menu("a", "Game", "New"));
    ASSERT_TRUE(driver->Do("menu a " + Hex("Game") + " " + Hex("Stones") + " " + Hex("4")));
    EXPECT_EQ(state("4").substr(0, 17), "enabled checked -");
    EXPECT_EQ(state("7").substr(0, 11), "enabled - -");
}

// The page stays, saying that the game has ended, with a way to start again.
TEST_F(TBrowserGame, ExitEndsTheGameOnThePageAndPlayAgainStartsIt)
{
    ASSERT_TRUE(Open("a", 6));
    ASSERT_TRUE(Menu("a", "Game", "Exit"));
    ASSERT_TRUE(driver->Do("wait a ended"));
    EXPECT_EQ(Hex(Stored("a")), Hex(DefaultFile()));
    ASSERT_TRUE(driver->Do("again a"));
    EXPECT_EQ(Differences(Shown("a"), Background()), "") << "the title again";
}

// Where the store holds the help of an older site, this site's takes its
// place, also after a save has read the store again.
struct THelpCase {
    const char *Situation;
    bool OlderSitesHelp;

    friend void PrintTo(const THelpCase &row, std::ostream *out) { *out << row.Situation; }
};

class TBrowserHelp : public TBrowserTest, public ::testing::WithParamInterface<THelpCase> {};

TEST_P(TBrowserHelp, OpensTheReadmeInATabOfItsOwn)
{
    ASSERT_TRUE(Open("a", 2));
    if (GetParam().OlderSitesHelp) {
        ASSERT_TRUE(driver->Do("storeput a readme.txt " + Hex("The help of an older site.\n")));
        ASSERT_TRUE(driver->Do("reload a"));
        // A save, which reads the store again.
        ASSERT_TRUE(driver->Do("hide a"));
    }
    const auto answer = driver->Do("help a");
    ASSERT_TRUE(answer && answer->size() == 1);
    QFile readme(QStringLiteral(LUMARO_SOURCE_DIR "/readme.txt"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromStdString(Unhex(answer->front())).trimmed(), QString::fromUtf8(readme.readAll()).trimmed());
}

INSTANTIATE_TEST_SUITE_P(Sites, TBrowserHelp,
    ::testing::Values(THelpCase {"FirstVisit", false}, THelpCase {"AfterAnOlderSitesVisitAndASave", true}),
    [](const auto &info) { return std::string(info.param.Situation); });

} // namespace

// One browser for the whole program: the one that LUMARO_BROWSER names.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 1;
    const char *browser = std::getenv("LUMARO_BROWSER");
    std::unique_ptr<TBrowserDriver> started;
    if (std::string(LUMARO_WEB_SITE).empty())
        whyNoBrowser = "no browser build named (LUMARO_WEB_BUILD); scripts/test.sh names build-web";
    else if (!browser)
        whyNoBrowser = "no browser named (LUMARO_BROWSER=chromium or firefox)";
    else {
        started = std::make_unique<TBrowserDriver>(browser, LUMARO_WEB_SITE);
        if (started->Problem().empty())
            driver = started.get();
        else
            whyNoBrowser = started->Problem();
    }
    const int result = RUN_ALL_TESTS();
    driver = nullptr;
    started.reset();
    QDir::setCurrent(QDir::tempPath());
    return result;
}

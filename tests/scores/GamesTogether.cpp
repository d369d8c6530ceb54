/*
 * Plays several games against one score file and checks that no game's save wipes out what another
 * entered. TogetherCases holds the players, the order in which they end and the expected table;
 * ExpectEveryEnteredScoreKept works through one such case with games started by the caller's
 * function. The file is read back through the global tables, so whatever they held before is lost.
 */
#include "tests/scores/GamesTogether.h"

#include "scores/HighScoreFile.h"

#include <gtest/gtest.h>

const std::vector<TTogetherCase> &TogetherCases()
{
    // The saved rows are the entered scores merged with the default ones: 55 and 45 among 50, 40
    // and 30 give 55, 50, 45, 40, 30; with 35 as well, the 30 drops out.
    static const std::vector<TScore> Two = {{"Ann", 55}, {"Bob", 45}};
    static const std::vector<TScore> Three = {{"Ann", 55}, {"Bob", 45}, {"Cy", 35}};
    static const std::vector<std::string> TwoSaved = {"Ann 55", "noone 50", "Bob 45", "noone 40", "noone 30"};
    static const std::vector<std::string> ThreeSaved = {"Ann 55", "noone 50", "Bob 45", "noone 40", "Cy 35"};
    static const std::vector<TTogetherCase> cases = {
        {"TwoFirstEndsFirst", Two, {0, 1}, TwoSaved},
        {"TwoFirstEndsLast", Two, {1, 0}, TwoSaved},
        {"TwoAtOnce", Two, {}, TwoSaved},
        {"ThreeInOrder012", Three, {0, 1, 2}, ThreeSaved},
        {"ThreeInOrder021", Three, {0, 2, 1}, ThreeSaved},
        {"ThreeInOrder102", Three, {1, 0, 2}, ThreeSaved},
        {"ThreeInOrder120", Three, {1, 2, 0}, ThreeSaved},
        {"ThreeInOrder201", Three, {2, 0, 1}, ThreeSaved},
        {"ThreeInOrder210", Three, {2, 1, 0}, ThreeSaved},
        {"ThreeAtOnce", Three, {}, ThreeSaved},
        // The one that entered nothing ends last and keeps Ann's file.
        {"OneEnteredNothing", {{"Ann", 55}, {"", 0}}, {0, 1},
            {"Ann 55", "noone 50", "noone 40", "noone 30", "noone 20"}},
    };
    return cases;
}

std::vector<std::string> TableOfSevenColours(const TBytes &file)
{
    HighScoreTable = THighScoreTables {};
    SetTablesFromFileBytes(file);
    std::vector<std::string> lines = TableLines(7);
    lines.pop_back();
    return lines;
}

void ExpectEveryEnteredScoreKept(const TTogetherCase &row, const TStartTogetherGame &start)
{
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    std::vector<std::unique_ptr<TTogetherGame>> games;
    for (const TScore &player : row.Games) {
        games.push_back(start(player));
        // Loading is awaited game by game, so all have read the default file before the first
        // save.
        ASSERT_EQ(games.back()->WaitUntilLoaded(), "") << "game " << games.size() << " did not load";
    }
    const bool atOnce = row.Ending.empty();
    std::vector<int> ending = row.Ending;
    // At the same moment means that each save is asked for before any outcome is awaited.
    for (size_t game = 0; atOnce && game < games.size(); ++game) {
        games[game]->Save();
        ending.push_back(static_cast<int>(game));
    }
    for (int game : ending) {
        TTogetherGame &player = *games[static_cast<size_t>(game)];
        if (!atOnce)
            player.Save();
        EXPECT_EQ(player.Outcome(), "load=ok|save=ok") << "game " << game;
    }

    const TBytes saved = ReadFileBytes("highscor.dat");
    ASSERT_EQ(saved.size(), 1120u);
    EXPECT_EQ(TableOfSevenColours(saved), row.Saved);
    // The table for 7 colours takes bytes 480 to 639 of the 1120; the bytes on both sides must
    // still be the defaults.
    EXPECT_EQ(saved.Left(480).Hex(), DefaultFileBytes().Left(480).Hex());
    EXPECT_EQ(saved.Mid(640).Hex(), DefaultFileBytes().Mid(640).Hex());
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"highscor.dat"});
}

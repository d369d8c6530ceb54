#pragma once

#include "tests/WaitLimits.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

// What every end-to-end test shares, on X11 with or without a window manager
// and on Wayland: the real binary started as a player starts it, in an empty
// directory of its own with the help beside it, and the pictures it must
// show. A game still running at the end of a test is killed.
class TEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game in GameDirectory(); false, with the reason recorded as
    // a failure, when it cannot be started.
    bool StartGame(const QProcessEnvironment &env);
    // The program that StartGame starts, and its arguments: the game itself
    // unless a fixture starts it through another program.
    virtual QString GameProgram() const { return QStringLiteral(LUMARO_BINARY); }
    virtual QStringList GameArguments() const { return {}; }

    // Without an event loop, QProcess learns of the game's end only when
    // asked to wait for it.
    bool Ended();
    // True once the game has ended normally, within the limit.
    bool WaitForExit(std::chrono::milliseconds limit = AnswerLimit);
    QString StandardError();

    // Where the game runs; fixtures may put it elsewhere.
    virtual QString GameDirectory() const { return dir_.path(); }
    QByteArray ScoreFile() const;
    void WriteScoreFile(const QByteArray &bytes) const;

    QTemporaryDir dir_;
    QProcess game_;
    QImage background_;
    QImage tiles_;
};

#pragma once

#include <QProcess>
#include <QString>

// The size of the suite's screen.
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

// One X server for the whole suite, started the one way the tests and the
// benchmarks start theirs. Test processes run side by side, each with a
// server of its own.
class TXServer {
public:
    static TXServer &Instance();
    bool Running() const { return process_.state() == QProcess::Running && !display_.isEmpty(); }
    QString Display() const { return display_; }
    const QString &Problem() const { return problem_; }

private:
    TXServer();
    ~TXServer();
    QProcess process_;
    QString display_;
    QString problem_;
};

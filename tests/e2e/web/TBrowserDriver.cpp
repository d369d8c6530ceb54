/*
 * Runs a node script as a child process and talks with it in lines of text: a command goes out as
 * one line, and one line comes back with its words parted by blanks. The constructor waits for a
 * greeting and, if it fails, fills in the problem text, which is to be read before the first
 * command. Canvas goes through Do, so each answer is read before the next command is written. The
 * destructor ends the script.
 */
#include "tests/e2e/web/TBrowserDriver.h"
#include "tests/WaitLimits.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

// The driver waits for what a page does at most AnswerLimit, and a command
// is answered within ProgramLimit; the slowest is a page's first load in a
// browser that has just started, on a loaded machine.
constexpr int AnswerWaitMs = Milliseconds(ProgramLimit);

// Splits at each single blank: two blanks in a row give an empty word between them, a blank at the
// end adds none, and an empty line gives no words.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = line.find(' ', at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    return words;
}

} // namespace

// A blank or line end inside a text would break a command apart; in hex "a b" is the one word
// 612062.
std::string Hex(const std::string &text) { return QByteArray::fromStdString(text).toHex().toStdString(); }

std::string Unhex(const std::string &hex) { return QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString(); }

TBrowserDriver::TBrowserDriver(const std::string &browser, const std::string &site)
    : browser_(browser)
{
    // The script's error output goes to the test's own, so it cannot mix with the answers read
    // here.
    driver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    driver_.start("node",
        {LUMARO_BROWSER_DRIVER, QString::fromStdString(browser), QString::fromStdString(site),
            QString::number(Milliseconds(AnswerLimit))});
    if (!driver_.waitForStarted(AnswerWaitMs)) {
        problem_ = "node did not start: " + driver_.errorString().toStdString();
        return;
    }
    while (!driver_.canReadLine() && driver_.state() == QProcess::Running)
        driver_.waitForReadyRead(AnswerWaitMs);
    const std::string greeting = driver_.readLine().trimmed().toStdString();
    // The blank counts: a bare "ok" is no greeting, nor is the empty text left when the script
    // ends without a word.
    if (!greeting.starts_with("ok "))
        problem_ = "the driver could not start " + browser + (greeting.empty() ? "" : ": " + greeting);
}

TBrowserDriver::~TBrowserDriver()
{
    if (driver_.state() == QProcess::Running) {
        driver_.write("quit\n");
        driver_.closeWriteChannel();
        if (!driver_.waitForFinished(AnswerWaitMs))
            driver_.kill();
    }
    // kill() does not wait for the process to end, so this does.
    driver_.waitForFinished(AnswerWaitMs);
}

std::optional<std::vector<std::string>> TBrowserDriver::Do(const std::string &command)
{
    driver_.write((command + "\n").c_str());
    QElapsedTimer clock;
    clock.start();
    // Waiting in slices of a second lets the loop check the clock again.
    while (!driver_.canReadLine() && driver_.state() == QProcess::Running && clock.elapsed() < AnswerWaitMs)
        driver_.waitForReadyRead(1000);
    if (!driver_.canReadLine()) {
        ADD_FAILURE() << browser_ << " gave no answer to: " << command.substr(0, 80);
        return std::nullopt;
    }
    QByteArray line = driver_.readLine();
    while (!line.endsWith('\n') && driver_.waitForReadyRead(AnswerWaitMs))
        line += driver_.readLine();
    std::vector<std::string> words = Words(line.trimmed().toStdString());
    // The test for no words comes first, as front() needs at least one.
    if (words.empty() || words.front() != "ok") {
        ADD_FAILURE() << browser_ << " failed " << command.substr(0, 80) << ": " << line.trimmed().toStdString();
        return std::nullopt;
    }
    words.erase(words.begin());
    return words;
}

QImage TBrowserDriver::Canvas(const std::string &tab)
{
    const std::optional<std::vector<std::string>> answer = Do("canvas " + tab);
    if (!answer || answer->size() != 3)
        return {};
    const int width = std::stoi((*answer)[0]), height = std::stoi((*answer)[1]);
    const QByteArray rgba = QByteArray::fromBase64(QByteArray::fromStdString((*answer)[2]));
    // Four bytes a pixel: 300 by 200 needs 240000, and with fewer the image below would read past
    // the buffer.
    if (rgba.size() != width * height * 4) {
        ADD_FAILURE() << "the canvas came as " << rgba.size() << " bytes";
        return {};
    }
    // This QImage only borrows the bytes of rgba; the conversion to another format makes pixels of
    // its own, which outlive the array.
    return QImage(reinterpret_cast<const uchar *>(rgba.constData()), width, height, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

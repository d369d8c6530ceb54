#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>

#include <optional>
#include <string>
#include <vector>

// One real browser, driven by tests/web/driver.mjs, which serves the site on
// the loopback interface: the browser tests' hands and eyes, as xdotool and
// ImageMagick are the X11 tests'. A command that fails records a test
// failure with the driver's word and answers nothing.
class TBrowserDriver {
public:
    // Starts the browser (chromium or firefox) on the site in folder; Problem()
    // says why it could not.
    TBrowserDriver(const std::string &browser, const std::string &site);
    ~TBrowserDriver();
    TBrowserDriver(const TBrowserDriver &) = delete;
    TBrowserDriver &operator=(const TBrowserDriver &) = delete;

    const std::string &Problem() const { return problem_; }
    const std::string &Browser() const { return browser_; }

    // The words of the answer after "ok"; none, with a failure recorded,
    // when the driver answers "error" or nothing within the time allowed.
    std::optional<std::vector<std::string>> Do(const std::string &command);

    // The canvas's device pixels; a null image after a failure.
    QImage Canvas(const std::string &tab);

private:
    std::string browser_;
    std::string problem_;
    QProcess driver_;
};

// Texts travel to and from the driver as hex.
std::string Hex(const std::string &text);
std::string Unhex(const std::string &hex);

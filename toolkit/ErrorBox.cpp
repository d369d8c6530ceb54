#include "toolkit/ErrorBox.h"

#include "toolkit/SystemErrorBox.h"

#include <exception>
#include <utility>

namespace {

std::function<void(const std::string &)> &Handler()
{
    static std::function<void(const std::string &)> handler;
    return handler;
}

bool unattended = false;

} // namespace

std::string ErrorBoxText(const std::string &message)
{
    // Bytes above 0x7F are letters and signs of the code page: they sort
    // after '.' too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

void ShowErrorBox(const std::string &message)
{
    const std::string text = ErrorBoxText(message);
    if (unattended) {
        WriteErrorLine(text);
        return;
    }
    if (Handler()) {
        Handler()(text);
        return;
    }
    ShowSystemErrorBox(text);
    // Ended with the session, not closed by a person: nobody has read it.
    if (unattended)
        WriteErrorLine(text);
}

void SetErrorBoxesUnattended(bool value) { unattended = value; }

bool ErrorBoxesUnattended() { return unattended; }

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
}

void SetErrorBoxHandler(std::function<void(const std::string &text)> handler) { Handler() = std::move(handler); }

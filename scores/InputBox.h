#pragma once

#include <QString>

// A modal one-line question, centred on the screen: the prompt above a field
// that starts with defaultText, all of it selected so that typing replaces
// it, and at most 255 characters long. Returns the field's text when closed
// with OK (the default button), and defaultText when closed any other way
// (Cancel, Esc, the close button).
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText);

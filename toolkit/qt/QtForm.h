#pragma once

#include "toolkit/TForm.h"

#include <QMainWindow>

// The window of a TForm, owned by it.
class TFormWindow : public QMainWindow {
public:
    explicit TFormWindow(TForm &form);

protected:
    // Watches the client control for its first frame.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm &form_;
};

inline TFormWindow *WidgetOf(const TForm &form) { return &form.Window(); }

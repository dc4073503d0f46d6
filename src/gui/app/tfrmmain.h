#pragma once

#include <QMainWindow>

namespace quantor {

// The main window: menu bar, toolbars, status bar and the area that holds
// one window per open document.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);

    static QString applicationTitle();
    static QString versionText();
};

} // namespace quantor

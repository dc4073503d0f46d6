/*
 * The main window, titled with the application name followed directly by its version text, with an
 * MDI area in the middle.
 */
#include "app/tfrmmain.h"

#include <QMdiArea>

namespace quantor {

QString TFrmMain::applicationTitle() { return QStringLiteral("禾木安装算量软件"); }
QString TFrmMain::versionText() { return QStringLiteral("V2.96"); }

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent) {
    // The two strings are joined with no separator between them.
    setWindowTitle(applicationTitle() + versionText());
    setCentralWidget(new QMdiArea(this));
    resize(1024, 700);
}

} // namespace quantor

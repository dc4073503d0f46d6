#include "app/programfolder.h"
#include "app/tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(quantor::TFrmMain::applicationTitle());
    QStringList args = app.arguments().mid(1);
    quantor::ProgramFolder::set(
        quantor::ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));
    quantor::TFrmMain window;
    window.showMaximized();
    return app.exec();
}

#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/sheet/largeheappages.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/app/qtmessages.h"
#include "gui/app/splashwindow.h"

#include <QApplication>

using namespace quantor;

int main(int argc, char** argv) {
    // A large take-off is read into many small blocks: large pages halve
    // the time spent faulting them in.
    useLargeHeapPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(MainWindow::applicationTitle());
    QStringList args = app.arguments().mid(1);
    ProgramFolder::set(ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));

    SplashWindow splash;
    splash.showAndWait();

    QtMessages messages;
    QtDialogs dialogs;
    MainWindowSetup setup;
    setup.settings = Settings::read(ProfileFile(ProgramFolder::file(SettingsFileName)));
    setup.messages = &messages;
    setup.dialogs = &dialogs;
    setup.commandLineDocument = args.value(0);
    MainWindow window(setup);
    messages.setParent(&window);
    splash.close();
    window.showMaximized();
    return app.exec();
}

#include "app/dialogs.h"
#include "app/profilefile.h"
#include "app/programfolder.h"
#include "app/qtmessages.h"
#include "app/settings.h"
#include "app/splashwindow.h"
#include "app/tfrmmain.h"

#include <QApplication>

using namespace quantor;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TFrmMain::applicationTitle());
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
    TFrmMain window(setup);
    messages.setParent(&window);
    splash.close();
    window.showMaximized();
    return app.exec();
}

#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/sheet/largeheappages.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/app/qtmessages.h"
#include "gui/app/shellcommands.h"
#include "gui/app/splashwindow.h"
#include "gui/app/toolkittranslations.h"
#include "gui/settings/fileassociation.h"

#include <QApplication>

using namespace quantor;

int main(int argc, char** argv) {
    // A large take-off is read into many small blocks: large pages halve
    // the time spent faulting them in.
    useLargeHeapPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(MainWindow::applicationTitle());
    QApplication::setWindowIcon(MainWindow::programIcon());
    // The toolkit's own dialogs and buttons (file dialogs, 确定/取消) in
    // Chinese, with its dates and numbers.
    const std::unique_ptr<QTranslator> toolkitTexts = loadToolkitTranslations();
    QApplication::installTranslator(toolkitTexts.get());
    useChineseLocale();
    QStringList args = app.arguments().mid(1);
    ProgramFolder::set(ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));

    SplashWindow splash;
    splash.showAndWait();

    QtMessages messages;
    QtDialogs dialogs;
    MainWindowSetup setup;
    QString settingsProblem;
    setup.settings = Settings::load(ProgramFolder::file(SettingsFileName), &settingsProblem);
    setup.messages = &messages;
    setup.dialogs = &dialogs;
    setup.commandLineDocument = args.value(0);
    MainWindow window(setup);
    messages.setParent(&window);
    splash.close();
    window.showMaximized();
    if (!settingsProblem.isEmpty())
        messages.warning(settingsProblem);
    // Per user, opening documents with the program folder in use; failures
    // leave the program as it was.
    FileAssociation::forUser().renew(QCoreApplication::applicationFilePath(), ProgramFolder::path());
    window.shell().startUpdateTimer();
    return app.exec();
}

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
#include <QFileInfo>

#include <cstdio>
#include <cstring>

using namespace quantor;

namespace {

// Also the source of the manual page (help2man).
const char Usage[] =
    "Usage: quantor [--program-folder DIR] [FILE]\n"
    "The desktop program of quantity take-off for the installation works of a\n"
    "building: opens the document FILE (.AZD), or an empty main window.\n"
    "\n"
    "Options:\n"
    "  --program-folder DIR  keep the settings, the recent files, the libraries\n"
    "                        and the backups in DIR\n"
    "  --help                print this help and exit\n"
    "\n"
    "Environment:\n"
    "  QUANTOR_PROGRAM_FOLDER  the folder of --program-folder when the option is\n"
    "                          not given\n";

bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program-folder") == 0)
            ++i;
        else if (std::strncmp(argv[i], "--program-folder=", 17) != 0)
            return std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Before the application: no display is needed for the help.
    if (wantsHelp(argc, argv)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // A large take-off is read into many small blocks: large pages halve
    // the time spent faulting them in.
    useLargeHeapPages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(MainWindow::applicationTitle());
    // Desktops find the program's menu entry and icon for its windows.
    QGuiApplication::setDesktopFileName(QFileInfo(QString::fromUtf16(FileAssociation::DesktopFile)).completeBaseName());
    QApplication::setWindowIcon(MainWindow::programIcon());
    // The toolkit's own dialogs and buttons (file dialogs, 确定/取消) in
    // Chinese, with its dates and numbers.
    const std::unique_ptr<QTranslator> toolkitTexts = loadToolkitTranslations();
    QApplication::installTranslator(toolkitTexts.get());
    useChineseLocale();
    QStringList args = app.arguments().mid(1);
    const ProgramFolders folders = ProgramFolder::resolve(args, QCoreApplication::applicationDirPath());
    ProgramFolder::set(folders);
    const QString foldersProblem = ProgramFolder::prepare(folders);

    SplashWindow splash;
    splash.showAndWait();

    QtMessages messages;
    QtDialogs dialogs;
    MainWindowSetup setup;
    QString settingsProblem;
    setup.settings = Settings::load(ProgramFolder::configFile(SettingsFileName), &settingsProblem);
    setup.messages = &messages;
    setup.dialogs = &dialogs;
    setup.commandLineDocument = args.value(0);
    MainWindow window(setup);
    messages.setParent(&window);
    splash.close();
    window.showMaximized();
    if (!foldersProblem.isEmpty())
        messages.warning(foldersProblem);
    if (!settingsProblem.isEmpty())
        messages.warning(settingsProblem);
    // Documents open with this program: installed, through the system's
    // association; run from a folder of its own, through a per-user one
    // naming it and its folder. Failures leave the program as it was.
    if (!ProgramFolder::installedData(QCoreApplication::applicationDirPath()).isEmpty())
        FileAssociation::forUser().withdraw();
    else
        FileAssociation::forUser().renew(QCoreApplication::applicationFilePath(), folders.config);
    window.shell().startUpdateTimer();
    return app.exec();
}

#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QTimer;

namespace quantor {

class AlertWindow;
class KeyboardState;
class MainWindow;
class OptionsDialog;
class ProfileFile;
class ShortcutDialog;
class ToolbarMenu;
class UpdateCheck;

// The shell commands of the main window: the options dialog, the visual
// styles, stay on top, the shortcut keys, the toolbar menu, the web
// addresses of the help menu and the update check. It is the one writer
// of "Quantor.Config": every write reloads the file, changes its keys and
// replaces it through a temporary file, so that keys it does not know
// survive; a failed write is reported and loses nothing. Owned by the
// main window.
class ShellCommands : public QObject {
    Q_OBJECT
public:
    explicit ShellCommands(MainWindow& main);
    ~ShellCommands() override;

    static QString configPath();

    void openOptions();
    void setVisualStyle(int style, bool fromMenu);
    void setStayOnTop(bool on);
    void openShortcuts();
    // The keys stored under ShortCut on the ten changeable commands; a key
    // of 0 leaves the command's key as it is, and so does a key that
    // another command holds (see shortcutkeys::assign). Refused keys are
    // reported while the main window shows, each once per run.
    void applyShortcuts();
    // Shows the refused keys not yet reported; the main window calls it
    // when it first shows.
    void reportRefusedShortcuts();

    void openUpdateLog();
    void openConsultation();
    void openHomePage();
    void openDownloadPage(); // "在线升级(&U)" and the alert's "升级"

    // The update check, `delayMs` after now when the settings ask for it
    // and name a version page.
    void startUpdateTimer(int delayMs = 6000);
    void checkForUpdates(); // at once
    AlertWindow* alert() const;
    UpdateCheck& updateCheck() { return *m_update; }
    KeyboardState& keyboardState() { return *m_keyboard; }

    // Stand-ins for the options and shortcut dialogs' exec() (tests fill
    // the dialog and answer); the real ones run them modally.
    std::function<int(OptionsDialog&)> runOptions;
    std::function<int(ShortcutDialog&)> runShortcuts;
    // Where addresses go: the user's browser. `failed` is called, at once
    // or later, when none could open it.
    std::function<void(const QUrl&, std::function<void()> failed)> openUrl;

    // One change to the settings file; says so when it cannot be saved.
    bool writeConfig(const std::function<void(ProfileFile&)>& change);

private:
    void openAddress(const QString& address);
    void showAlert(const QString& version);
    void applyOptionsToWindows(bool look);

    MainWindow& m_main;
    UpdateCheck* m_update;
    QTimer* m_updateTimer;
    ToolbarMenu* m_toolbarMenu = nullptr;
    QPointer<AlertWindow> m_alert;
    KeyboardState* m_keyboard = nullptr;
    QStringList m_unreportedShortcuts;
    QSet<QString> m_reportedShortcuts;
};

} // namespace quantor

#pragma once

#include "engine/app/recentfiles.h"
#include "engine/app/settings.h"
#include "engine/fileformat/documentfile.h"
#include "gui/app/commands.h"
#include "gui/document/documentwindowhost.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;

namespace quantor {

class CalculatorTools;
class Dialogs;
class FindDialog;
class Messages;
class ReplaceDialog;
class ToolCommands;
class DocumentWindow;
class ShellCommands;

// What the main window is given at start: the settings read from
// "Quantor.Config", the message boxes and dialogs (real ones, or scripted in
// tests), and the document named on the command line.
struct MainWindowSetup {
    Settings settings;
    Messages* messages = nullptr;
    Dialogs* dialogs = nullptr;
    QString commandLineDocument;
    bool busyDisplay = true; // tests switch the short progress display off
};

// The main window: menu bar, the toolbars 常用, 格式 and 符号, the status bar
// with its six panels and the progress bar, and the area holding one
// document window per open document. Most commands act on the active
// document window and on the sheet of its active page.
class MainWindow : public QMainWindow, public DocumentWindowHost {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowSetup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString applicationTitle();
    static QString versionText();
    static QIcon programIcon();

    QAction* action(Cmd id) const { return m_actions.value(id); }
    DocumentWindow* activeDocumentWindow() const;
    QList<DocumentWindow*> documentWindows() const;
    QLabel* statusPanel(StatusPanel panel) const { return m_panels.value(int(panel)); }
    QProgressBar* progressBar() const { return m_progress; }
    QComboBox* categoryBox() const { return m_category; }
    QToolBar* toolbar(int index) const { return m_toolbars.value(index); }
    bool isFrozen() const { return m_frozen; }

    // The commands; the command table's handlers call them, and so do tests.
    DocumentWindow* newDocument();
    void openWithDialog();
    DocumentWindow* openDocument(const QString& path); // with the Open command's rules
    DocumentWindow* openRecent(const QString& path);
    DocumentWindow* openFromCommandLine(const QString& path);
    bool saveActive();
    bool saveActiveAs();
    void closeActive();
    void setDecimals(Cmd item);
    void addManyRows();
    void toggleFreeze();
    void tileWindows(bool sideBySide);
    void cascadeWindows();
    void arrangeIcons();
    void chooseBackground();
    void setStayOnTop(bool on);
    void showHelp();
    void showAbout();
    // The editing commands on the active document window.
    void editCommand(Cmd id);
    void chooseCategory(const QString& name);
    void refillCategories();
    void activateWindowFor(const QString& path);
    // Runs a command as its menu entry would, when it is enabled.
    void runCommand(Cmd id) override;
    // The calculators and input aids of the 工具 menu.
    CalculatorTools& calculators() { return *m_calculators; }
    // Notes, diagnosis, name tools and the reference libraries.
    ToolCommands& tools() { return *m_tools; }
    Dialogs& dialogs() { return *m_dialogs; }
    // Options, looks, shortcut keys, the update check.
    ShellCommands& shell() { return *m_shell; }
    // The settings record; the options dialog and the menus change it.
    Settings& editableSettings() { return m_settings; }

    // DocumentWindowHost
    const Settings& settings() const override { return m_settings; }
    Messages& messages() override { return *m_messages; }
    RecentFiles& recentFiles() override { return m_recent; }
    void setStatusText(StatusPanel panel, const QString& text) override;
    void progressStarted(int maximum) override;
    void progressMoved(int value) override;
    void progressFinished() override;
    void busyDisplay(int milliseconds) override;
    void patternChanged(DocumentWindow* window) override;
    void leftPaneToggled(DocumentWindow* window, bool open) override;
    void documentWindowDestroyed(DocumentWindow* window) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void updateCommandGroup();
    // The document command group: the table's document commands, the
    // controls of 格式, 项目分类, and the submenus left without an entry.
    void setDocumentGroupEnabled(bool on);
    void updateRecentMenu();
    void updateWindowMenu();
    void syncDecimals(DocumentWindow* window);
    void childActivated(QMdiSubWindow* sub);
    DocumentWindow* createDocumentWindow();
    DocumentWindow* findByCaption(const QString& path) const;
    // The duplicate check of Open: activates the window and says so.
    bool showIfOpen(const QString& path);
    // Takes the file's lock for a new window, or closes the window when the
    // user declines to open a file another program edits.
    bool claimOrClose(DocumentWindow* child, const QString& path);
    void closeUnasked(DocumentWindow* child);
    DocumentWindow* loadInNewWindow(const QString& path, LoadCaller caller);
    bool closeAllDocumentWindows();
    void reportLoadFailure(DocumentWindow* child, const LoadResult& result, LoadCaller caller);
    bool reportSave(const SaveResult& result);
    void placeProgressBar();
    void restoreLayout();
    void saveLayout();
    QString documentFilter(bool withDrafts) const;
    QString startFolder() const;

    void ensureFindDialogs();

    Settings m_settings;
    Messages* m_messages;
    Dialogs* m_dialogs;
    QString m_commandLineDocument;
    bool m_busyDisplay;
    RecentFiles m_recent;
    std::unique_ptr<CalculatorTools> m_calculators;
    ToolCommands* m_tools = nullptr;
    ShellCommands* m_shell = nullptr;
    QHash<Cmd, QAction*> m_actions;
    QMdiArea* m_area = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QList<QAction*> m_windowActions;
    QList<QToolBar*> m_toolbars;
    QList<QMenu*> m_submenus;
    QList<QAction*> m_formatControls;
    QPointer<DocumentWindow> m_statusWindow; // the one the status panels show
    QList<QLabel*> m_panels;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_category = nullptr;
    FindDialog* m_find = nullptr;
    ReplaceDialog* m_replace = nullptr;
    bool m_frozen = false;
    bool m_firstShow = true;
    bool m_destroying = false;
};

} // namespace quantor

#pragma once

#include "gui/app/commands.h"

#include <QString>

namespace quantor {

class Messages;
class RecentFiles;
class DocumentWindow;
struct Settings;

// The panels of the status bar, left to right.
enum class StatusPanel : int {
    State = 0,     // 就绪, 输入状态, what a long command is doing
    Position,      // the current cell
    SelectionSum,  // 求和: of a dragged selection
    RowValues,     // the current row's subtotal and quantity
    Edition,       // 表格版
    Keyboard,      // 插入/改写
};
inline constexpr int StatusPanelCount = 6;

// What a document window needs from the main window that holds it: the
// settings, the message boxes, the status bar with its progress bar, the
// busy display and the lists of recent and open documents.
class DocumentWindowHost {
public:
    virtual ~DocumentWindowHost() = default;
    virtual const Settings& settings() const = 0;
    virtual Messages& messages() = 0;
    virtual RecentFiles& recentFiles() = 0;
    // The text shows at once.
    virtual void setStatusText(StatusPanel panel, const QString& text) = 0;
    virtual void progressStarted(int maximum) = 0;
    virtual void progressMoved(int value) = 0;
    virtual void progressFinished() = 0;
    // The progress bar shown for `milliseconds` after an open or a save.
    virtual void busyDisplay(int milliseconds) = 0;
    // The number-format pattern of the active window changed (decimals menu).
    virtual void patternChanged(DocumentWindow* window) = 0;
    // The left pane was opened or closed through its splitter.
    virtual void leftPaneToggled(DocumentWindow* window, bool open) = 0;
    // A command of the main window, run from the window's context menus.
    virtual void runCommand(Cmd id) = 0;
    // The window is being destroyed.
    virtual void documentWindowDestroyed(DocumentWindow* window) = 0;
};

} // namespace quantor

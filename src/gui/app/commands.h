#pragma once

#include "engine/document/page.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

class QAction;
class QObject;

namespace quantor {

class MainWindow;

// Every command of the main window: the menu bar, the 常用 toolbar, the
// sheets' context menus and the keys are all built from the one table in
// commands.cpp, each row with its handler. A new command is one row there
// (and one id here).
enum class Cmd {
    // 文件
    New, Open, Close, Save, SaveAs, ExportExcel, PageSetup, PrintPreview, Print, ExportPdf, Exit,
    // 编辑
    Undo, Redo, Cut, Copy, Paste, AddRow, InsertRow, DeleteRow, AddManyRows, CopyPasteRows,
    Clear, Edit, Symbols, Find, Replace, DecimalsAuto, Decimals1, Decimals2, Decimals3,
    Decimals4, Decimals5, Recalculate, DataFilter, AutoSummary, Notes, Overview,
    // 视图
    ToolbarCommon, ToolbarFormat, ToolbarSymbols, SkinStandard, SkinXP, Skin2003,
    BackgroundFromFile, BackgroundDelete, StatusBar, ProjectIndex, ColumnSetup, StayOnTop, Zoom,
    Shortcuts,
    // 工具
    BracketCalculator, DuctCalculator, Handbook, PipePainting, Keypad, Trace, Compare, RestoreBackup,
    // 数据
    QuotaMaintenance, ImportQuotaBook, CommonItems, MaterialLibrary, Options,
    // 窗口
    TileHorizontally, TileVertically, Cascade, ArrangeIcons, FreezePanes,
    // 帮助
    Help, UpdateLog, Consultation, Tutorial, HomePage, Upgrade, About,
    // keyboard only
    InsertSubRow, InsertSujRow, InsertBrackets, WrapParentheses, WrapSquareBrackets,
    WrapBraces,
    // context menus only
    InsertCopiedRows, EditComment, AddCommonItem, CellFormat, AddAroundFormula, RowHeight,
    ColumnCaption, DeleteBlankRows, FindQuota, ImportExcel, ProjectItems, ExtractSubTables,
    SortSummary, BatchRename,
    // the reverse-lookup panel's button
    PrintReverseLookup,
};

// Where the menu bar shows a command.
enum class Menu {
    None, File, Edit, Decimals, View, Toolbars, Skins, Background, Tools, Data, Window, Help,
    Keyboard, // no menu entry: a key on the main window
};

// What a command does, given the main window it runs on and, for a check
// item, its new state.
using CommandHandler = void (*)(MainWindow& main, Cmd id, bool checked);

struct CommandInfo {
    Cmd id = Cmd::New;
    QString caption; // the menu caption; also the action's object name
    QKeySequence key;
    Menu menu = Menu::None;
    bool separatorBefore = false; // in its menu
    bool documentGroup = false;   // enabled only while a document window exists
    bool checkable = false;
    bool checkedAtStart = false;
    QString buttonText;     // its button on the 常用 toolbar; empty: none
    QString contextCaption; // its caption in the context menus, when not the menu's
    CommandHandler handler = nullptr; // none: shown disabled
    QString icon; // resource path of its icon; empty: none

    bool available() const { return handler != nullptr; }
    const QString& contextText() const { return contextCaption.isEmpty() ? caption : contextCaption; }
};

// The commands in menu order.
const QList<CommandInfo>& commandTable();
const CommandInfo& commandInfo(Cmd id);

// The 常用 toolbar's buttons and the context menus of the two pages, in
// their order; an empty entry is a separator.
using CommandLayout = QList<std::optional<Cmd>>;
const CommandLayout& commonToolbar();
const CommandLayout& contextMenu(Page page);

// Creates one QAction per command, owned by `owner`, named after its
// caption so that tests can find it. Triggering it runs nothing yet: the
// main window connects the handlers.
QHash<Cmd, QAction*> createActions(QObject* owner);

} // namespace quantor

#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;

namespace quantor {

// Every command of the main window. The menus, toolbars and keys are built
// from the table in mainactions.cpp.
enum class Cmd {
    // 文件
    New, Open, Close, Save, SaveAs, ExportExcel, PageSetup, PrintPreview, Print, Exit,
    // 编辑
    Undo, Redo, Cut, Copy, Paste, AddRow, InsertRow, DeleteRow, AddManyRows, CopyPasteRows,
    Clear, Edit, Symbols, Find, Replace, DecimalsAuto, Decimals1, Decimals2, Decimals3,
    Decimals4, Decimals5, Recalculate, DataFilter, AutoSummary, Notes, Overview,
    // 视图
    ToolbarCommon, ToolbarFormat, ToolbarSymbols, SkinStandard, SkinXP, Skin2003,
    BackgroundFromFile, BackgroundDelete, StatusBar, ProjectIndex, ColumnSetup, StayOnTop, Zoom,
    Shortcuts,
    // 工具
    BracketCalculator, DuctCalculator, Handbook, PipePainting, Keypad,
    // 数据
    QuotaMaintenance, CommonItems, MaterialLibrary, Options,
    // 窗口
    TileHorizontally, TileVertically, Cascade, ArrangeIcons, FreezePanes,
    // 帮助
    Help, UpdateLog, Consultation, Tutorial, HomePage, Upgrade, About,
    // keyboard only
    InsertSubRow, InsertSujRow, InsertBrackets, WrapParentheses, WrapSquareBrackets,
    WrapBraces,
};

struct CommandInfo {
    Cmd id;
    QString caption;
    QKeySequence key;
    bool documentGroup; // enabled only while a document window exists
    bool available;     // built in this version; otherwise shown disabled
    bool checkable;
};

// The commands in menu order, with captions and built-in keys.
const QList<CommandInfo>& commandTable();
const CommandInfo& commandInfo(Cmd id);

// Creates one QAction per command, owned by `owner`, named after its
// caption so that tests can find it.
QHash<Cmd, QAction*> createActions(QObject* owner);

} // namespace quantor

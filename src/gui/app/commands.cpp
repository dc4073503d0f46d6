/*
 * Defines every command of the main window in one ordered table and turns it into the values and
 * actions the window uses. Each entry of the static `Rows` array gives a command's caption, key,
 * menu, grouping, check state, toolbar and context-menu captions, handler and icon; `buildTable`
 * converts them into `CommandInfo` values, built once on the first call to `commandTable`.
 * `commandInfo` finds a command by id through a hash built on its own first call. The fixed
 * layouts say which commands the common toolbar and the two context menus show, in order.
 * `createActions` makes one `QAction` per table entry. A handler receives the main window, its own
 * id and the action's checked state; the handlers that act on a document go through `onWindow`.
 */
#include "gui/app/commands.h"

#include "gui/app/mainwindow.h"
#include "gui/app/outputcommands.h"
#include "gui/app/shellcommands.h"
#include "gui/app/toolcommands.h"
#include "gui/calculators/calculatortools.h"
#include "gui/document/documentwindow.h"
#include "gui/editing/formulaaffixesdialog.h"
#include "gui/editing/gridcommands.h"
#include "gui/editing/textinsertion.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QStatusBar>
#include <QToolBar>

namespace quantor {

namespace {

// Converts the table's UTF-16 literals into QString, so the captions can be written as `u"..."`
// literals in the source.
QString t(const char16_t* s) { return QString::fromUtf16(s); }

// Runs `f` on the active document window, when there is one.
template <typename F> void onWindow(MainWindow& m, F f) {
    // With no active document window, `f` is never called, so every command routed through here
    // quietly does nothing rather than failing.
    if (DocumentWindow* w = m.activeDocumentWindow())
        f(*w);
}

// Handlers of the rows below.
void doNothing(MainWindow&, Cmd, bool) {}
// One handler serves many rows: it passes its own id on, and MainWindow::editCommand picks the
// editing action from it. `decimals` does the same through setDecimals.
void edit(MainWindow& m, Cmd id, bool) { m.editCommand(id); }
void decimals(MainWindow& m, Cmd id, bool) { m.setDecimals(id); }
void showToolbar(MainWindow& m, Cmd id, bool on) {
    // Maps the three toolbar commands to the window's toolbar indexes: ToolbarCommon is 0,
    // ToolbarFormat is 1, and any other id, here only ToolbarSymbols, is 2. The `on` flag is the
    // action's new check state, so unchecking the menu entry hides the bar.
    const int index = id == Cmd::ToolbarCommon ? 0 : id == Cmd::ToolbarFormat ? 1 : 2;
    m.toolbar(index)->setVisible(on);
}

// One command as written in `Rows`. The entries there are filled by position, so the order of
// these fields is the order of every initializer below; inserting or moving a field shifts the
// meaning of all of them. The defaults let a row stop early, as the decimal rows do by leaving out
// the icon.
struct Row {
    Cmd id;
    // Kept as a raw literal and turned into a QString only in buildTable. `(&N)` and the like mark
    // the menu mnemonic.
    const char16_t* caption;
    // An empty sequence gives the action no shortcut.
    QKeySequence key = {};
    // A row left at Menu::None appears in no menu; several of them are reached only through the
    // context-menu layouts further down.
    Menu menu = Menu::None;
    bool separatorBefore = false;
    bool documentGroup = false;
    bool checkable = false;
    // The initial check state, copied into `checkedAtStart`. It only matters together with
    // `checkable`.
    bool checked = false;
    // A null pointer here and in `contextCaption` leaves the matching CommandInfo field untouched
    // in buildTable, so createActions sets no icon text for that command.
    const char16_t* buttonText = nullptr;
    const char16_t* contextCaption = nullptr;
    CommandHandler handler = nullptr;
    const char* icon = nullptr; // a name under :/icons/, without ".svg"
};

// In `Rows`, a `{}` in any of these flag positions means false. These names exist only so that the
// true values read as words.
constexpr bool Sep = true;   // a separator before the entry
constexpr bool Doc = true;   // in the document command group
constexpr bool Check = true; // a check item

// The commands in menu order. A row without a handler does nothing in this
// version: it shows, disabled, so that no entry pretends to work.
const Row Rows[] = {
    {Cmd::New, u"新建(&N)", Qt::CTRL | Qt::Key_N, Menu::File, {}, {}, {}, {}, u"新建", {},
     [](MainWindow& m, Cmd, bool) { m.newDocument(); }, "document-new"},
    {Cmd::Open, u"打开(&O)", Qt::CTRL | Qt::Key_O, Menu::File, {}, {}, {}, {}, u"打开", {},
     [](MainWindow& m, Cmd, bool) { m.openWithDialog(); }, "document-open"},
    {Cmd::Close, u"关闭(&C)", {}, Menu::File, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.closeActive(); }, "window-close"},
    {Cmd::Save, u"保存(&S)", Qt::CTRL | Qt::Key_S, Menu::File, {}, Doc, {}, {}, u"保存", {},
     [](MainWindow& m, Cmd, bool) { m.saveActive(); }, "document-save"},
    {Cmd::SaveAs, u"另存为(&A)...", {}, Menu::File, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.saveActiveAs(); }, "document-save-as"},
    {Cmd::ExportExcel, u"导出到Excel(&E)", {}, Menu::File, Sep, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::exportExcel(m); }, "document-export-table"},
    {Cmd::PageSetup, u"页面设置(&S)", {}, Menu::File, Sep, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::pageSetup(m); }, "document-properties"},
    {Cmd::PrintPreview, u"打印预览(&V)", {}, Menu::File, {}, Doc, {}, {}, u"打印预览", {},
     [](MainWindow& m, Cmd, bool) { outputcommands::printPreview(m); }, "document-print-preview"},
    {Cmd::Print, u"打印(&P)", Qt::CTRL | Qt::Key_P, Menu::File, {}, Doc, {}, {}, u"打印", {},
     [](MainWindow& m, Cmd, bool) { outputcommands::print(m); }, "document-print"},
    {Cmd::ExportPdf, u"输出PDF", {}, Menu::File, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::exportPdf(m); }, "document-export"},
    {Cmd::Exit, u"退出(&X)", {}, Menu::File, Sep, {}, {}, {}, u"退出", {},
     [](MainWindow& m, Cmd, bool) { m.close(); }, "application-exit"},

    {Cmd::Undo, u"撤消(&U)", Qt::CTRL | Qt::Key_Z, Menu::Edit, {}, Doc, {}, {}, u"撤消", {}, edit, "edit-undo"},
    {Cmd::Redo, u"重做(&R)", Qt::CTRL | Qt::Key_Y, Menu::Edit, {}, Doc, {}, {}, u"重做", {}, edit, "edit-redo"},
    {Cmd::Cut, u"剪切(&X)", Qt::CTRL | Qt::Key_X, Menu::Edit, Sep, Doc, {}, {}, u"剪切", {}, edit, "edit-cut"},
    {Cmd::Copy, u"复制(&C)", Qt::CTRL | Qt::Key_C, Menu::Edit, {}, Doc, {}, {}, u"复制", {}, edit, "edit-copy"},
    {Cmd::Paste, u"粘贴(&P)", Qt::CTRL | Qt::Key_V, Menu::Edit, {}, Doc, {}, {}, u"粘贴", {}, edit, "edit-paste"},
    {Cmd::AddRow, u"添加行(&A)", Qt::CTRL | Qt::Key_J, Menu::Edit, Sep, Doc, {}, {}, u"添加行", {},
     edit, "edit-table-insert-row-under"},
    {Cmd::InsertRow, u"插入行(&I)", Qt::CTRL | Qt::Key_I, Menu::Edit, {}, Doc, {}, {}, u"插入行",
     {}, edit, "edit-table-insert-row-above"},
    {Cmd::DeleteRow, u"删除行(&D)", Qt::CTRL | Qt::Key_D, Menu::Edit, {}, Doc, {}, {}, u"删除", {},
     edit, "edit-table-delete-row"},
    {Cmd::AddManyRows, u"新增多行(&M)", {}, Menu::Edit, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.addManyRows(); }, "list-add"},
    {Cmd::CopyPasteRows, u"复制并粘贴行(&O)", Qt::Key_F10, Menu::Edit, {}, Doc, {}, {}, {}, {},
     edit, "edit-copy-path"},
    {Cmd::Clear, u"清除(&A)", {}, Menu::Edit, {}, Doc, {}, {}, {}, u"清除内容(&N)", edit, "edit-clear"},
    {Cmd::Edit, u"编辑(&E)", {}, Menu::Edit, {}, Doc, {}, {}, {}, {}, edit, "document-edit"},
    {Cmd::Symbols, u"符号(&S)", {}, Menu::Edit, Sep, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openSymbols(); }, "draw-text"},
    {Cmd::Find, u"查找(&F)", Qt::CTRL | Qt::Key_F, Menu::Edit, {}, Doc, {}, {}, {}, {}, edit, "edit-find"},
    {Cmd::Replace, u"替换(&E)", {}, Menu::Edit, {}, Doc, {}, {}, {}, {}, edit, "edit-find-replace"},
    {Cmd::DecimalsAuto, u"自动(&A)", {}, Menu::Decimals, Sep, Doc, Check, true, {}, {}, decimals},
    {Cmd::Decimals1, u"1位", {}, Menu::Decimals, {}, Doc, Check, {}, {}, {}, decimals},
    {Cmd::Decimals2, u"2位", {}, Menu::Decimals, {}, Doc, Check, {}, {}, {}, decimals},
    {Cmd::Decimals3, u"3位", {}, Menu::Decimals, {}, Doc, Check, {}, {}, {}, decimals},
    {Cmd::Decimals4, u"4位", {}, Menu::Decimals, {}, Doc, Check, {}, {}, {}, decimals},
    {Cmd::Decimals5, u"5位", {}, Menu::Decimals, {}, Doc, Check, {}, {}, {}, decimals},
    {Cmd::Recalculate, u"刷新重算(&R)", Qt::Key_F9, Menu::Edit, {}, Doc, {}, {}, u"刷新重算", {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.fullRecalculation(); }); }, "recalculate"},
    {Cmd::DataFilter, u"数据筛选(&I)", {}, Menu::Edit, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openDataFilter(); }, "view-filter"},
    {Cmd::AutoSummary, u"自动汇总(&S)", {}, Menu::Edit, {}, Doc, {}, {}, u"自动汇总", {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.showSummaryOptions(); }); }, "autosummary"},
    {Cmd::Notes, u"编制说明(&M)", {}, Menu::Edit, {}, Doc, {}, {}, u"编制说明", {},
     [](MainWindow& m, Cmd, bool) { m.tools().openNotes(); }, "story-editor"},
    {Cmd::Overview, u"工程概况(&I)", {}, Menu::Edit, {}, Doc, {}, {}, u"工程概况", {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.showOverviewDialog(); }); }, "view-list-details"},

    {Cmd::ToolbarCommon, u"常用", {}, Menu::Toolbars, {}, {}, Check, true, {}, {}, showToolbar},
    {Cmd::ToolbarFormat, u"格式", {}, Menu::Toolbars, {}, {}, Check, true, {}, {}, showToolbar},
    {Cmd::ToolbarSymbols, u"符号", {}, Menu::Toolbars, {}, {}, Check, true, {}, {}, showToolbar},
    {Cmd::SkinStandard, u"标准", {}, Menu::Skins, {}, {}, Check, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().setVisualStyle(1, true); }},
    {Cmd::SkinXP, u"OfficeXP", {}, Menu::Skins, {}, {}, Check, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().setVisualStyle(2, true); }},
    {Cmd::Skin2003, u"Office2003", {}, Menu::Skins, {}, {}, Check, true, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().setVisualStyle(0, true); }},
    {Cmd::BackgroundFromFile, u"来自文件(&F)", {}, Menu::Background, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.chooseBackground(); }, "insert-image"},
    {Cmd::BackgroundDelete, u"删除背景(&D)", {}, Menu::Background, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) {
         onWindow(m, [](DocumentWindow& w) { w.activeGrid()->setBackgroundImage(QImage()); });
     }, "edit-delete"},
    {Cmd::StatusBar, u"状态栏(&S)", {}, Menu::View, {}, {}, Check, true, {}, {},
     [](MainWindow& m, Cmd, bool on) { m.statusBar()->setVisible(on); }},
    {Cmd::ProjectIndex, u"工程索引(&I)", {}, Menu::View, Sep, Doc, Check, {}, u"工程索引", {},
     [](MainWindow& m, Cmd, bool on) { onWindow(m, [on](DocumentWindow& w) { w.setLeftPaneOpen(on); }); }, "projectindex"},
    {Cmd::ColumnSetup, u"列配置(&C)", {}, Menu::View, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::columnSetup(m); }, "insert-table"},
    {Cmd::StayOnTop, u"程序前端显示(&A)", {}, Menu::View, {}, {}, Check, {}, {}, {},
     [](MainWindow& m, Cmd, bool on) { m.shell().setStayOnTop(on); }, "window-keep-above"},
    {Cmd::Zoom, u"显示比例(&Z)", {}, Menu::View, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::zoom(m); }, "zoom-in"},
    {Cmd::Shortcuts, u"自定义快捷键(&K)", {}, Menu::View, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openShortcuts(); }, "configure-shortcuts"},

    {Cmd::BracketCalculator, u"支架计算(&Z)", {}, Menu::Tools, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openBracketCalculator(); }, "tool-measure"},
    {Cmd::DuctCalculator, u"通风管道计算(&P)", {}, Menu::Tools, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openDuctCalculator(); }, "accessories-calculator"},
    {Cmd::Handbook, u"安装预算手册(&Y)", {}, Menu::Tools, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openHandbook(); }, "bookmarks"},
    {Cmd::PipePainting, u"管道刷油保温计算(&S)", {}, Menu::Tools, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openPaintingTables(); }, "format-fill-color"},
    {Cmd::Keypad, u"模似小键盘(&K)", {}, Menu::Tools, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.calculators().openKeypad(); }, "input-keyboard"},
    {Cmd::Trace, u"引用追踪(&T)", {}, Menu::Tools, Sep, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openTrace(); }, "view-list-details"},
    {Cmd::Compare, u"工程对比(&B)", {}, Menu::Tools, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openCompare(); }, "view-split-left-right"},
    {Cmd::RestoreBackup, u"恢复备份(&H)", {}, Menu::Tools, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openBackups(); }, "view-history"},

    {Cmd::QuotaMaintenance, u"定额库维护(&D)", {}, Menu::Data, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().maintainQuotaLibraries(); }, "database-index"},
    {Cmd::ImportQuotaBook, u"导入定额库(&I)", {}, Menu::Data, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().importQuotaBook(); }, "insert-table"},
    {Cmd::CommonItems, u"常用项维护(&S)", {}, Menu::Data, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().maintainCommonItems(); }, "view-list-icons"},
    {Cmd::MaterialLibrary, u"主材库维护(&Z)", {}, Menu::Data, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openMaterialLibrary(); }, "view-catalog"},
    {Cmd::Options, u"选项(&O)", {}, Menu::Data, Sep, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openOptions(); }, "configure"},

    {Cmd::TileHorizontally, u"水平平铺(&H)", {}, Menu::Window, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tileWindows(false); }, "view-split-top-bottom"},
    {Cmd::TileVertically, u"垂直平铺(&V)", {}, Menu::Window, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tileWindows(true); }, "view-split-left-right"},
    {Cmd::Cascade, u"窗口层叠(&C)", {}, Menu::Window, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.cascadeWindows(); }, "window-duplicate"},
    {Cmd::ArrangeIcons, u"重排窗口(&A)", {}, Menu::Window, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.arrangeIcons(); }, "view-sort-ascending"},
    {Cmd::FreezePanes, u"冻结窗口(&F)", {}, Menu::Window, Sep, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.toggleFreeze(); }, "object-locked"},

    {Cmd::Help, u"帮助(&H)", {}, Menu::Help, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.showHelp(); }, "help-contents"},
    {Cmd::UpdateLog, u"更新日志(&L)", {}, Menu::Help, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openUpdateLog(); }, "view-history"},
    {Cmd::Consultation, u"QQ咨询(&Q)", {}, Menu::Help, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openConsultation(); }, "im-user"},
    {Cmd::Tutorial, u"在线教程(&J)", {}, Menu::Help, {}, {}, {}, {}, {}, {}, doNothing, "help-hint"},
    {Cmd::HomePage, u"软件主页(&W)", {}, Menu::Help, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openHomePage(); }, "go-home"},
    {Cmd::Upgrade, u"在线升级(&U)", {}, Menu::Help, {}, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.shell().openDownloadPage(); }, "update-none"},
    {Cmd::About, u"关于(&A)", {}, Menu::Help, Sep, {}, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.showAbout(); }, "help-about"},

    {Cmd::InsertSubRow, u"添加SUB汇总", Qt::Key_F1, Menu::Keyboard, {}, {}, {}, {}, {},
     u"添加工程量汇总(&S) ", edit, "sub"},
    {Cmd::InsertSujRow, u"添加SUJ汇总", Qt::Key_F2, Menu::Keyboard, {}, {}, {}, {}, {}, {}, edit, "suj"},
    {Cmd::InsertBrackets, u"输入一对（）号，光标定位中间", Qt::Key_F5, Menu::Keyboard, {}, {}, {},
     {}, {}, {}, edit},
    {Cmd::WrapParentheses, u"编辑状态，将选中文本用（）括起来", Qt::Key_F6, Menu::Keyboard, {}, {},
     {}, {}, {}, {}, edit},
    {Cmd::WrapSquareBrackets, u"编辑状态，将选中文本用[ ]括起来", Qt::Key_F7, Menu::Keyboard, {},
     {}, {}, {}, {}, {}, edit},
    {Cmd::WrapBraces, u"编辑状态，将选中文本用{ }括起来", Qt::Key_F8, Menu::Keyboard, {}, {}, {},
     {}, {}, {}, edit},

    {Cmd::InsertCopiedRows, u"插入复制项(&I)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().insertCopiedRows(); }, "edit-paste"},
    {Cmd::EditComment, u"插入批注(&M)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.editComment(); }); }, "edit-comment"},
    {Cmd::AddCommonItem, u"添加为常用项(&Y)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().addCommonItems(); }, "list-add"},
    {Cmd::CellFormat, u"设置单元格格式(&F)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::cellFormat(m); }, "format-border-style"},
    {Cmd::AddAroundFormula, u"公式前后添加算式(&B)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) {
         onWindow(m, [](DocumentWindow& w) {
             const CellRange r = w.document().detail.selectionRect();
             FormulaAffixesDialog::run(w.detailHistory(), r.top, r.bottom, &w);
         });
     }, "text-wrap"},
    {Cmd::RowHeight, u"设置行高(&H)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::rowHeight(m); }},
    {Cmd::ColumnCaption, u"设置列标题(&L)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::columnCaption(m); }, "edit-rename"},
    {Cmd::DeleteBlankRows, u"删除空白行(&K)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.deleteBlankRows(); }); }, "edit-table-delete-row"},
    {Cmd::FindQuota, u"查找定额(&F)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().findQuota(); }, "edit-find"},
    {Cmd::ImportExcel, u"导入Excel(&E)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::importExcel(m); }, "insert-table"},
    {Cmd::ProjectItems, u"项目明细表(&L)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().openProjectItems(); }, "view-list-details"},
    {Cmd::ExtractSubTables, u"提取SUB汇总项(&T)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { onWindow(m, [](DocumentWindow& w) { w.extractSubTables(); }); }, "sub"},
    {Cmd::SortSummary, u"排序(&S)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().sortSummary(); }, "view-sort-ascending"},
    {Cmd::BatchRename, u"批量修改名称(&R)", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { m.tools().batchRename(); }, "edit-rename"},
    {Cmd::PrintReverseLookup, u"打印反查出的明细表", {}, Menu::None, {}, Doc, {}, {}, {}, {},
     [](MainWindow& m, Cmd, bool) { outputcommands::printReverseLookup(m); }},
};

// Builds the command list once, in the order of `Rows`. That order is the menu order, so the
// result must not be sorted.
QList<CommandInfo> buildTable() {
    QList<CommandInfo> table;
    for (const Row& r : Rows) {
        CommandInfo c;
        c.id = r.id;
        // Only the caption is always converted; the optional texts below are converted only when
        // present.
        c.caption = t(r.caption);
        c.key = r.key;
        c.menu = r.menu;
        c.separatorBefore = r.separatorBefore;
        c.documentGroup = r.documentGroup;
        c.checkable = r.checkable;
        c.checkedAtStart = r.checked;
        // A missing button text leaves it empty, so createActions keeps Qt's default icon text,
        // which is derived from the caption.
        if (r.buttonText)
            c.buttonText = t(r.buttonText);
        if (r.contextCaption)
            c.contextCaption = t(r.contextCaption);
        c.handler = r.handler;
        // Builds a resource path from the icon name: "document-new" gives
        // ":/icons/document-new.svg". Rows without an icon get no path, and createActions then
        // sets no icon.
        if (r.icon)
            c.icon = QLatin1String(":/icons/%1.svg").arg(QLatin1String(r.icon));
        // Appended in table order; `commandInfo`'s index refers to these positions.
        table.append(c);
    }
    return table;
}

} // namespace

// A function-local static, so the table is built on first use and, under C++ rules, only once even
// when the first calls come from several threads. The returned reference stays valid for the rest
// of the program.
const QList<CommandInfo>& commandTable() {
    static const QList<CommandInfo> table = buildTable();
    return table;
}

// Finds a command's entry without scanning the table on every call.
const CommandInfo& commandInfo(Cmd id) {
    // The id-to-position hash is built on the first call. Were an id listed twice, QHash::insert
    // would keep the later row.
    static const QHash<Cmd, qsizetype> index = [] {
        QHash<Cmd, qsizetype> h;
        for (qsizetype i = 0; i < commandTable().size(); ++i)
            h.insert(commandTable()[i].id, i);
        return h;
    }();
    // An id that is not in the table falls back to position 0, the first row (Cmd::New), instead
    // of failing.
    return commandTable()[index.value(id, 0)];
}

// The commands of the common toolbar, left to right; each `{}` entry stands between two groups of
// commands.
const CommandLayout& commonToolbar() {
    // Built once on first call, like the command table.
    static const CommandLayout layout = {
        Cmd::New,         Cmd::Open,        Cmd::Save,     {},        Cmd::PrintPreview,
        Cmd::Print,       {},               Cmd::Cut,      Cmd::Copy, Cmd::Paste,
        {},               Cmd::Undo,        Cmd::Redo,     {},        Cmd::AddRow,
        Cmd::InsertRow,   Cmd::DeleteRow,   {},            Cmd::Recalculate,
        Cmd::AutoSummary, Cmd::Overview,    Cmd::Notes,    Cmd::ProjectIndex,
        {},               Cmd::Exit,
    };
    return layout;
}

// The context menus of the two pages, top to bottom, with `{}` between groups as on the toolbar.
const CommandLayout& contextMenu(Page page) {
    static const CommandLayout detail = {
        Cmd::Cut,           Cmd::Copy,             Cmd::Paste,         {},
        Cmd::InsertRow,     Cmd::AddRow,           Cmd::DeleteRow,     {},
        Cmd::InsertCopiedRows, Cmd::EditComment,   {},                 Cmd::AddCommonItem,
        Cmd::CellFormat,    Cmd::InsertSubRow,     {},                 Cmd::AddAroundFormula,
        Cmd::RowHeight,     Cmd::ColumnCaption,    Cmd::Clear,         {},
        Cmd::DeleteBlankRows, Cmd::FindQuota,      Cmd::ImportExcel,   {},
        Cmd::ProjectItems,  Cmd::ExtractSubTables, Cmd::AutoSummary,
    };
    // The summary page's menu is shorter. It leaves out the detail rows' comment, formula and
    // extraction commands and adds sorting and batch renaming.
    static const CommandLayout summary = {
        Cmd::Cut,        Cmd::Copy,      Cmd::Paste,     {},          Cmd::InsertRow,
        Cmd::AddRow,     Cmd::DeleteRow, {},             Cmd::CellFormat, Cmd::RowHeight,
        Cmd::Clear,      {},             Cmd::SortSummary, Cmd::FindQuota, Cmd::AutoSummary,
        {},              Cmd::BatchRename,
    };
    // Only Page::Summary gets the summary menu; any other page gets the detail menu.
    return page == Page::Summary ? summary : detail;
}

// Makes one action per table entry, keyed by command id. Each action has `owner` as its QObject
// parent, so Qt deletes it together with the owner.
QHash<Cmd, QAction*> createActions(QObject* owner) {
    QHash<Cmd, QAction*> actions;
    for (const CommandInfo& info : commandTable()) {
        auto* a = new QAction(info.caption, owner);
        // The caption, mnemonic marker included, also becomes the object name.
        a->setObjectName(info.caption);
        a->setShortcut(info.key);
        // The main window's keys; CommandKeyScope also keeps them out of the
        // tool windows, which Qt's window scope lets them reach.
        a->setShortcutContext(Qt::WindowShortcut);
        // Only rows marked `Check` become checkable, and only those with `checked` set start
        // checked, such as the Auto decimals entry, the three toolbars, the Office2003 skin and
        // the status bar.
        a->setCheckable(info.checkable);
        a->setChecked(info.checkedAtStart);
        // Whether the command is enabled at start comes from CommandInfo::available. The comment
        // above `Rows` ties this to rows without a handler, which show disabled.
        a->setEnabled(info.available());
        // Left unset when empty, so that Qt keeps deriving the icon text from the caption.
        if (!info.buttonText.isEmpty())
            a->setIconText(info.buttonText);
        // Resource path built in buildTable; an icon name with no matching resource gives an empty
        // QIcon.
        if (!info.icon.isEmpty())
            a->setIcon(QIcon(info.icon));
        actions.insert(info.id, a);
    }
    return actions;
}

} // namespace quantor

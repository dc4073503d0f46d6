#include "gui/app/commands.h"

#include <QAction>

namespace quantor {

namespace {

QString t(const char16_t* s) { return QString::fromUtf16(s); }

CommandInfo c(Cmd id, const char16_t* caption, QKeySequence key = {}, bool group = false,
              bool available = true, bool checkable = false) {
    return {id, t(caption), key, group, available, checkable};
}

// Entries whose feature is built by a later part of the work are present and
// disabled (available = false), so that no entry pretends to work.
QList<CommandInfo> buildTable() {
    constexpr bool G = true;  // in the document command group
    constexpr bool Later = false;
    return {
        c(Cmd::New, u"新建(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)),
        c(Cmd::Open, u"打开(&O)", QKeySequence(Qt::CTRL | Qt::Key_O)),
        c(Cmd::Close, u"关闭(&C)", {}, G),
        c(Cmd::Save, u"保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), G),
        c(Cmd::SaveAs, u"另存为(&A)...", {}, G),
        c(Cmd::ExportExcel, u"导出到Excel(&E)", {}, G, Later),
        c(Cmd::PageSetup, u"页面设置(&S)", {}, false, Later),
        c(Cmd::PrintPreview, u"打印预览(&V)", {}, G, Later),
        c(Cmd::Print, u"打印(&P)", QKeySequence(Qt::CTRL | Qt::Key_P), G, Later),
        c(Cmd::Exit, u"退出(&X)"),

        c(Cmd::Undo, u"撤消(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), G),
        c(Cmd::Redo, u"重做(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y), G),
        c(Cmd::Cut, u"剪切(&X)", QKeySequence(Qt::CTRL | Qt::Key_X), G),
        c(Cmd::Copy, u"复制(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), G),
        c(Cmd::Paste, u"粘贴(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), G),
        c(Cmd::AddRow, u"添加行(&A)", QKeySequence(Qt::CTRL | Qt::Key_J), G),
        c(Cmd::InsertRow, u"插入行(&I)", QKeySequence(Qt::CTRL | Qt::Key_I), G),
        c(Cmd::DeleteRow, u"删除行(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), G),
        c(Cmd::AddManyRows, u"新增多行(&M)", {}, G),
        c(Cmd::CopyPasteRows, u"复制并粘贴行(&O)", QKeySequence(Qt::Key_F10), G),
        c(Cmd::Clear, u"清除(&A)", {}, G),
        c(Cmd::Edit, u"编辑(&E)", {}, G),
        c(Cmd::Symbols, u"符号(&S)", {}, G, Later),
        c(Cmd::Find, u"查找(&F)", QKeySequence(Qt::CTRL | Qt::Key_F), G),
        c(Cmd::Replace, u"替换(&E)", {}, G),
        c(Cmd::DecimalsAuto, u"自动(&A)", {}, G, true, true),
        c(Cmd::Decimals1, u"1位", {}, G, true, true),
        c(Cmd::Decimals2, u"2位", {}, G, true, true),
        c(Cmd::Decimals3, u"3位", {}, G, true, true),
        c(Cmd::Decimals4, u"4位", {}, G, true, true),
        c(Cmd::Decimals5, u"5位", {}, G, true, true),
        c(Cmd::Recalculate, u"刷新重算(&R)", QKeySequence(Qt::Key_F9), G),
        c(Cmd::DataFilter, u"数据筛选(&I)", {}, G, Later),
        c(Cmd::AutoSummary, u"自动汇总(&S)", {}, G),
        c(Cmd::Notes, u"编制说明(&M)", {}, G, Later),
        c(Cmd::Overview, u"工程概况(&I)", {}, G),

        c(Cmd::ToolbarCommon, u"常用", {}, false, true, true),
        c(Cmd::ToolbarFormat, u"格式", {}, false, true, true),
        c(Cmd::ToolbarSymbols, u"符号", {}, false, true, true),
        c(Cmd::SkinStandard, u"标准", {}, false, Later, true),
        c(Cmd::SkinXP, u"OfficeXP", {}, false, Later, true),
        c(Cmd::Skin2003, u"Office2003", {}, false, Later, true),
        c(Cmd::BackgroundFromFile, u"来自文件(&F)", {}, G),
        c(Cmd::BackgroundDelete, u"删除背景(&D)", {}, G),
        c(Cmd::StatusBar, u"状态栏(&S)", {}, false, true, true),
        c(Cmd::ProjectIndex, u"工程索引(&I)", {}, G, true, true),
        c(Cmd::ColumnSetup, u"列配置(&C)", {}, G, Later),
        c(Cmd::StayOnTop, u"程序前端显示(&A)", {}, false, true, true),
        c(Cmd::Zoom, u"显示比例(&Z)", {}, G, Later),
        c(Cmd::Shortcuts, u"自定义快捷键(&K)", {}, false, Later),

        c(Cmd::BracketCalculator, u"支架计算(&Z)", {}, false, Later),
        c(Cmd::DuctCalculator, u"通风管道计算(&P)", {}, false, Later),
        c(Cmd::Handbook, u"安装预算手册(&Y)", {}, false, Later),
        c(Cmd::PipePainting, u"管道刷油保温计算(&S)", {}, G, Later),
        c(Cmd::Keypad, u"模似小键盘(&K)", {}, false, Later),

        c(Cmd::QuotaMaintenance, u"定额库维护(&D)", {}, false, Later),
        c(Cmd::CommonItems, u"常用项维护(&S)", {}, false, Later),
        c(Cmd::MaterialLibrary, u"主材库维护(&Z)", {}, false, Later),
        c(Cmd::Options, u"选项(&O)", {}, false, Later),

        c(Cmd::TileHorizontally, u"水平平铺(&H)", {}, G),
        c(Cmd::TileVertically, u"垂直平铺(&V)", {}, G),
        c(Cmd::Cascade, u"窗口层叠(&C)", {}, G),
        c(Cmd::ArrangeIcons, u"重排窗口(&A)", {}, G),
        c(Cmd::FreezePanes, u"冻结窗口(&F)", {}, G),

        c(Cmd::Help, u"帮助(&H)"),
        c(Cmd::UpdateLog, u"更新日志(&L)", {}, false, Later),
        c(Cmd::Consultation, u"QQ咨询(&Q)", {}, false, Later),
        c(Cmd::Tutorial, u"在线教程(&J)"),
        c(Cmd::HomePage, u"软件主页(&W)", {}, false, Later),
        c(Cmd::Upgrade, u"在线升级(&U)", {}, false, Later),
        c(Cmd::About, u"关于(&A)"),

        c(Cmd::InsertSubRow, u"添加SUB汇总", QKeySequence(Qt::Key_F1)),
        c(Cmd::InsertSujRow, u"添加SUJ汇总", QKeySequence(Qt::Key_F2)),
        c(Cmd::InsertBrackets, u"输入一对（）号，光标定位中间", QKeySequence(Qt::Key_F5)),
        c(Cmd::WrapParentheses, u"编辑状态，将选中文本用（）括起来", QKeySequence(Qt::Key_F6)),
        c(Cmd::WrapSquareBrackets, u"编辑状态，将选中文本用[ ]括起来", QKeySequence(Qt::Key_F7)),
        c(Cmd::WrapBraces, u"编辑状态，将选中文本用{ }括起来", QKeySequence(Qt::Key_F8)),
    };
}

} // namespace

const QList<CommandInfo>& commandTable() {
    static const QList<CommandInfo> table = buildTable();
    return table;
}

const CommandInfo& commandInfo(Cmd id) {
    for (const CommandInfo& info : commandTable())
        if (info.id == id)
            return info;
    return commandTable().front();
}

QHash<Cmd, QAction*> createActions(QObject* owner) {
    QHash<Cmd, QAction*> actions;
    for (const CommandInfo& info : commandTable()) {
        auto* a = new QAction(info.caption, owner);
        a->setObjectName(info.caption);
        if (!info.key.isEmpty()) {
            a->setShortcut(info.key);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        a->setCheckable(info.checkable);
        a->setEnabled(info.available);
        actions.insert(info.id, a);
    }
    return actions;
}

} // namespace quantor

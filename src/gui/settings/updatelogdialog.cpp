/*
 * Shows the program's change history as read-only text and prints it. The constructor fills the
 * editor from history(); the print button opens a print dialog and, when accepted, hands the
 * editor's lines to printLines, which places them on pages of the chosen printer.
 */
#include "gui/settings/updatelogdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantor {

UpdateLogDialog::UpdateLogDialog(QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(history(), this)) {
    setWindowTitle(QStringLiteral("更新日志"));
    m_text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("打印(&P)"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("print"));
    buttons->addButton(QStringLiteral("关闭(&C)"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    connect(print, &QPushButton::clicked, this, &UpdateLogDialog::print);
    // The close button has the reject role, so it and Escape both close the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("此处集中对每次软件更新说明。"), this));
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(520, 420);
}

QString UpdateLogDialog::history() {
    return QStringLiteral(
        "V2.96\n"
        "  1. 选项对话框：常规、颜色、打印三页设置，确定后立即生效或下次启动生效。\n"
        "  2. 自定义系统快捷键：十个常用命令的快捷键可以修改，重复的按键会给出提示。\n"
        "  3. 界面风格：标准、OfficeXP、Office2003 三种外观，菜单与工具栏随之改变。\n"
        "  4. 启动后检测新版本，发现新版本时在右下角提示。\n"
        "  5. .AZD 工程文件与本程序关联，双击即可打开。\n"
        "V2.95\n"
        "  1. 工程量汇总表可反查明细。\n"
        "  2. Excel 导入导出。\n");
}

int UpdateLogDialog::printLines(const QStringList& lines, QPagedPaintDevice& device) {
    QPainter p(&device);
    // A painter that could not begin on the device prints nothing and reports 0 pages.
    if (!p.isActive())
        return 0;
    const QFontMetrics fm(p.font(), &device);
    const int step = fm.lineSpacing();
    // Margins follow the device's resolution: a third of an inch at left and a quarter inch at top
    // and bottom, so at 300 dpi the left margin is 100 dots and the top 75.
    const int left = device.logicalDpiX() / 3;
    const int top = device.logicalDpiY() / 4;
    const int bottom = device.height() - top;
    // The first page is counted before any line, so an empty list still answers 1.
    int pages = 1;
    int y = top;
    for (const QString& line : lines) {
        if (y + step > bottom) {
            device.newPage();
            ++pages;
            y = top;
        }
        // drawText takes a baseline, so the ascent is added to the line's top.
        p.drawText(left, y + fm.ascent(), line);
        y += step;
    }
    return pages;
}

void UpdateLogDialog::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    // toPlainText separates paragraphs with '\n', so each paragraph becomes one printed line,
    // never wrapped.
    if (dialog.exec() == QDialog::Accepted)
        printLines(m_text->toPlainText().split(u'\n'), printer);
}

} // namespace quantor

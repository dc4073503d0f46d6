/*
 * A single modeless window that edits the code, name and unit of one summary line and passes them
 * to the detail rows behind it. The file-scope pointer current tracks the live window. open()
 * either builds the window, which registers itself in its constructor, or restores the existing
 * one, and then points it at the document and shows it. setDocument loads the summary's current
 * line through showLine, and update hands the edited texts to renameBehindSummaryLine.
 */
#include "gui/editing/batchrenamewindow.h"

#include "engine/app/messages.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/editing/batchrename.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace quantor {

namespace {
// A QPointer, so it turns null when the window deletes itself on close, and the next open() builds
// a new one.
QPointer<BatchRenameWindow> current;
}

BatchRenameWindow* BatchRenameWindow::instance() {
    return current.data();
}

BatchRenameWindow* BatchRenameWindow::open(Document& doc, SheetHistory& detailHistory,
                                           Messages& messages, QWidget* parent) {
    // Not assigned here: the constructor stores the new window in current, which the lines below
    // use.
    if (!current)
        new BatchRenameWindow(messages, parent);
    else
        current->setWindowState(current->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    current->setDocument(&doc, &detailHistory);
    current->show();
    current->raise();
    return current;
}

BatchRenameWindow::BatchRenameWindow(Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages),
      m_code(new QLineEdit(this)), m_name(new QLineEdit(this)), m_unit(new QLineEdit(this)) {
    current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("批量修改"));
    auto* ok = new QPushButton(QStringLiteral("更新明细表(&O)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &BatchRenameWindow::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("定额编号："), this), 0, 0);
    layout->addWidget(m_code, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("项目名称："), this), 1, 0);
    layout->addWidget(m_name, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("计量单位："), this), 2, 0);
    layout->addWidget(m_unit, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("在此窗口中更改，将自动更新工程量明细表中的名称。"), this),
                      3, 0, 1, 3);
    layout->addWidget(ok, 4, 1);
    layout->addWidget(cancel, 4, 2);
}

BatchRenameWindow::~BatchRenameWindow() = default;

void BatchRenameWindow::setDocument(Document* doc, SheetHistory* detailHistory) {
    m_doc = doc;
    m_history = detailHistory;
    // A null document passes line -1, which empties the boxes.
    showLine(doc ? doc->summary.currentRow() : -1);
}

void BatchRenameWindow::showLine(int line) {
    m_line = line;
    // A line outside the summary, such as -1, shows empty boxes, but m_line still keeps it and
    // update passes it on unchanged.
    const bool inside = m_doc && line >= 0 && line < m_doc->summary.rowCount();
    const auto text = [&](int col) { return inside ? m_doc->summary.text(col, line) : QString(); };
    m_code->setText(text(summarycol::Code));
    m_name->setText(text(summarycol::Name));
    m_unit->setText(text(summarycol::Unit));
}

bool BatchRenameWindow::update() {
    // Once the document or history has been taken away, nothing is written and the result is
    // false.
    if (!m_doc || !m_history)
        return false;
    if (!renameBehindSummaryLine(*m_doc, *m_history, m_line, m_code->text(), m_name->text(),
                                 m_unit->text()))
        return false;
    // Shown only when the rename reported that it wrote something.
    m_messages.information(QStringLiteral("更新“工程量明细表”成功！"));
    return true;
}

} // namespace quantor

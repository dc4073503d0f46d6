/*
 * A dock panel that rebuilds a two-group tree each time refresh runs: the rows the current row
 * reads, and the rows that read it. setDocumentWindow swaps the panel's connections to the window,
 * so cursor moves and page switches call refresh; the check box and the refresh button call it
 * too. On the summary page the rows come from the row numbers stored in the line's note. On the
 * detail page they come from traceRow over the calculator's current dependencies. Each row item
 * keeps its detail row number under RowRole, which listedRows and jumpTo read back.
 */
#include "gui/document/tracepanel.h"

#include "engine/calc/calctexts.h"
#include "engine/calc/trace.h"
#include "engine/document/columns.h"
#include "gui/document/documentwindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Holds the detail row number on column 0 of each row item, apart from its display text.
constexpr int RowRole = Qt::UserRole;

QStringList rowNumbers(const std::vector<int>& rows) {
    QStringList n;
    for (int r : rows)
        n.append(QString::number(r));
    return n;
}

void addRow(QTreeWidgetItem* group, const TracedRow& t) {
    // The values follow the order of the header labels set in the constructor.
    auto* item = new QTreeWidgetItem(group, {QString::number(t.row), t.code, t.name, t.value,
                                             t.variable, QString::number(t.depth)});
    item->setData(0, RowRole, t.row);
}

} // namespace

TracePanel::TracePanel(QWidget* parent) : QDockWidget(QStringLiteral("引用追踪"), parent) {
    setObjectName(QStringLiteral("引用追踪"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    m_title = new QLabel(body);
    top->addWidget(m_title, 1);
    m_transitive = new QCheckBox(QStringLiteral("逐级追踪"), body);
    // Toggling tracing rebuilds the tree at once, with or without the indirect rows.
    connect(m_transitive, &QCheckBox::toggled, this, &TracePanel::refresh);
    top->addWidget(m_transitive);
    auto* again = new QPushButton(QStringLiteral("刷新"), body);
    connect(again, &QPushButton::clicked, this, &TracePanel::refresh);
    top->addWidget(again);
    layout->addLayout(top);
    m_tree = new QTreeWidget(body);
    m_tree->setHeaderLabels({QStringLiteral("行"), QStringLiteral("定额编号"), QStringLiteral("项目名称"),
                             QStringLiteral("值"), QStringLiteral("变量"), QStringLiteral("层")});
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { jumpTo(item); });
    layout->addWidget(m_tree, 1);
    m_cycle = new QLabel(body);
    m_cycle->setWordWrap(true);
    layout->addWidget(m_cycle);
    setWidget(body);
}

void TracePanel::setDocumentWindow(DocumentWindow* window) {
    // For the same window the connections stay as they are and no refresh happens.
    if (window == m_window)
        return;
    // Only the connections this panel made are dropped, so other links between the window and the
    // panel stay in place.
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_window = window;
    if (window) {
        m_connections.append(connect(window, &DocumentWindow::activeSheetCellChanged, this,
                                     &TracePanel::refresh));
        m_connections.append(connect(window, &DocumentWindow::pageChanged, this, &TracePanel::refresh));
    }
    // Runs for a null window too, which leaves the tree empty.
    refresh();
}

void TracePanel::refresh() {
    m_tree->clear();
    m_title->clear();
    m_cycle->clear();
    // With no window the two groups are not created; listedRows notices this from the count of
    // top-level items.
    if (!m_window)
        return;
    Document& doc = m_window->document();
    // Created in this order, so the reads group is top-level item 0 and the readers group item 1,
    // as listedRows expects.
    auto* reads = new QTreeWidgetItem(m_tree, {QStringLiteral("读取")});
    auto* readers = new QTreeWidgetItem(m_tree, {QStringLiteral("被读取")});
    if (m_window->currentPage() == Page::Summary) {
        // A summary line reads the detail rows behind it.
        const int line = doc.summary.currentRow();
        m_title->setText(QStringLiteral("汇总第 %1 行").arg(line));
        // The note holds row numbers separated by carriage returns: "3\r7\r" lists rows 3 and 7,
        // and the empty tail is skipped. Non-numbers, row 0 and rows past the detail sheet's end
        // are dropped.
        for (const QString& entry : doc.summary.note(summarycol::Number, line).split(u'\r', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int row = entry.toInt(&ok);
            if (ok && row > 0 && row < doc.detail.rowCount())
                addRow(reads, tracedRow(doc.detail, row, 1));
        }
    } else {
        const int row = doc.detail.currentRow();
        // The check box decides whether rows reached through other rows are traced too.
        const RowTrace t = traceRow(m_window->calc().currentDependencies(), doc.detail, row,
                                    m_transitive->isChecked());
        m_title->setText(QStringLiteral("第 %1 行 %2").arg(row).arg(t.self.name));
        for (const TracedRow& r : t.reads)
            addRow(reads, r);
        for (const TracedRow& r : t.readers)
            addRow(readers, r);
        QStringList lines;
        if (!t.cycle.empty())
            lines.append(QStringLiteral("本行在循环引用中：第 %1 行").arg(rowNumbers(t.cycle).join(u'、')));
        // The document's cyclic rows are listed even when the current row is in no cycle.
        if (!m_window->calc().cyclicRows().empty())
            lines.append(calctext::cyclicRows(m_window->calc().cyclicRows()));
        m_cycle->setText(lines.join(u'\n'));
    }
    // The counts are written after the groups are filled; for example, three reads give a header
    // ending in "(3)".
    reads->setText(0, QStringLiteral("读取 (%1)").arg(reads->childCount()));
    readers->setText(0, QStringLiteral("被读取 (%1)").arg(readers->childCount()));
    m_tree->expandAll();
}

QList<int> TracePanel::listedRows(bool reads) const {
    QList<int> rows;
    // Fewer than two top-level items means refresh returned before building the groups.
    if (m_tree->topLevelItemCount() < 2)
        return rows;
    const QTreeWidgetItem* group = m_tree->topLevelItem(reads ? 0 : 1);
    for (int i = 0; i < group->childCount(); ++i)
        rows.append(group->child(i)->data(0, RowRole).toInt());
    return rows;
}

void TracePanel::jumpTo(QTreeWidgetItem* item) {
    const int row = item->data(0, RowRole).toInt();
    // Group header items carry no RowRole data, so toInt gives 0 and a double click on them does
    // nothing.
    if (!m_window || row < 1)
        return;
    // After the click is done with: the move refreshes the tree, which
    // deletes the item clicked.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            // The window or its detail rows may have changed before the queued call runs, so the
            // row is checked again here.
            if (!m_window || row >= m_window->document().detail.rowCount())
                return;
            // The page is switched first, so the detail grid is the one on show when the cursor
            // moves to the row.
            m_window->setCurrentPage(Page::Detail);
            m_window->detailGrid()->setCurrentCell(detailcol::Name, row);
            m_window->detailGrid()->setFocus();
        },
        Qt::QueuedConnection);
}

} // namespace quantor

/*
 * Builds the 工程对比 window. It loads another take-off file into a Document it owns and diffs that
 * document's detail sheet (before) against the attached window's detail sheet (after). compareWith
 * replaces the other document, refresh recomputes m_diff, and fill only redraws the two tables and
 * the summary label from m_diff and the 只显示变化 box, so toggling the box never diffs again. print
 * and exportWorkbook reuse the stored diff. Every action returns early unless both a document
 * window and a loaded other document are present.
 */
#include "gui/document/comparewindow.h"

#include "engine/app/messages.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/output/excel/comparisonworkbook.h"
#include "engine/output/excel/excelexport.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"
#include "gui/app/dialogs.h"
#include "gui/document/documentwindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Shared setup for both tables: read-only, whole-row selection, no row header, and the last column
// stretched.
QTableWidget* table(const QStringList& captions, QWidget* parent) {
    auto* t = new QTableWidget(0, int(captions.size()), parent);
    t->setHorizontalHeaderLabels(captions);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Every cell of the row carries detailRow in UserRole, so a double click on any column finds the
// row. The default 0 means there is no detail row to go to.
void appendRow(QTableWidget* t, const QStringList& texts, int detailRow = 0) {
    const int at = t->rowCount();
    t->insertRow(at);
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setData(Qt::UserRole, detailRow);
        t->setItem(at, c, item);
    }
}

// Quantities are formatted with the summary number pattern.
QString number(long double v) { return formatNumber(v, SummaryPattern); }

} // namespace

CompareWindow::CompareWindow(Messages& messages, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_dialogs(dialogs) {
    setWindowTitle(QStringLiteral("工程对比"));
    setObjectName(QStringLiteral("工程对比"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("选择工程…"), this);
    choose->setObjectName(QStringLiteral("choose"));
    connect(choose, &QPushButton::clicked, this, &CompareWindow::chooseOther);
    top->addWidget(choose);
    m_changesOnly = new QCheckBox(QStringLiteral("只显示变化"), this);
    // Starts checked, so items without a change are hidden at first.
    m_changesOnly->setChecked(true);
    // Toggling only re-filters the stored diff through fill; it does not compare again.
    connect(m_changesOnly, &QCheckBox::toggled, this, &CompareWindow::fill);
    top->addWidget(m_changesOnly);
    top->addStretch();
    auto* exportButton = new QPushButton(QStringLiteral("导出Excel…"), this);
    exportButton->setObjectName(QStringLiteral("export"));
    connect(exportButton, &QPushButton::clicked, this, &CompareWindow::exportWorkbook);
    top->addWidget(exportButton);
    auto* printButton = new QPushButton(QStringLiteral("打印预览…"), this);
    printButton->setObjectName(QStringLiteral("print"));
    connect(printButton, &QPushButton::clicked, this, &CompareWindow::print);
    top->addWidget(printButton);
    layout->addLayout(top);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_items = table({QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("单位"),
                     QStringLiteral("原工程量"), QStringLiteral("现工程量"), QStringLiteral("差值")},
                    split);
    m_rows = table({QStringLiteral("变化"), QStringLiteral("原行号"), QStringLiteral("现行号"),
                    QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("内容")},
                   split);
    connect(m_rows, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        const int row = item->data(Qt::UserRole).toInt();
        // Rows with no row in the current document carry 0, and the null check also covers a
        // document window that has been deleted. Either case is ignored.
        if (!m_window || row < 1)
            return;
        m_window->setCurrentPage(Page::Detail);
        m_window->detailGrid()->setCurrentCell(detailcol::Name, row);
    });
    layout->addWidget(split, 1);
    resize(820, 560);
}

CompareWindow::~CompareWindow() = default;

// With no window, the other document, its diff and the tables are all dropped. With a window, the
// other document already chosen is kept and compared against the new window's document.
void CompareWindow::setDocumentWindow(DocumentWindow* window) {
    m_window = window;
    if (!window) {
        m_other.reset();
        m_diff = {};
        fill();
        return;
    }
    refresh();
}

bool CompareWindow::compareWith(const QString& path) {
    // The file is loaded into a new Document first. m_other and m_otherPath change only when
    // loading succeeds, so a failed read leaves the previous comparison on screen.
    auto other = std::make_unique<Document>();
    const LoadResult r = DocumentFile::load(*other, path);
    if (!r.ok()) {
        // Uses the loader's own open-error text when there is one, and otherwise the generic
        // failure message for the result code.
        m_messages.warning(r.openError.isEmpty()
                               ? loadFailureMessage(r.code, LoadCaller::OpenCommand)
                               : r.openError);
        return false;
    }
    m_other = std::move(other);
    m_otherPath = path;
    refresh();
    return true;
}

void CompareWindow::chooseOther() {
    if (!m_window)
        return;
    // The dialog starts in the folder of the document being compared.
    const QString path =
        m_dialogs.openFile(this, QStringLiteral("选择对比的工程"),
                           QFileInfo(m_window->caption()).absolutePath(),
                           QStringLiteral("工程文件 (*.AZD *.azd)"));
    if (!path.isEmpty())
        compareWith(path);
}

void CompareWindow::refresh() {
    // Uses an empty diff when either side is missing, so fill then shows nothing.
    m_diff = m_window && m_other ? diffTakeoffs(m_other->detail, m_window->document().detail)
                                 : TakeoffDiff{};
    fill();
}

void CompareWindow::fill() {
    m_items->setRowCount(0);
    m_rows->setRowCount(0);
    if (!m_window || !m_other) {
        // The hint appears only when a window is attached but no other project has been chosen
        // yet. With no window the label is emptied.
        m_summary->setText(m_window ? QStringLiteral("请选择要对比的工程。") : QString());
        return;
    }
    // Three lines: the other file's path, the current document's caption, and the one-line summary
    // of the diff.
    m_summary->setText(QStringLiteral("原：%1\n现：%2\n%3")
                           .arg(m_otherPath, m_window->caption(), diffSummaryLine(m_diff)));
    for (const ItemDifference& i : m_diff.items) {
        if (m_changesOnly->isChecked() && !i.changed())
            continue;
        // A quantity cell is left empty when the item is missing on that side. The difference is
        // always filled in.
        appendRow(m_items, {i.code, i.name, i.unit, i.inBefore ? number(i.before) : QString(),
                            i.inAfter ? number(i.after) : QString(), number(i.difference())});
    }
    // Row differences are listed in full; 只显示变化 filters only the item table.
    for (const RowDifference& r : m_diff.rows)
        appendRow(m_rows,
                  {rowChangeName(r.kind), r.rowBefore ? QString::number(r.rowBefore) : QString(),
                   r.rowAfter ? QString::number(r.rowAfter) : QString(), r.code, r.name,
                   rowChangeText(r)},
                  r.rowAfter);
}

void CompareWindow::print() {
    if (!m_window || !m_other)
        return;
    Sheet table;
    // The sheet follows the checkbox, as the item table does. For files "a.AZD" and "b.AZD" the
    // caption reads "工程对比：a → b".
    writeComparisonSheet(m_diff, m_changesOnly->isChecked(), table);
    emit printRequested(table, QStringLiteral("工程对比：%1 → %2")
                                   .arg(QFileInfo(m_otherPath).completeBaseName(),
                                        QFileInfo(m_window->caption()).completeBaseName()));
}

void CompareWindow::exportWorkbook() {
    if (!m_window || !m_other)
        return;
    const QFileInfo doc(m_window->caption());
    // The proposed name is "<base name>-工程对比.xlsx", next to the current document.
    const QString path = m_dialogs.saveFile(
        this, QStringLiteral("导出工程对比"),
        doc.absoluteDir().filePath(doc.completeBaseName() + QStringLiteral("-工程对比.xlsx")),
        QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    // The workbook gets the full file names with extensions, while print uses the base names.
    const ExcelResult r = ExcelExport::writeWorkbook(
        comparisonWorkbook(m_diff, QFileInfo(m_otherPath).fileName(), doc.fileName(),
                           m_changesOnly->isChecked()),
        path);
    if (!r.ok)
        m_messages.warning(r.message);
}

} // namespace quantor

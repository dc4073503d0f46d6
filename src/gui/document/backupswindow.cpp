/*
 * Lists the saved backup generations of the document in a document window and acts on the one
 * selected. setDocumentWindow stores the window and calls refresh. refresh reads every generation
 * from disk and diffs its detail sheet against the window's current detail sheet to fill a
 * three-column table. Table rows and m_generations stay index-aligned, and selected() relies on
 * that. The buttons go through selected() and hand the generation's path to the Program callbacks,
 * so this window never opens, compares or closes a document window by itself.
 */
#include "gui/document/backupswindow.h"

#include "engine/app/messages.h"
#include "engine/document/document.h"
#include "engine/document/takeoffdiff.h"
#include "engine/fileformat/documentfile.h"
#include "gui/app/dialogs.h"
#include "gui/document/documentwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Uses the Chinese locale with one decimal and traditional 1024-based units. For example, 1536
// bytes shows as 1.5 of the kilobyte unit.
QString sizeText(qint64 bytes) {
    return QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

BackupsWindow::BackupsWindow(Messages& messages, Dialogs& dialogs, Program program, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_dialogs(dialogs), m_program(std::move(program)) {
    setWindowTitle(QStringLiteral("恢复备份"));
    setObjectName(QStringLiteral("恢复备份"));
    auto* layout = new QVBoxLayout(this);
    // Starts with no rows. Only refresh adds them, one per generation.
    m_table = new QTableWidget(0, 3, this);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("保存时间"), QStringLiteral("大小"), QStringLiteral("与当前工程相比")});
    // The table is read-only, and only one whole row can be selected, so currentRow always names
    // exactly one generation.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* compare = new QPushButton(QStringLiteral("与当前对比"), this);
    compare->setObjectName(QStringLiteral("compare"));
    connect(compare, &QPushButton::clicked, this, &BackupsWindow::compareSelected);
    buttons->addWidget(compare);
    auto* open = new QPushButton(QStringLiteral("只读打开"), this);
    open->setObjectName(QStringLiteral("open"));
    // The window returned by openSelected is dropped when it is run from the button.
    connect(open, &QPushButton::clicked, this, [this] { openSelected(); });
    buttons->addWidget(open);
    auto* restore = new QPushButton(QStringLiteral("恢复为新文件…"), this);
    restore->setObjectName(QStringLiteral("restore"));
    connect(restore, &QPushButton::clicked, this, [this] { restoreSelected(); });
    buttons->addWidget(restore);
    layout->addLayout(buttons);
    resize(620, 400);
}

// m_window is a QPointer. If the document window is deleted later, refresh and the buttons see
// null and do nothing.
void BackupsWindow::setDocumentWindow(DocumentWindow* window) {
    m_window = window;
    refresh();
}

void BackupsWindow::refresh() {
    // The table and the list are cleared first, so a null window leaves an empty table rather than
    // stale rows.
    m_table->setRowCount(0);
    m_generations.clear();
    if (!m_window)
        return;
    // The caption is the document's file path, and the generations are looked up from it in the
    // order list returns them.
    m_generations = BackupGenerations::list(m_window->caption());
    const Sheet& current = m_window->document().detail;
    for (const BackupGeneration& g : m_generations) {
        // Each generation is loaded into a fresh Document. The backup is the before side of the
        // diff and the open document the after side.
        Document saved;
        const LoadResult r = DocumentFile::load(saved, g.path);
        // A generation that fails to load still gets a row, showing 无法读取, so row numbers keep
        // matching m_generations.
        const QString difference =
            r.ok() ? diffSummaryLine(diffTakeoffs(saved.detail, current)) : QStringLiteral("无法读取");
        const int at = m_table->rowCount();
        m_table->insertRow(at);
        m_table->setItem(at, 0, new QTableWidgetItem(g.saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        m_table->setItem(at, 1, new QTableWidgetItem(sizeText(g.size)));
        m_table->setItem(at, 2, new QTableWidgetItem(difference));
    }
    // Selects the first row so the buttons work without a click first.
    if (!m_generations.empty())
        m_table->selectRow(0);
}

const BackupGeneration* BackupsWindow::selected() const {
    const int row = m_table->currentRow();
    // currentRow is -1 on an empty table. The upper bound also covers a table that is out of step
    // with the list.
    return row >= 0 && size_t(row) < m_generations.size() ? &m_generations[size_t(row)] : nullptr;
}

DocumentWindow* BackupsWindow::openSelected() {
    const BackupGeneration* g = selected();
    return g ? m_program.openReadOnly(g->path) : nullptr;
}

void BackupsWindow::compareSelected() {
    // Both a selection and a document window are needed, because the comparison runs against the
    // window's own document.
    if (const BackupGeneration* g = selected(); g && m_window)
        m_program.compare(m_window, g->path);
}

DocumentWindow* BackupsWindow::restoreSelected() {
    const BackupGeneration* g = selected();
    if (!g || !m_window)
        return nullptr;
    // The proposed name sits in the document's folder: the base name followed by the generation's
    // time, e.g. base name "site" gives "site-yyyyMMdd-HHmmss.AZD" filled with that time.
    const QFileInfo doc(m_window->caption());
    const QString target = m_dialogs.saveFile(
        this, QStringLiteral("恢复为新文件"),
        doc.absoluteDir().filePath(doc.completeBaseName() + g->saved.toString(QStringLiteral("-yyyyMMdd-HHmmss")) +
                                   QStringLiteral(".AZD")),
        QStringLiteral("工程文件 (*.AZD)"), QStringLiteral("AZD"));
    // An empty name means the save dialog was cancelled.
    if (target.isEmpty())
        return nullptr;
    // A non-null result means the chosen target is already open in a document window.
    DocumentWindow* showing = m_program.windowShowing(target);
    if (showing) {
        const QString question =
            QStringLiteral("“%1”正在编辑中。恢复的备份将替换它，窗口中未保存的修改会丢失。是否继续？")
                .arg(target);
        if (m_messages.question(question, Messages::YesNo, Messages::Warning) != Messages::Yes)
            return nullptr;
    }
    // This window may close with the window it closes: what it needs next
    // is taken first.
    const BackupGeneration chosen = *g;
    // Copies of the open callback and of the Messages reference are taken, so later steps do not
    // read members of this object.
    const auto open = m_program.open;
    Messages& messages = m_messages;
    if (showing)
        m_program.closeWithoutSaving(showing);
    QString error;
    if (!BackupGenerations::restore(chosen, target, &error)) {
        messages.warning(QStringLiteral("无法恢复到“%1”：%2").arg(target, error));
        return nullptr;
    }
    // The restored file opens through the ordinary open callback, so it is editable, unlike 只读打开.
    return open(target);
}

} // namespace quantor

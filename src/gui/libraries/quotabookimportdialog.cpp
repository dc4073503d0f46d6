/*
 * Builds and drives the quota book import dialog. A chosen spreadsheet path is read into m_read
 * once per change of file or worksheet. Every edit of the column map or the name then reruns
 * refresh, which turns that table into a quota book (m_book), fills the chapter tree with
 * per-chapter item counts and lists the problems. The import button is enabled only while refresh
 * holds a book with no problems and a non-blank name. accept tests the same conditions again, then
 * writes a new .XML into the library folder, scans the folder again and closes. Browsing goes
 * through the callback given to setAskSourcePath.
 */
#include "gui/libraries/quotabookimportdialog.h"

#include "engine/app/messages.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/librarytexts.h"
#include "engine/output/excel/worksheettable.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quantor {

QuotaBookImportDialog::QuotaBookImportDialog(const QString& libraryFolder, Messages& messages, QWidget* parent)
    : QDialog(parent), m_folder(libraryFolder), m_messages(messages) {
    setWindowTitle(QStringLiteral("导入定额库"));
    m_file = new QLineEdit(this);
    m_file->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("浏览(&B)..."), this);
    m_sheet = new QSpinBox(this);
    // Worksheets are numbered from 1 here, while readSource passes value - 1, so 1 means the first
    // worksheet at index 0.
    m_sheet->setRange(1, 255);
    // This text is parsed by quotabook::parseColumns on every refresh; a text it rejects gives no
    // book, and its problem appears once a file has been read.
    m_map = new QLineEdit(QStringLiteral("code=A,name=B,unit=C,price=D"), this);
    m_map->setToolTip(QStringLiteral("各项所在的列：编号 code、名称 name、单位 unit、单价 price、章节 chapter。\n"
                                     "没有章节列时，有名称而没有编号的行是其下各行的章节。"));
    m_name = new QLineEdit(this);
    m_rows = new QTableWidget(this);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_chapters = new QTreeWidget(this);
    m_chapters->setHeaderLabels({QStringLiteral("章节"), QStringLiteral("定额数")});
    m_problems = new QPlainTextEdit(this);
    m_problems->setReadOnly(true);
    m_problems->setMaximumHeight(90);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("文件："), fileRow);
    form->addRow(QStringLiteral("工作表："), m_sheet);
    form->addRow(QStringLiteral("列："), m_map);
    form->addRow(QStringLiteral("定额库名称："), m_name);
    auto* previews = new QSplitter(Qt::Horizontal, this);
    previews->addWidget(m_rows);
    previews->addWidget(m_chapters);
    previews->setStretchFactor(0, 3);
    previews->setStretchFactor(1, 2);
    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("导入(&I)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(previews, 1);
    layout->addWidget(new QLabel(QStringLiteral("问题："), this));
    layout->addWidget(m_problems);
    layout->addWidget(buttons);
    resize(900, 600);

    connect(browse, &QPushButton::clicked, this, [this] {
        // With no path callback set, the browse button does nothing.
        if (!m_askSourcePath)
            return;
        // An empty answer keeps the current source and previews as they are.
        if (const QString path = m_askSourcePath(this); !path.isEmpty())
            setSource(path);
    });
    // A different worksheet must be read from the file again. Map and name edits below only
    // rebuild the book from the table already read.
    connect(m_sheet, &QSpinBox::valueChanged, this, [this] {
        readSource();
        refresh();
    });
    connect(m_map, &QLineEdit::textChanged, this, &QuotaBookImportDialog::refresh);
    connect(m_name, &QLineEdit::textChanged, this, &QuotaBookImportDialog::refresh);
    connect(buttons, &QDialogButtonBox::accepted, this, &QuotaBookImportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first refresh has no source, so the problem list is empty and import stays disabled.
    refresh();
}

void QuotaBookImportDialog::setSource(const QString& path) {
    m_source = path;
    m_file->setText(QDir::toNativeSeparators(path));
    {
        // Blocked so that the name change does not run refresh on the old table; the one refresh
        // below runs after readSource. Example: "a.b.xlsx" gives the name "a.b".
        const QSignalBlocker block(m_name);
        m_name->setText(QFileInfo(path).completeBaseName());
    }
    readSource();
    refresh();
}

void QuotaBookImportDialog::readSource() {
    // No source gives a default SourceRead, whose table then fills the previews.
    m_read = m_source.isEmpty() ? quotabook::SourceRead{} : quotabook::readSource(m_source, m_sheet->value() - 1);
    const WorksheetTable& t = m_read.table;
    // The preview is capped at PreviewRows: a 5-row table shows 5 rows, a 300-row table shows 20.
    // Every column is shown.
    const int rows = std::min(t.rowCount(), PreviewRows);
    m_rows->clear();
    m_rows->setRowCount(rows);
    m_rows->setColumnCount(t.columnCount());
    QStringList letters;
    // Headers use columnLetters, so the preview can be matched against the letters typed in the
    // column map.
    for (int c = 0; c < t.columnCount(); ++c)
        letters << columnLetters(c);
    m_rows->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < t.columnCount(); ++c)
            if (!t.text(r, c).isEmpty())
                m_rows->setItem(r, c, new QTableWidgetItem(t.text(r, c)));
}

void QuotaBookImportDialog::refresh() {
    // Each pass starts with no book, so every branch that does not reach fromTable leaves import
    // disabled.
    m_book.reset();
    m_chapters->clear();
    QStringList problems;
    QString mapProblem;
    const auto columns = quotabook::parseColumns(m_map->text(), &mapProblem);
    // Only one cause is reported, in this order: no file (nothing shown), then a read error, then
    // a map error.
    if (m_source.isEmpty()) {
        // nothing chosen yet
    } else if (!m_read.ok()) {
        problems << m_read.error;
    } else if (!columns) {
        problems << mapProblem;
    } else {
        m_book = quotabook::fromTable(m_read.table, *columns, m_name->text().trimmed());
        problems = m_book->problems;
        const QuotaBook& book = m_book->book;
        QHash<QString, QTreeWidgetItem*> nodes;
        QHash<QString, int> counts;
        // Items are counted by sectionId; a chapter whose id no item uses gets no count.
        for (const QuotaItem& item : book.items)
            ++counts[item.sectionId];
        for (const QuotaChapter& c : book.chapters) {
            // A parent id not yet in nodes yields nullptr and a top-level node, so a chapter nests
            // only when its parent comes earlier in book.chapters.
            QTreeWidgetItem* parent = nodes.value(c.parentId);
            auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_chapters);
            node->setText(0, c.name);
            if (counts.value(c.id) > 0)
                node->setText(1, QString::number(counts.value(c.id)));
            nodes.insert(c.id, node);
        }
        m_chapters->expandAll();
    }
    m_problems->setPlainText(problems.join(u'\n'));
    // These are the same three conditions that accept checks.
    m_import->setEnabled(m_book && m_book->ok() && !m_name->text().trimmed().isEmpty());
}

void QuotaBookImportDialog::accept() {
    // accept is public and is also reached through the button box, so it repeats the enabling test
    // rather than relying on the button state.
    if (!m_book || !m_book->ok() || m_name->text().trimmed().isEmpty())
        return;
    const QString name = m_name->text().trimmed();
    // Example: the name 安装 gives <folder>/安装.XML.
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".XML"));
    QString error;
    // A name containing '/' is refused before anything is written. A refusal, or a failed save
    // that leaves error empty, reports the generic cannotSave text for the path.
    if (name.contains(u'/') || !quotabook::saveNew(path, m_book->book, &error)) {
        m_messages.warning(error.isEmpty() ? librarytexts::cannotSave(path, QString()) : error);
        return;
    }
    // Set only after a successful save, so writtenPath stays empty after a failed attempt.
    m_written = path;
    // Scanned again so that the new library appears in the folder's list.
    librarylist::scan(m_folder);
    m_messages.information(
        librarytexts::bookImported(name, int(m_book->book.items.size()), int(m_book->book.chapters.size())));
    QDialog::accept();
}

} // namespace quantor

/*
 * Runs the Excel import. A file path and worksheet index are read into an in-memory
 * WorksheetTable, which fills the preview grid and sets the end-row box. ExcelImport::run later
 * takes that table together with the letters typed in the mapping grid and the row range. Changing
 * the worksheet rereads the file only once a path is set. The history and calculation engine are
 * held as pointers so setTarget can clear them, and importRows returns early while either is null.
 */
#include "gui/output/excelimportdialog.h"

#include "engine/app/messages.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/excel/excelimport.h"
#include "engine/output/excel/workbookreader.h"
#include "engine/output/excel/worksheettable.h"
#include "gui/app/filedialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Upper bounds of the row spin boxes; readSheet raises the end-row maximum when a worksheet has
// more rows.
constexpr int StartRowMax = 10000;
constexpr int EndRowMax = 30000;

// The letter cells: a drop-down of "A" to "Z" that takes typed capitals only.
class LetterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Editable combo box whose first entry is empty, so a field's mapping can be cleared again;
    // the validator lets typed text through only as a run of capital letters.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItem(QString());
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            box->addItem(QString(QChar(c)));
        box->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[A-Z]*")), box));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    // Stores the combo's current text as the cell text, which importRows reads from column 1 of
    // the mapping grid.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

ExcelImportDialog::ExcelImportDialog(SheetHistory& detailHistory, CalcEngine& calc, Messages& messages,
                                     QWidget* parent)
    : QDialog(parent), m_history(&detailHistory), m_calc(&calc), m_messages(messages) {
    setWindowTitle(QStringLiteral("导入EXCEL"));

    m_file = new QLineEdit;
    m_file->setReadOnly(true);
    m_sheet = new QComboBox;
    // The worksheet index follows the combo position: Sheet1 is index 0, which readSheet passes to
    // WorkbookReader::read.
    for (int i = 1; i <= 10; ++i)
        m_sheet->addItem(QStringLiteral("Sheet%1").arg(i));
    m_start = new QSpinBox;
    m_start->setRange(1, StartRowMax);
    m_end = new QSpinBox;
    m_end->setRange(1, EndRowMax);

    // One row per import field: column 0 holds the field's label, column 1 the worksheet column
    // letter.
    m_mapping = new QTableWidget(ExcelImport::FieldCount, 2);
    m_mapping->setHorizontalHeaderLabels({QString(), QStringLiteral("列对应标题")});
    m_mapping->verticalHeader()->hide();
    m_mapping->setColumnWidth(0, 60);
    m_mapping->setColumnWidth(1, 70);
    m_mapping->setItemDelegateForColumn(1, new LetterDelegate(m_mapping));
    for (int i = 0; i < ExcelImport::FieldCount; ++i) {
        auto* label = new QTableWidgetItem(ExcelImport::fields()[size_t(i)].label);
        // Enabled but neither selectable nor editable, so only the letter column can be edited.
        label->setFlags(Qt::ItemIsEnabled);
        m_mapping->setItem(i, 0, label);
        auto* letter = new QTableWidgetItem;
        letter->setTextAlignment(Qt::AlignCenter);
        m_mapping->setItem(i, 1, letter);
    }
    // Fixed to the two column widths (60 + 70) plus both frame edges and a small margin, so the
    // mapping grid does not widen with the window; the preview takes the extra width through its
    // stretch of 1 below.
    m_mapping->setFixedWidth(60 + 70 + 2 * m_mapping->frameWidth() + 4);

    m_preview = new QTableWidget;
    m_preview->setObjectName(QStringLiteral("ExcelGrid"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_progress = new QProgressBar;
    m_progress->hide();

    auto* open = new QPushButton(QStringLiteral("打开文件"));
    auto* import = new QPushButton(QStringLiteral("导入"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("EXCEL文件：")), 0, 0);
    fields->addWidget(m_file, 0, 1, 1, 5);
    fields->addWidget(open, 0, 6);
    fields->addWidget(new QLabel(QStringLiteral("工 作 表：")), 1, 0);
    fields->addWidget(m_sheet, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("开始行：")), 1, 2);
    fields->addWidget(m_start, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("结束行：")), 1, 4);
    fields->addWidget(m_end, 1, 5);
    auto* grids = new QHBoxLayout;
    grids->addWidget(m_mapping);
    grids->addWidget(m_preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(import);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(open, &QPushButton::clicked, this, &ExcelImportDialog::chooseFile);
    connect(import, &QPushButton::clicked, this, &ExcelImportDialog::importRows);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Before any file has been opened there is nothing to read, so switching the worksheet does
    // nothing.
    connect(m_sheet, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_path.isEmpty())
            readSheet();
    });
}

void ExcelImportDialog::setTarget(SheetHistory* detailHistory, CalcEngine* calc) {
    m_history = detailHistory;
    m_calc = calc;
}

void ExcelImportDialog::chooseFile() {
    const QString path =
        filedialogs::openFile(this, QString(), QString(), QStringLiteral("Excel文件(*.xls *.xlsx)"));
    if (!path.isEmpty())
        openFile(path);
}

void ExcelImportDialog::openFile(const QString& path) {
    m_path = path;
    m_file->setText(path);
    readSheet();
}

void ExcelImportDialog::readSheet() {
    // The returned table replaces the current one whether or not the read succeeded; a failure
    // only adds the warning.
    WorkbookRead read = WorkbookReader::read(m_path, m_sheet->currentIndex());
    if (!read.result.ok)
        m_messages.warning(read.result.message);
    m_table = std::move(read.table);
    // A worksheet longer than the box allows would otherwise be cut short
    // without a word.
    m_end->setMaximum(std::max(EndRowMax, m_table.rowCount()));
    // The end row defaults to the last row of the worksheet, or 1 for an empty one; for example a
    // 45000-row worksheet raises the maximum to 45000 and selects it.
    m_end->setValue(std::max(1, m_table.rowCount()));
    showSheet();
}

void ExcelImportDialog::showSheet() {
    // clear() drops the items and header labels but not the sizes, so the row and column counts
    // are set afresh below.
    m_preview->clear();
    m_preview->setRowCount(m_table.rowCount());
    m_preview->setColumnCount(m_table.columnCount());
    QStringList headers;
    for (int c = 0; c < m_table.columnCount(); ++c)
        headers.push_back(columnLetters(c));
    m_preview->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < m_table.rowCount(); ++r)
        for (int c = 0; c < m_table.columnCount(); ++c)
            if (!m_table.text(r, c).isEmpty())
                m_preview->setItem(r, c, new QTableWidgetItem(m_table.text(r, c)));
}

void ExcelImportDialog::importRows() {
    if (!m_history || !m_calc)
        return;
    ExcelImport::Options options;
    for (int i = 0; i < ExcelImport::FieldCount; ++i)
        options.letters[size_t(i)] = m_mapping->item(i, 1)->text();
    options.startRow = m_start->value();
    options.endRow = m_end->value();
    // The detail sheet's current row goes along so that ExcelImport can place the rows relative to
    // it.
    options.currentRow = m_history->sheet().currentRow();
    m_progress->show();
    // The callback sets the bar's range on every report, so each call may give a new maximum; the
    // bar is hidden again whatever the result.
    const ExcelResult r = ExcelImport::run(m_table, options, *m_history, *m_calc, &m_messages,
                                           [this](int value, int maximum) {
                                               m_progress->setRange(0, maximum);
                                               m_progress->setValue(value);
                                           });
    m_progress->hide();
    // On failure the dialog stays open with its file, mapping and rows kept for another try.
    if (r.ok)
        accept();
}

} // namespace quantor

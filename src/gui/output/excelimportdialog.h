#pragma once

#include "engine/output/excel/worksheettable.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTableWidget;

namespace quantor {

class CalcEngine;
class Messages;
class SheetHistory;

// "导入EXCEL": picks a workbook and one of its first ten worksheets, shows
// it, maps worksheet columns to the eight input fields of the detail sheet
// by letter, and imports a range of rows below the detail sheet's current
// row (ExcelImport). Shown modally for one document window, whose detail
// history and calculation it borrows until its opener takes them away
// (setTarget with nulls); without them 导入 does nothing. A workbook that
// cannot be read is reported through `messages` and leaves the dialog
// without a worksheet; the import works on the worksheet as it was read, so
// the file may go away meanwhile.
class ExcelImportDialog : public QDialog {
    Q_OBJECT
public:
    ExcelImportDialog(SheetHistory& detailHistory, CalcEngine& calc, Messages& messages,
                      QWidget* parent = nullptr);

    void setTarget(SheetHistory* detailHistory, CalcEngine* calc);

    // "打开文件" after its file dialog: reads the chosen worksheet of `path`.
    void openFile(const QString& path);
    // "导入": imports and closes the dialog, or shows why not.
    void importRows();

    QTableWidget* mappingGrid() const { return m_mapping; }
    QTableWidget* previewGrid() const { return m_preview; }
    QComboBox* sheetBox() const { return m_sheet; }
    QSpinBox* startRowBox() const { return m_start; }
    QSpinBox* endRowBox() const { return m_end; }
    QLineEdit* fileBox() const { return m_file; }
    const WorksheetTable& worksheet() const { return m_table; }

private:
    void chooseFile();
    void readSheet();
    void showSheet();

    SheetHistory* m_history;
    CalcEngine* m_calc;
    Messages& m_messages;
    QString m_path;
    WorksheetTable m_table;

    QLineEdit* m_file;
    QComboBox* m_sheet;
    QSpinBox* m_start;
    QSpinBox* m_end;
    QTableWidget* m_mapping;
    QTableWidget* m_preview;
    QProgressBar* m_progress;
};

} // namespace quantor

#pragma once

#include "engine/libraries/quotabookfile.h"

#include <QDialog>

#include <functional>
#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace quantor {

class Messages;

// "导入定额库": an estimator's quota book from a spreadsheet (.xls, .xlsx or
// CSV) into a new library file of the quota library folder. It shows the
// first rows of the chosen worksheet with their column letters, the chapter
// tree the columns give and the problems found, row by row; 导入 is offered
// only for a book without problems and writes nothing over an existing
// library. After the import the folder's list is scanned again; the caller
// refreshes the document windows' selectors.
class QuotaBookImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 20;
    using AskPath = std::function<QString(QWidget* parent)>;

    QuotaBookImportDialog(const QString& libraryFolder, Messages& messages, QWidget* parent = nullptr);
    void setAskSourcePath(AskPath ask) { m_askSourcePath = std::move(ask); }

    // Reads the file (also what 浏览... does with the path chosen).
    void setSource(const QString& path);
    // Writes the library when the book has no problems (the 导入 button).
    void accept() override;

    QLineEdit* mapEdit() const { return m_map; }
    QLineEdit* nameEdit() const { return m_name; }
    QSpinBox* sheetBox() const { return m_sheet; }
    QTableWidget* rowPreview() const { return m_rows; }
    QTreeWidget* chapterPreview() const { return m_chapters; }
    QPlainTextEdit* problemList() const { return m_problems; }
    QPushButton* importButton() const { return m_import; }
    // The library file written by the last import, empty before.
    const QString& writtenPath() const { return m_written; }

private:
    void readSource();
    void refresh();

    QString m_folder;
    Messages& m_messages;
    AskPath m_askSourcePath;
    QString m_source;
    quotabook::SourceRead m_read;
    std::optional<quotabook::Import> m_book;
    QString m_written;

    QLineEdit* m_file = nullptr;
    QSpinBox* m_sheet = nullptr;
    QLineEdit* m_map = nullptr;
    QLineEdit* m_name = nullptr;
    QTableWidget* m_rows = nullptr;
    QTreeWidget* m_chapters = nullptr;
    QPlainTextEdit* m_problems = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace quantor

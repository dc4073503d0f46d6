/*
 * Builds the program's file dialogs on the toolkit's own QFileDialog and places a proxy model
 * between each dialog and its file system model, so that the size, type and date columns and the
 * headers read in Chinese. prepare() switches off the native dialog, installs that proxy and sizes
 * the list's columns. openFile, saveFile and existingFolder each set up a dialog, call prepare(),
 * run it modally and return the first selected path, or an empty string when the dialog is
 * cancelled. sizeText is shared by the proxy and by tests.
 */
#include "gui/app/filedialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

namespace quantor::filedialogs {

namespace {

// Indexes of the detail columns in the order the file system model has them; the proxy and
// prepare() address columns by these values.
enum Column { Name, Size, Type, Modified };

// True when any character lies in the CJK Unified Ideographs block (U+4E00 to U+9FFF); an empty
// text gives false.
bool hasChinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The list of a file dialog with Chinese sizes, types and dates. The
// toolkit writes them with the system's locale ("KiB", "Folder", English
// type names and dates) whatever the program's language.
class ChineseFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the size, type and date columns is replaced. Other roles, the name
    // column, and any source that is not a QFileSystemModel pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        // The file system queries take indexes of the source model, so the proxy's index is mapped
        // first, even though rows and columns match one to one.
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        // Folders get an empty size cell instead of a byte count.
        case Size: return folder ? QString() : sizeText(files->size(source));
        case Type: return folder ? QStringLiteral("文件夹") : typeText(files->fileInfo(source));
        case Modified:
            // The dates the program shows elsewhere read the same way.
            return files->lastModified(source).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        default: return QIdentityProxyModel::data(index, role);
        }
    }

    // Sections 0 to 3 of the horizontal header get the Chinese captions. Vertical headers, other
    // roles and any later sections come from the source model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char16_t* const Captions[] = {u"名称", u"大小", u"类型", u"修改日期"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section <= Modified)
            return QString::fromUtf16(Captions[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Prefers the MIME database's comment when it holds Chinese characters. Otherwise the type is
    // built from the suffix: "report.xls" gives "XLS 文件", and a name without a suffix gives "文件".
    QString typeText(const QFileInfo& info) const {
        const QString comment = m_types.mimeTypeForFile(info).comment();
        if (hasChinese(comment))
            return comment;
        return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
    }

    // One database per proxy, reused for every row the list asks about.
    QMimeDatabase m_types;
};

} // namespace

// Counts below 1024 stay in bytes, including 0, which gives "0 字节". Larger sizes are divided by
// 1024 until the value drops below 1024 or the unit reaches TB. For example, 150000 bytes gives
// 146.48, which is at least 100 and shows as "146 KB", and 1536 bytes shows as "1.5 KB".
QString sizeText(qint64 bytes) {
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" 字节");
    static const char* const Units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    // Capped at TB, so sizes beyond that show a TB count above 1024.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    // One decimal while it says something, as file managers show sizes.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese.toString(value, 'f', value < 100 ? 1 : 0) + u' ' + QLatin1String(Units[unit]);
}

// The proxy is owned by `parent` through QObject parenting; QFileDialog::setProxyModel gives it
// its source model.
QAbstractProxyModel* chineseFileList(QObject* parent) { return new ChineseFileList(parent); }

void prepare(QFileDialog& dialog) {
    // Must come first: only the toolkit's own dialog uses a proxy model and has the tree views
    // sized below.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(chineseFileList(&dialog));
    // The detail columns as wide as their texts ("禾木安装算量文档", not "禾…档"),
    // the name taking the rest.
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(Name, QHeaderView::Stretch);
        for (int column : {Size, Type, Modified})
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that is already there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                 const QString& suffix, SaveOption* option) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // Leaving overwrite confirmation on makes the dialog ask before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    prepare(dialog);
    QCheckBox* box = nullptr;
    // The box is a child of the dialog and is deleted with it, so its state is read before the
    // function returns.
    if (option) {
        // The toolkit's dialog lays out in a grid: the box goes under it all.
        box = new QCheckBox(option->text, &dialog);
        box->setChecked(option->checked);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The caller's choice is written back only on acceptance; a cancel leaves option->checked as
    // it was.
    if (box)
        option->checked = box->isChecked();
    return dialog.selectedFiles().constFirst();
}

QString existingFolder(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Directory mode with ShowDirsOnly lists only folders, and the chosen folder's path is
    // returned.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace quantor::filedialogs

#pragma once

#include <QString>

class QAbstractProxyModel;
class QFileDialog;
class QObject;
class QWidget;

namespace quantor {

// The file dialogs of the program: the toolkit's own dialog rather than the
// desktop's, so that it looks alike everywhere and every text in it is
// Chinese: its list shows sizes as "字节", "KB", "MB" and "GB", dates as
// "2025-01-02 15:30", folders as "文件夹" and files by the system's Chinese
// name of their type (else "XLS 文件"). The toolkit's other texts come
// from its translations (toolkittranslations.h).
namespace filedialogs {

// A choice the save dialog offers beside the file name.
struct SaveOption {
    QString text;
    bool checked = false;
};

// Makes `dialog` one of ours; call before exec().
void prepare(QFileDialog& dialog);

// Empty when cancelled.
QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
// Asks before replacing an existing file; adds `suffix` when none is typed.
// With `option`, a check box under the list that takes the user's choice.
QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                 const QString& suffix, SaveOption* option = nullptr);
QString existingFolder(QWidget* parent, const QString& title, const QString& folder);

// The texts of the list: the model prepare() puts between the dialog and its
// files, for tests.
QAbstractProxyModel* chineseFileList(QObject* parent);
// A file size as the list shows it.
QString sizeText(qint64 bytes);

} // namespace filedialogs
} // namespace quantor

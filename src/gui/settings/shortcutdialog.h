#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

class QComboBox;
class QTableWidget;

namespace quantor {

class Messages;
class ProfileFile;

// The modal dialog "自定义系统快捷键": one row per changeable command with
// its key in a drop-down that also takes typed text. It shows the keys
// stored in `file` (the built-in ones where none is stored). "确定(&O)"
// refuses a key that another row or one of the `fixed` keys (see
// shortcutkeys::fixedKeys) already answers to, with a message;
// values() then holds one key value per row, 0 for a text that cannot be
// read. Writing and applying them is the caller's.
class ShortcutDialog : public QDialog {
    Q_OBJECT
public:
    ShortcutDialog(const ProfileFile& file, const QHash<int, QString>& fixed, Messages& messages,
                   QWidget* parent = nullptr);

    QList<int> values() const;
    QComboBox* keyBox(int row) const; // row 0 is the first command
    QTableWidget* table() const { return m_table; }

    void accept() override;

private:
    QHash<int, QString> m_fixed;
    Messages& m_messages;
    QTableWidget* m_table;
};

} // namespace quantor

/*
 * Shows the changeable shortcuts as a two-column table, one row per shortcutkeys::entries()
 * element in that order, and checks the chosen keys before closing. Each row's editable combo box
 * offers offeredTexts and starts at the key stored in the profile, or the built-in one. values()
 * turns the boxes' texts back into numbers with valueOf, and accept() uses those numbers to refuse
 * a key already taken.
 */
#include "gui/settings/shortcutdialog.h"

#include "engine/app/messages.h"
#include "engine/app/profilefile.h"
#include "gui/settings/shortcutkeys.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quantor {

ShortcutDialog::ShortcutDialog(const ProfileFile& file, const QHash<int, QString>& fixed,
                               Messages& messages, QWidget* parent)
    : QDialog(parent), m_fixed(fixed), m_messages(messages), m_table(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("自定义系统快捷键"));
    const QList<shortcutkeys::Entry>& entries = shortcutkeys::entries();
    m_table->setColumnCount(2);
    m_table->setRowCount(int(entries.size()));
    m_table->setHorizontalHeaderLabels({QStringLiteral("软件功能"), QStringLiteral("快捷键")});
    m_table->setColumnWidth(0, 200);
    m_table->setColumnWidth(1, 150);
    m_table->verticalHeader()->hide();
    const QStringList offered = shortcutkeys::offeredTexts();
    for (int row = 0; row < entries.size(); ++row) {
        const shortcutkeys::Entry& e = entries[row];
        auto* caption = new QTableWidgetItem(QString::fromUtf16(e.caption));
        // Only enabled, so the caption can be neither selected nor edited.
        caption->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, 0, caption);
        auto* box = new QComboBox(m_table);
        box->setEditable(true);
        box->addItems(offered);
        // stored() gives 0 for an absent or invalid profile value, which selects the built-in
        // branch below.
        const int stored = shortcutkeys::stored(file, e);
        // Upper-case like the list when nothing is stored; as the key reads otherwise.
        box->setCurrentText(stored ? shortcutkeys::textOf(stored)
                                   : shortcutkeys::textOf(e.builtIn).toUpper());
        m_table->setCellWidget(row, 1, box);
    }
    m_table->setMinimumSize(380, 330);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ShortcutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
}

QComboBox* ShortcutDialog::keyBox(int row) const {
    return qobject_cast<QComboBox*>(m_table->cellWidget(row, 1));
}

QList<int> ShortcutDialog::values() const {
    QList<int> out;
    for (int row = 0; row < m_table->rowCount(); ++row)
        out.append(shortcutkeys::valueOf(keyBox(row)->currentText()));
    return out;
}

void ShortcutDialog::accept() {
    // Two commands on one key would both go deaf: Qt treats the key as ambiguous.
    const QList<int> keys = values();
    const QList<shortcutkeys::Entry>& entries = shortcutkeys::entries();
    for (int row = 0; row < keys.size(); ++row) {
        // A text valueOf cannot read gives 0, and 0 is never reported as a clash.
        if (keys[row] == 0)
            continue;
        // Fixed keys are checked first, then only earlier rows, so a clash between two rows is
        // reported at the later one; rows 0 and 3 both set to Ctrl+J are reported at row 3, naming
        // row 0's caption.
        QString other = m_fixed.value(keys[row]);
        for (int before = 0; before < row && other.isEmpty(); ++before)
            if (keys[before] == keys[row])
                other = QString::fromUtf16(entries[before].caption);
        if (!other.isEmpty()) {
            m_messages.information(QStringLiteral("快捷键“%1”已用于“%2”，请为“%3”另选一个。")
                                       .arg(shortcutkeys::textOf(keys[row]), other,
                                            QString::fromUtf16(entries[row].caption)));
            // Returning without accepting leaves the dialog open for another choice; only the
            // first clash found is shown.
            return;
        }
    }
    QDialog::accept();
}

} // namespace quantor

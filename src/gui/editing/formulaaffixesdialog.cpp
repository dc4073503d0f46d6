/*
 * Builds and runs the modal dialog that adds text before and after formulas. The constructor lays
 * out two tick-box-and-edit pairs, a wrap box and OK/Cancel on a grid. affixes() reads the widgets
 * into one FormulaAffixes value. The static run() creates the dialog, executes it and, only on
 * acceptance, passes that value to addAffixesToRows for the given rows.
 */
#include "gui/editing/formulaaffixesdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace quantor {

FormulaAffixesDialog::FormulaAffixesDialog(QWidget* parent)
    : QDialog(parent), m_before(new QCheckBox(QStringLiteral("前面"), this)),
      m_beforeText(new QLineEdit(this)), m_after(new QCheckBox(QStringLiteral("后面"), this)),
      m_afterText(new QLineEdit(this)),
      m_wrap(new QCheckBox(QStringLiteral("将原计算式用()后，再添加前后内容"), this)) {
    setWindowTitle(QStringLiteral("公式前后添加内容"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A box is usable only while it is ticked; a disabled box shows the
    // button face instead of the window colour.
    auto follow = [](QCheckBox* box, QLineEdit* edit) {
        connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        // Sets the starting state once, since toggled fires only on later changes; a new QCheckBox
        // starts unticked, so both edits start disabled.
        edit->setEnabled(box->isChecked());
    };
    follow(m_before, m_beforeText);
    follow(m_after, m_afterText);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_before, 0, 0);
    layout->addWidget(m_beforeText, 0, 1, 1, 2);
    layout->addWidget(m_after, 1, 0);
    layout->addWidget(m_afterText, 1, 1, 1, 2);
    layout->addWidget(m_wrap, 2, 0, 1, 3);
    layout->addWidget(ok, 3, 1);
    layout->addWidget(cancel, 3, 2);
}

FormulaAffixes FormulaAffixesDialog::affixes() const {
    return {m_before->isChecked(), m_beforeText->text(), m_after->isChecked(), m_afterText->text(),
            m_wrap->isChecked()};
}

bool FormulaAffixesDialog::run(SheetHistory& history, int top, int bottom, QWidget* parent) {
    FormulaAffixesDialog dialog(parent);
    // Cancel or closing the window returns false before any row is touched; the dialog is a local,
    // so it is destroyed on return either way.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    addAffixesToRows(history, top, bottom, dialog.affixes());
    return true;
}

} // namespace quantor

#pragma once

#include "engine/editing/formulatools.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quantor {

class SheetHistory;

// The modal dialog "公式前后添加内容": text to put before and after the
// formulas of the selected detail rows, optionally wrapping them in
// parentheses first. An edit box is usable only while its box is ticked.
class FormulaAffixesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormulaAffixesDialog(QWidget* parent = nullptr);

    FormulaAffixes affixes() const;
    QCheckBox* beforeBox() const { return m_before; }
    QCheckBox* afterBox() const { return m_after; }
    QCheckBox* wrapBox() const { return m_wrap; }
    QLineEdit* beforeEdit() const { return m_beforeText; }
    QLineEdit* afterEdit() const { return m_afterText; }

    // Asks, then adds the affixes to rows top..bottom as one undo step;
    // false when cancelled.
    static bool run(SheetHistory& history, int top, int bottom, QWidget* parent = nullptr);

private:
    QCheckBox* m_before;
    QLineEdit* m_beforeText;
    QCheckBox* m_after;
    QLineEdit* m_afterText;
    QCheckBox* m_wrap;
};

} // namespace quantor

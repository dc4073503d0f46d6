#pragma once

#include "gui/calculators/activesheets.h"

#include <QPointer>

namespace quantor {

class BracketCalculatorWindow;
class DuctCalculatorWindow;
class FormulaKeypad;
class HandbookWindow;
class Messages;
class PaintingInsulationWindow;
class SymbolWindow;

// The calculators and input-aid windows of the 工具 menu, one instance each.
// Owned by the main window; each open call brings an open window back to
// normal state or creates it as a tool window of `parent`. The windows act
// on what `source` answers when they are used, so they survive document
// windows opening and closing.
class CalculatorTools {
public:
    CalculatorTools(ActiveSheetsSource source, Messages& messages, QWidget* parent);
    ~CalculatorTools();
    CalculatorTools(const CalculatorTools&) = delete;
    CalculatorTools& operator=(const CalculatorTools&) = delete;

    DuctCalculatorWindow* openDuctCalculator();       // 通风管道计算(&P)
    PaintingInsulationWindow* openPaintingTables();   // 管道刷油保温计算(&S)
    BracketCalculatorWindow* openBracketCalculator(); // 支架计算(&Z)
    HandbookWindow* openHandbook();                   // 安装预算手册(&Y)
    FormulaKeypad* openKeypad();                      // 模似小键盘(&K)
    SymbolWindow* openSymbols();                      // 符号(&S)

private:
    ActiveSheetsSource m_source;
    Messages& m_messages;
    QPointer<QWidget> m_parent;
    QPointer<DuctCalculatorWindow> m_duct;
    QPointer<PaintingInsulationWindow> m_painting;
    QPointer<BracketCalculatorWindow> m_brackets;
    QPointer<HandbookWindow> m_handbook;
    QPointer<FormulaKeypad> m_keypad;
    QPointer<SymbolWindow> m_symbols;
};

} // namespace quantor

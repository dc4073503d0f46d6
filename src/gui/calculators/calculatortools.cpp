/*
 * Opens each calculator and input-aid window through showToolWindow, so at most one window of each
 * kind exists. Each window is created on first use with the shared source, messages and parent.
 * The QPointer slots become null when a window deletes itself on close, so the next open call
 * builds a fresh one. The destructor then removes whatever is still open and not owned by
 * m_parent.
 */
#include "gui/calculators/calculatortools.h"

#include "engine/app/programfolder.h"
#include "engine/calculators/handbookprices.h"

#include "gui/calculators/bracketcalculatorwindow.h"
#include "gui/calculators/ductcalculatorwindow.h"
#include "gui/calculators/formulakeypad.h"
#include "gui/calculators/handbookwindow.h"
#include "gui/calculators/paintinginsulationwindow.h"
#include "gui/calculators/symbolwindow.h"

namespace quantor {

CalculatorTools::CalculatorTools(ActiveSheetsSource source, Messages& messages, QWidget* parent)
    : m_source(std::move(source)), m_messages(messages), m_parent(parent) {}

// Windows still parented to m_parent are left for that parent to delete. The rest are deleted
// here, including those created after m_parent had gone null. Null slots are skipped.
CalculatorTools::~CalculatorTools() {
    // Windows parented elsewhere (or not at all) go with their owner.
    for (QWidget* w : std::initializer_list<QWidget*>{m_duct, m_painting, m_brackets, m_handbook,
                                                      m_keypad, m_symbols})
        if (w && w->parentWidget() != m_parent)
            delete w;
}

DuctCalculatorWindow* CalculatorTools::openDuctCalculator() {
    return showToolWindow(
        m_duct, [this] { return new DuctCalculatorWindow(m_source, m_messages, m_parent); });
}

PaintingInsulationWindow* CalculatorTools::openPaintingTables() {
    return showToolWindow(m_painting, [this] { return new PaintingInsulationWindow(m_parent); });
}

BracketCalculatorWindow* CalculatorTools::openBracketCalculator() {
    return showToolWindow(m_brackets, [this] { return new BracketCalculatorWindow(m_parent); });
}

HandbookWindow* CalculatorTools::openHandbook() {
    // The data file's path is looked up each time a new handbook window is made, not once for the
    // program.
    return showToolWindow(m_handbook, [this] {
        return new HandbookWindow(
            ProgramFolder::dataFile(QString::fromUtf16(handbookprices::FileName)), m_messages, m_parent);
    });
}

FormulaKeypad* CalculatorTools::openKeypad() {
    return showToolWindow(m_keypad, [this] { return new FormulaKeypad(m_source, m_parent); });
}

SymbolWindow* CalculatorTools::openSymbols() {
    return showToolWindow(m_symbols, [this] { return new SymbolWindow(m_source, m_parent); });
}

} // namespace quantor

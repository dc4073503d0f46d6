#pragma once

#include "gui/calculators/activesheets.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace quantor {

class Messages;

// The duct calculator "通风管道计算": rectangular and round ducts turned into
// area, painting and insulation rows of the active document's detail sheet
// ("保存到表格", one undo step, evaluated like typed rows). A modeless tool
// window; it keeps its inputs while open. Wrong input is answered with a
// message through `messages` and writes nothing; with no document open, or
// the summary page shown, nothing is written either.
class DuctCalculatorWindow : public QWidget {
    Q_OBJECT
public:
    DuctCalculatorWindow(ActiveSheetsSource source, Messages& messages, QWidget* parent = nullptr);

    // "保存到表格" on the page that is showing.
    void saveToSheet();

private:
    struct Page {
        QComboBox* material = nullptr;
        QLineEdit* sideA = nullptr;
        QLineEdit* sideB = nullptr; // rectangular only
        QPlainTextEdit* length = nullptr;
        QComboBox* thickness = nullptr;
        QCheckBox* perimeter = nullptr; // rectangular only
        QCheckBox* painting = nullptr;
        QCheckBox* insulation = nullptr;
    };
    QWidget* makePage(Page& page, bool rectangular, const QString& prefix);

    ActiveSheetsSource m_source;
    Messages& m_messages;
    QTabWidget* m_tabs = nullptr;
    Page m_rect, m_round;
};

} // namespace quantor

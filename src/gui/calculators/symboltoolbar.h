#pragma once

#include "gui/calculators/activesheets.h"

#include <QComboBox>
#include <QToolBar>

namespace quantor {

// The main window's toolbar "符号": operator, bracket, unit, arrow and digit
// buttons that insert into the active sheet (at the caret of an open cell
// editor, else as the current cell's text). Its buttons never take the
// focus, so an open editor stays open. Without a document they do nothing.
class SymbolToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit SymbolToolBar(ActiveSheetsSource source, QWidget* parent = nullptr);

private:
    ActiveSheetsSource m_source;
};

// The heading drop-down "项目分类": lists the chapter and section rows of the
// active document's detail sheet each time it drops down; choosing one makes
// its own row current (column 项目名称) with the row above it at the top.
class HeadingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit HeadingComboBox(ActiveSheetsSource source, QWidget* parent = nullptr);

    void refill();
    void showPopup() override;
    void jumpTo(int index);

private:
    ActiveSheetsSource m_source;
};

} // namespace quantor

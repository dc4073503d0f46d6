#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;

namespace quantor {

// The in-cell editor a grid opens on one cell: a multi-line text box, or an
// editable drop-down list where the grid gives a column a list (the units of
// the detail sheet). Texts and caret positions are in the sheet's form: a line
// break is CR LF. The editor only reports how the user left it (finished);
// writing the text into the sheet is the grid's business. Owned by the grid's
// viewport; the grid deletes it when it closes.
class SheetCellEditor : public QWidget {
    Q_OBJECT
public:
    enum class Exit { Enter, Tab, Backtab, Up, Down, Cancel, FocusLost, Chosen };

    // With `dropDownItems` empty, a text box; otherwise a drop-down list of
    // them with no entry chosen, ten visible at a time, free typing allowed.
    explicit SheetCellEditor(const QStringList& dropDownItems, QWidget* parent = nullptr);

    bool isDropDown() const { return m_combo != nullptr; }
    QString text() const;
    // `caret` < 0 puts the caret at the end.
    void setText(const QString& text, int caret = -1);
    // The start of the selection, or the caret when nothing is selected.
    int caret() const;
    void setCaret(int position);
    QString selectedText() const;
    // Replaces the selection (or inserts at the caret) with `text`; with
    // `caretBetweenPair` the caret then stands one character back, between
    // the two characters of a pair such as "[]".
    void insert(const QString& text, bool caretBetweenPair = false);

    // `text` as if the user had typed it: conversion and completion apply.
    void type(const QString& text);
    // The clipboard on the editor's own text.
    void copy();
    void cut();
    void paste();

    // Typing "=" asks for the function list instead of inserting it.
    void setEqualsRequestsFunctions(bool on) { m_equalsRequestsFunctions = on; }
    // "*" becomes "×" and "/" becomes "÷" at every change, caret kept.
    void setSignConversion(bool mul, bool div);
    // Offered the whole text after a character was typed at its end; answers
    // the completed text, or an empty text for no completion.
    using Completion = std::function<QString(const QString& typed)>;
    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    // The pixel height the text needs at `width`, margins included.
    int contentHeight(int width) const;
    // Room between the editor's edge and its text, like a cell's padding.
    void setMargin(int pixels);

signals:
    void finished(quantor::SheetCellEditor::Exit exit);
    void functionsRequested();
    void textEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void boxChanged();
    void convertSigns();
    void complete(const QString& before);
    bool handleKey(QKeyEvent* key);
    QWidget* inner() const;

    QPlainTextEdit* m_box = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_equalsRequestsFunctions = false;
    bool m_mulSign = false;
    bool m_divSign = false;
    bool m_guard = false; // our own changes of the text do not start conversion again
    bool m_inserting = false; // text put in by a command is not completed
    Completion m_completion;
    QString m_lastText; // the text box's text after the last change we saw
};

} // namespace quantor

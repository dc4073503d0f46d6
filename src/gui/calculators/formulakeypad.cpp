/*
 * Builds the keypad's buttons from inputaids::keypadKeys and carries each press into the active
 * detail grid. Insert keys edit the cell editor's text directly; the other keys are sent to the
 * grid as synthetic key events. The window accepts no focus and does not activate when shown, and
 * its buttons take no focus either. Because of that, the grid keeps its editor open while the
 * keypad is clicked.
 */
#include "gui/calculators/formulakeypad.h"

#include "gui/sheetgrid/sheetgrid.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

namespace {

// A press and a release are both sent, synchronously, so the target sees a whole keystroke.
void sendKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

FormulaKeypad::FormulaKeypad(ActiveSheetsSource source, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_source(std::move(source)) {
    setWindowTitle(u"禾木模拟小键盘"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 2, 2);
    const QList<inputaids::KeypadKey> keys = inputaids::keypadKeys();
    for (int i = 0; i < keys.size(); ++i) {
        auto* button = new QPushButton(keys[i].caption, this);
        button->setFixedSize(59, 59);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(keys[i].hint);
        // Keys with a hint are named by the hint, the others by their caption.
        button->setObjectName(keys[i].hint.isEmpty() ? keys[i].caption : keys[i].hint);
        // A copy is captured, so the lambda does not refer to the local list, which ends with the
        // constructor.
        const inputaids::KeypadKey key = keys[i];
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        // Six keys per row: key 7 lands in row 1, column 1.
        layout->addWidget(button, i / 6, i % 6);
    }
    // Sized first, so placeOnScreen measures the final frame.
    adjustSize();
    placeOnScreen();
}

void FormulaKeypad::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize size = frameGeometry().size();
    // For a 1920×1080 screen and a 360×250 frame, the window moves to (1530, 770).
    move(s.width() - size.width() - 30, s.height() - size.height() - 60);
}

void FormulaKeypad::press(const inputaids::KeypadKey& key) {
    const ActiveSheets active = m_source ? m_source() : ActiveSheets{};
    SheetGrid* grid = active.detailGrid;
    if (!grid || !grid->sheet())
        return;
    switch (key.action) {
    case inputaids::KeypadKey::Insert: {
        // A closed editor is opened first; if it cannot open, the press is dropped.
        if (!grid->isEditing() && !grid->openEditor())
            return;
        // Its own insertion: no clipboard, the selection stays, the caret
        // ends after the inserted text.
        const inputaids::KeypadInsertion r =
            inputaids::keypadInsert(grid->editorText(), grid->editorCaret(), key.inserts);
        grid->setEditorText(r.text, r.caret);
        return;
    }
    case inputaids::KeypadKey::Backspace:
        if (grid->isEditing()) {
            const int caret = grid->editorCaret();
            // At caret 0 nothing is removed; otherwise the character before the caret goes, and
            // the caret moves back one place.
            if (caret > 0)
                grid->setEditorText(grid->editorText().remove(caret - 1, 1), caret - 1);
        } else {
            // Outside the editor, Backspace is left to the grid's own key handling.
            sendKey(grid, Qt::Key_Backspace);
        }
        return;
    case inputaids::KeypadKey::Left:
        sendKey(grid, Qt::Key_Left);
        return;
    case inputaids::KeypadKey::Right:
        sendKey(grid, Qt::Key_Right);
        return;
    case inputaids::KeypadKey::Enter:
        // Return carries "\r" as its text, for receivers that read the text rather than the key.
        sendKey(grid, Qt::Key_Return, u"\r"_s);
        return;
    }
}

} // namespace quantor

/*
 * Wraps either a frameless plain-text box or an editable combo box, chosen once at construction,
 * and converts texts and caret positions between the box's LF form and the sheet's CR LF form at
 * each public call. Every change to the box's text runs through boxChanged, which converts
 * multiplication and division signs and then offers a completion; m_guard keeps the editor's own
 * text changes from running that path again. Key, shortcut, input-method and focus events of the
 * inner widget pass through eventFilter, which turns the keys that leave a cell, and a focus loss,
 * into the finished signal.
 */
#include "gui/sheetgrid/sheetcelleditor.h"

#include "engine/calc/normalise.h"
#include "gui/sheetgrid/celltext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace quantor {

namespace {

// The text box holds a line break as LF; the sheet as CR LF.
QString toBoxText(const QString& stored) {
    // CR LF is replaced before lone CRs, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString toStoredText(QString box) {
    // Text read through a text cursor can hold paragraph or line separators for its breaks; both
    // become LF first, so that the last replace turns every break into CR LF.
    box.replace(QChar::ParagraphSeparator, u'\n');
    box.replace(QChar::LineSeparator, u'\n');
    box.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return box;
}

int toStoredPosition(const QString& box, int position) {
    // Each LF before `position` stands for two stored characters: in box "a\nb", position 2
    // (before b) is stored position 3 in "a\r\nb".
    int stored = position;
    for (int i = 0; i < position && i < box.size(); ++i)
        if (box[i] == u'\n')
            ++stored;
    return stored;
}

int toBoxPosition(const QString& stored, int position) {
    // Counts the stored characters before `position`, leaving out a CR that starts a CR LF pair:
    // "a\r\nb" at 3 gives 2. A lone CR counts once, as toBoxText makes it one LF.
    int box = 0;
    for (int i = 0; i < position && i < stored.size(); ++i)
        if (!(stored[i] == u'\r' && i + 1 < stored.size() && stored[i + 1] == u'\n'))
            ++box;
    return box;
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

SheetCellEditor::SheetCellEditor(const QStringList& dropDownItems, QWidget* parent)
    : QWidget(parent) {
    if (dropDownItems.isEmpty()) {
        // The box wraps at the editor's width, breaking inside a word when it must, never scrolls
        // sideways and shows no scroll bars; with no document margin its text starts at the
        // editor's edge until setMargin sets room.
        m_box = new QPlainTextEdit(this);
        m_box->setFrameShape(QFrame::NoFrame);
        m_box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // No tab character is ever inserted; handleKey turns the Tab key into a Tab exit.
        m_box->setTabChangesFocus(true);
        m_box->document()->setDocumentMargin(0);
        m_box->installEventFilter(this);
        connect(m_box, &QPlainTextEdit::textChanged, this, &SheetCellEditor::boxChanged);
    } else {
        m_combo = new QComboBox(this);
        m_combo->setEditable(true);
        // Typed text is never added to the list, and with index -1 no entry shows as chosen at
        // first.
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        m_combo->setMaxVisibleItems(10);
        m_combo->addItems(dropDownItems);
        m_combo->setCurrentIndex(-1);
        m_combo->installEventFilter(this);
        // The line edit gets the filter too, since it is the widget that receives typing and
        // focus.
        m_combo->lineEdit()->installEventFilter(this);
        // The line edit's textEdited fires for the user's edits, not for setEditText, so the
        // drop-down needs no guard.
        connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &SheetCellEditor::textEdited);
        connect(m_combo, &QComboBox::activated, this, [this] { emit finished(Exit::Chosen); });
    }
    // Focus given to the editor passes on to the inner widget, whose focus loss eventFilter
    // watches.
    setFocusProxy(inner());
    setAutoFillBackground(true);
}

QWidget* SheetCellEditor::inner() const {
    // The constructor sets exactly one of the two.
    return m_box ? static_cast<QWidget*>(m_box) : static_cast<QWidget*>(m_combo);
}

void SheetCellEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The inner widget fills the editor, so the grid sizes only the editor.
    inner()->setGeometry(rect());
}

QString SheetCellEditor::text() const {
    return m_box ? toStoredText(m_box->toPlainText()) : m_combo->currentText();
}

void SheetCellEditor::setText(const QString& text, int caret) {
    // The guard keeps setPlainText's textChanged from running conversion and completion on the
    // loaded text; signs are converted once right after.
    m_guard = true;
    if (m_box) {
        m_box->setPlainText(toBoxText(text));
    } else {
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    }
    m_guard = false;
    convertSigns();
    if (m_box)
        m_lastText = m_box->toPlainText();
    // A negative caret uses the stored length, which setCaret maps back to the box's end.
    setCaret(caret < 0 ? int(this->text().size()) : caret);
}

int SheetCellEditor::caret() const {
    if (m_combo) {
        const QLineEdit* e = m_combo->lineEdit();
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    }
    return toStoredPosition(m_box->toPlainText(), m_box->textCursor().selectionStart());
}

void SheetCellEditor::setCaret(int position) {
    if (m_combo) {
        m_combo->lineEdit()->setCursorPosition(position);
        return;
    }
    QTextCursor c = m_box->textCursor();
    const int boxPos = toBoxPosition(text(), position);
    // A document's character count includes its final paragraph separator, so the last caret
    // position is one less.
    c.setPosition(std::clamp(boxPos, 0, int(m_box->document()->characterCount()) - 1));
    m_box->setTextCursor(c);
}

QString SheetCellEditor::selectedText() const {
    if (m_combo)
        return m_combo->lineEdit()->selectedText();
    return toStoredText(m_box->textCursor().selectedText());
}

void SheetCellEditor::insert(const QString& text, bool caretBetweenPair) {
    if (m_combo) {
        QLineEdit* e = m_combo->lineEdit();
        e->insert(text);
        if (caretBetweenPair)
            e->cursorBackward(false);
        return;
    }
    QTextCursor c = m_box->textCursor();
    // Inserted text still gets sign conversion through boxChanged, but m_inserting keeps
    // complete() from extending it.
    m_inserting = true;
    c.insertText(toBoxText(text));
    m_inserting = false;
    if (caretBetweenPair)
        c.movePosition(QTextCursor::PreviousCharacter);
    m_box->setTextCursor(c);
}

void SheetCellEditor::type(const QString& text) {
    if (m_combo)
        m_combo->lineEdit()->insert(text);
    else
        m_box->insertPlainText(toBoxText(text));
}

void SheetCellEditor::copy() {
    if (m_combo)
        m_combo->lineEdit()->copy();
    else
        m_box->copy();
}

void SheetCellEditor::cut() {
    if (m_combo)
        m_combo->lineEdit()->cut();
    else
        m_box->cut();
}

void SheetCellEditor::paste() {
    if (m_combo)
        m_combo->lineEdit()->paste();
    else
        m_box->paste();
}

void SheetCellEditor::setSignConversion(bool mul, bool div) {
    m_mulSign = mul;
    m_divSign = div;
    convertSigns();
}

int SheetCellEditor::contentHeight(int width) const {
    const QString display = CellText::displayText(text());
    // Both document margins come off the width and are added to the height: at width 100 and
    // margin 2 the text wraps at 94 and the height gains 4. The drop-down counts no margin.
    const int margins = 2 * int(m_box ? m_box->document()->documentMargin() : 0);
    return CellText::height(display, font(), std::max(width - margins - 2, 1), true) + margins;
}

void SheetCellEditor::setMargin(int pixels) {
    if (m_box)
        m_box->document()->setDocumentMargin(pixels);
}

void SheetCellEditor::convertSigns() {
    // Only the text box converts; the drop-down's text stays as typed.
    if (!m_box || !(m_mulSign || m_divSign))
        return;
    const QString boxText = m_box->toPlainText();
    const QString converted = convertSignsWhileTyping(boxText, m_mulSign, m_divSign);
    if (converted == boxText)
        return;
    // One character for one: replace in place and put the caret back.
    m_guard = true;
    // The guard stops each replacement's textChanged from re-entering boxChanged.
    QTextCursor keep = m_box->textCursor();
    const int anchor = keep.anchor(), pos = keep.position();
    // A separate cursor makes the edits inside one edit block, so they undo as one step; the
    // user's selection is then rebuilt from the anchor and position saved before.
    QTextCursor edit(m_box->document());
    edit.beginEditBlock();
    for (int i = 0; i < converted.size(); ++i) {
        if (converted[i] == boxText[i])
            continue;
        edit.setPosition(i);
        edit.setPosition(i + 1, QTextCursor::KeepAnchor);
        edit.insertText(QString(converted[i]));
    }
    edit.endEditBlock();
    keep.setPosition(anchor);
    keep.setPosition(pos, QTextCursor::KeepAnchor);
    m_box->setTextCursor(keep);
    m_guard = false;
}

void SheetCellEditor::complete(const QString& before) {
    const QString typed = m_box->toPlainText();
    const QTextCursor cur = m_box->textCursor();
    // Only right after typing at the end: never while deleting or editing inside.
    if (!m_completion || m_inserting || typed.size() <= before.size() || !typed.startsWith(before) ||
        cur.hasSelection() || cur.position() != typed.size())
        return;
    // The completion sees and answers stored text; an empty answer is never longer than the typed
    // text, so nothing is added.
    const QString completed = toBoxText(m_completion(toStoredText(typed)));
    if (completed.size() <= typed.size())
        return;
    m_guard = true;
    // The missing end is inserted and left selected, so the next typed character replaces it:
    // "Con" completed to "Concrete" adds and selects "crete".
    QTextCursor c = m_box->textCursor();
    c.insertText(completed.mid(typed.size()));
    c.setPosition(int(typed.size()));
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_box->setTextCursor(c);
    m_guard = false;
}

void SheetCellEditor::boxChanged() {
    if (m_guard)
        return;
    // The text before this change is kept before conversion and completion alter the box again.
    const QString before = m_lastText;
    convertSigns();
    complete(before);
    // Taken after both steps, so the baseline already holds converted signs and any completion.
    m_lastText = m_box->toPlainText();
    emit textEdited();
}

bool SheetCellEditor::handleKey(QKeyEvent* key) {
    // The keypad flag is dropped, so the keypad's Enter and arrows act like the main keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (isEnter(key)) {
        // Alt+Enter or Ctrl+Enter puts a line break into the text box; in the drop-down every
        // Enter leaves the cell.
        if (m_box && (mods & (Qt::AltModifier | Qt::ControlModifier))) {
            m_box->textCursor().insertText(QStringLiteral("\n"));
            m_box->ensureCursorVisible();
            return true;
        }
        emit finished(Exit::Enter);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        emit finished(Exit::Cancel);
        return true;
    case Qt::Key_Tab:
        emit finished(mods & Qt::ShiftModifier ? Exit::Backtab : Exit::Tab);
        return true;
    case Qt::Key_Backtab:
        emit finished(Exit::Backtab);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!m_box || mods != Qt::NoModifier)
            return false;
        // Leave the cell only from its first or last line.
        const bool up = key->key() == Qt::Key_Up;
        QTextCursor probe = m_box->textCursor();
        const int before = probe.position();
        // A copy of the cursor tries the move; if it lands elsewhere the box moves its own caret,
        // otherwise the caret is on the first or last line and the cell is left.
        const bool moved = probe.movePosition(up ? QTextCursor::Up : QTextCursor::Down);
        if (moved && probe.position() != before)
            return false;
        emit finished(up ? Exit::Up : Exit::Down);
        return true;
    }
    default:
        break;
    }
    // Checked after the exit keys, so Enter, Escape and Tab keep their meaning whatever text they
    // carry.
    if (m_equalsRequestsFunctions && key->text() == QStringLiteral("=")) {
        emit functionsRequested();
        return true;
    }
    return false;
}

bool SheetCellEditor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The combo's line edit hands its keys on to the combo; look at them once.
        Q_UNUSED(watched);
        // While the combo's list is open, its keys go to the list.
        if (m_combo && m_combo->view()->isVisible())
            return false;
        return handleKey(key);
    }
    case QEvent::ShortcutOverride: {
        // Keys that close the editor belong to it, not to window shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key) || key->key() == Qt::Key_Escape) {
            // Accepting the override delivers the key to the editor as a key press, where
            // handleKey ends the edit.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        // An input method committing a lone "=" with no pre-edit text counts as typing it.
        if (m_equalsRequestsFunctions && im->commitString() == QStringLiteral("=") &&
            im->preeditString().isEmpty()) {
            emit functionsRequested();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus moving to a pop-up or leaving the window does not end the edit.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        const QWidget* now = QApplication::focusWidget();
        // Nor does focus moving within the editor, such as from the combo to its line edit.
        if (now && (now == this || isAncestorOf(now)))
            return false;
        emit finished(Exit::FocusLost);
        // The event still goes on, so the inner widget sees its own focus loss.
        return false;
    }
    default:
        return false;
    }
}

} // namespace quantor

/*
 * Provides the window for editing project notes. NotesEditor is a QTextEdit whose clipboard paths
 * read and write RTF through setRtf and rtf. NotesWindow wraps it with a toolbar, a context menu
 * and file open and save. The given bytes become the editor's unedited starting state, every
 * command acts on the editor or its current character format, and closing emits the document as
 * RTF. File errors go to the Messages object, which must outlive the window because only a
 * reference is held.
 */
#include "gui/editing/noteswindow.h"

#include "gui/editing/styledtextdocument.h"

#include "engine/app/messages.h"
#include "engine/fileformat/atomicfile.h"
#include "gui/app/filedialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QVBoxLayout>

namespace quantor {

namespace {

const QString RtfFilter = QStringLiteral("RTF格式(*.RTF)");

// Either MIME name counts as RTF; when both are present, the paste below reads text/rtf.
bool hasRtf(const QMimeData* m) {
    return m->hasFormat(QStringLiteral("text/rtf")) || m->hasFormat(QStringLiteral("application/rtf"));
}

} // namespace

NotesEditor::NotesEditor(QWidget* parent) : QTextEdit(parent) {
    document()->setDefaultFont(notesFont());
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool NotesEditor::canInsertFromMimeData(const QMimeData* source) const {
    return hasRtf(source) || QTextEdit::canInsertFromMimeData(source);
}

void NotesEditor::insertFromMimeData(const QMimeData* source) {
    if (!hasRtf(source)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    const QByteArray bytes = source->hasFormat(QStringLiteral("text/rtf"))
                                 ? source->data(QStringLiteral("text/rtf"))
                                 : source->data(QStringLiteral("application/rtf"));
    // The RTF is parsed into a scratch document with the editor's default font, so text without
    // its own font takes the notes font. The result is then inserted at the cursor as one
    // fragment.
    QTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    setRtf(pasted, bytes);
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
}

QMimeData* NotesEditor::createMimeDataFromSelection() const {
    // A plain QMimeData: the editor's own lists a fixed set of formats.
    auto* data = new QMimeData;
    const QTextDocumentFragment fragment = textCursor().selection();
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    QTextDocument selected;
    selected.setDefaultFont(document()->defaultFont());
    // The selection is copied into a scratch document with the same default font, so rtf() writes
    // only the selected part.
    QTextCursor(&selected).insertFragment(textCursor().selection());
    data->setData(QStringLiteral("text/rtf"), rtf(selected));
    return data;
}

NotesWindow::NotesWindow(const QByteArray& notes, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), m_editor(new NotesEditor(this)), m_messages(messages) {
    // The window is deleted once it is closed, so `closing` is the last point at which its notes
    // can be read.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("编制说明"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    m_editor->setFont(notesFont());
    m_editor->document()->setDefaultFont(notesFont());

    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(25, 25));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is kept in m_actions and found by its hint through action(). A slot taking a
    // bool is connected to toggled for the checkable style buttons; any other slot is connected to
    // triggered.
    auto add = [&](const QString& hint, auto slot, bool checkable = false) {
        QAction* a = bar->addAction(hint);
        a->setToolTip(hint);
        a->setCheckable(checkable);
        if constexpr (std::is_invocable_v<decltype(slot), bool>)
            connect(a, &QAction::toggled, this, slot);
        else
            connect(a, &QAction::triggered, this, slot);
        m_actions.append(a);
        return a;
    };
    add(QStringLiteral("打开"), [this] { chooseOpen(); });
    add(QStringLiteral("另存为"), [this] { chooseSave(); });
    bar->addSeparator();
    add(QStringLiteral("剪切"), [this] { m_editor->cut(); });
    add(QStringLiteral("复制"), [this] { m_editor->copy(); });
    add(QStringLiteral("粘贴"), [this] { m_editor->paste(); });
    bar->addSeparator();
    add(QStringLiteral("撤消"), [this] { m_editor->undo(); });
    bar->addSeparator();
    add(QStringLiteral("加粗"), [this](bool on) { setBold(on); }, true);
    add(QStringLiteral("斜体"), [this](bool on) { setItalic(on); }, true);
    add(QStringLiteral("下划线"), [this](bool on) { setUnderline(on); }, true);
    add(QStringLiteral("颜色"), [this] { chooseColour(); });

    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("剪切(&X)"), m_editor, &QTextEdit::cut);
        menu.addAction(QStringLiteral("复制(&C)"), m_editor, &QTextEdit::copy);
        menu.addAction(QStringLiteral("粘贴(&P)"), m_editor, &QTextEdit::paste);
        menu.addSeparator();
        menu.addAction(QStringLiteral("打开(&O)"), this, &NotesWindow::chooseOpen);
        menu.addAction(QStringLiteral("另存为(&A)..."), this, &NotesWindow::chooseSave);
        // The menu is a local and exec blocks until it closes, so a new menu is built for each
        // request.
        menu.exec(m_editor->mapToGlobal(at));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_editor, 1);
    resize(451, 516);

    // Loading is not an edit: the undo stacks are cleared and the modified flag is reset, so 撤消
    // cannot undo the initial load.
    setRtf(*m_editor->document(), notes);
    m_editor->document()->clearUndoRedoStacks();
    m_editor->document()->setModified(false);
}

QByteArray NotesWindow::notes() const {
    return rtf(*m_editor->document());
}

// Linear search by tooltip; the first match wins and an unknown hint gives null.
QAction* NotesWindow::action(const QString& hint) const {
    for (QAction* a : m_actions)
        if (a->toolTip() == hint)
            return a;
    return nullptr;
}

bool NotesWindow::openFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_messages.error(QStringLiteral("无法打开文件“%1”：%2").arg(path, f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // A read error after a successful open is reported on its own and leaves the editor unchanged.
    if (f.error() != QFileDevice::NoError) {
        m_messages.error(QStringLiteral("无法读取文件“%1”：%2").arg(path, f.errorString()));
        return false;
    }
    // One undoable replacement, like any other edit of the editor.
    QTextDocument loaded;
    // The scratch document takes the editor's default font before parsing, as a paste does.
    loaded.setDefaultFont(m_editor->document()->defaultFont());
    setRtf(loaded, bytes);
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    all.insertFragment(QTextDocumentFragment(&loaded));
    return true;
}

bool NotesWindow::saveFile(const QString& path) {
    QString error;
    // On failure, the error text from replaceFileAtomically is added to the message.
    if (!replaceFileAtomically(path, notes(), &error)) {
        m_messages.error(QStringLiteral("无法写入文件“%1”：%2").arg(path, error));
        return false;
    }
    return true;
}

void NotesWindow::setBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    // mergeCurrentCharFormat changes only the property that was set: on the selection if there is
    // one, otherwise in the format used for the next typed text.
    m_editor->mergeCurrentCharFormat(f);
}

void NotesWindow::setItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    m_editor->mergeCurrentCharFormat(f);
}

void NotesWindow::setUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    m_editor->mergeCurrentCharFormat(f);
}

void NotesWindow::setSelectionColour(const QColor& colour) {
    QTextCharFormat f;
    f.setForeground(colour);
    m_editor->mergeCurrentCharFormat(f);
}

void NotesWindow::chooseOpen() {
    QFileDialog dialog(this, {}, {}, RtfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("RTF"));
    filedialogs::prepare(dialog);
    // A cancelled dialog or an empty selection does nothing; otherwise the first chosen file is
    // loaded.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFile(dialog.selectedFiles().constFirst());
}

void NotesWindow::chooseSave() {
    QFileDialog dialog(this, {}, {}, RtfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets RTF appended.
    dialog.setDefaultSuffix(QStringLiteral("RTF"));
    filedialogs::prepare(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveFile(dialog.selectedFiles().constFirst());
}

void NotesWindow::chooseColour() {
    // The picker starts at the current text colour; cancelling returns an invalid colour, which
    // changes nothing.
    const QColor c = QColorDialog::getColor(m_editor->textColor(), this);
    if (c.isValid())
        setSelectionColour(c);
}

void NotesWindow::closeEvent(QCloseEvent* event) {
    // Emitted before the base class handles the event, while the editor still exists.
    emit closing(notes());
    QWidget::closeEvent(event);
}

} // namespace quantor

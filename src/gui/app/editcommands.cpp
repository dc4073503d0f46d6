// The main window's editing commands: they act on the active document
// window, on the sheet of its active page and that sheet's undo history.
#include "engine/app/messages.h"
#include "engine/document/columns.h"
#include "engine/editing/sheetcommands.h"
#include "engine/editing/sheethistory.h"
#include "gui/app/mainwindow.h"
#include "gui/document/documentwindow.h"
#include "gui/editing/finddialog.h"
#include "gui/editing/gridcommands.h"
#include "gui/editing/replacedialog.h"
#include "gui/editing/textinsertion.h"
#include "gui/sheetgrid/sheetgrid.h"

namespace quantor {

namespace {

// F1 acts on the detail sheet whatever page is shown.
void insertSubtotalRow(DocumentWindow& c, const QString& formula) {
    // The open editor is committed first, so the text being typed lands in the sheet before rows
    // are inserted.
    if (c.detailGrid()->isEditing())
        c.detailGrid()->commitEditor();
    insertSubtotalRows(c.document().detail, &c.detailHistory(), formula);
}

} // namespace

void MainWindow::ensureFindDialogs() {
    // Both dialogs are made once, together. Each request looks up the active document window at
    // that moment, so the dialogs act on whichever document is active.
    if (m_find)
        return;
    m_find = new FindDialog(this);
    m_replace = new ReplaceDialog(this);
    connect(m_find, &FindDialog::findNextRequested, this, [this](const QString& text) {
        if (DocumentWindow* c = activeDocumentWindow())
            findNext(*c->activeGrid(), text, *m_messages);
    });
    // Find next from the replace dialog runs the same search as from the find dialog.
    connect(m_replace, &ReplaceDialog::findNextRequested, this, [this](const QString& text) {
        if (DocumentWindow* c = activeDocumentWindow())
            findNext(*c->activeGrid(), text, *m_messages);
    });
    connect(m_replace, &ReplaceDialog::replaceRequested, this,
            [this](const QString& find, const QString& with) {
                if (DocumentWindow* c = activeDocumentWindow())
                    replace(*c->activeGrid(), ReplaceMode::One, find, with, *m_messages,
                            &c->activeHistory());
            });
    connect(m_replace, &ReplaceDialog::replaceAllRequested, this,
            [this](const QString& find, const QString& with) {
                // Replace all without a document window still reports completion; the other
                // requests are simply dropped.
                if (DocumentWindow* c = activeDocumentWindow())
                    replace(*c->activeGrid(), ReplaceMode::All, find, with, *m_messages,
                            &c->activeHistory());
                else
                    m_messages->information(QStringLiteral("全部替换完成！"));
            });
}

void MainWindow::runCommand(Cmd id) {
    // Runs a command as if it were chosen from the menu, but only when its action exists and is
    // enabled; value() gives null for an id without an action.
    if (QAction* a = m_actions.value(id); a && a->isEnabled())
        a->trigger();
}

void MainWindow::editCommand(Cmd id) {
    // Find and replace need no document window; every other command returns at once without one.
    if (id == Cmd::Find || id == Cmd::Replace) {
        ensureFindDialogs();
        if (id == Cmd::Find)
            m_find->present();
        else
            m_replace->present();
        return;
    }
    DocumentWindow* c = activeDocumentWindow();
    if (!c)
        return;
    SheetGrid& grid = *c->activeGrid();
    SheetHistory* history = &c->activeHistory();
    // On the summary page the detail-only commands below do nothing.
    const bool detailPage = c->currentPage() == Page::Detail;
    switch (id) {
    case Cmd::Undo: undo(grid, history); break;
    case Cmd::Redo: redo(grid, history); break;
    case Cmd::Cut: grid.cut(); break;
    case Cmd::Copy: grid.copy(); break;
    case Cmd::Paste: grid.paste(); break;
    case Cmd::AddRow:
        // Commits an open edit, then appends one row after the sheet's last row through the active
        // history.
        if (grid.isEditing())
            grid.commitEditor();
        history->insertRows(grid.sheet()->rowCount(), 1);
        break;
    case Cmd::InsertRow: insertRows(grid, history); break;
    case Cmd::DeleteRow: deleteRows(grid, history, *m_messages); break;
    case Cmd::CopyPasteRows:
        if (detailPage)
            copyAndPasteRows(grid, history);
        break;
    case Cmd::Clear: clearContents(grid, history); break;
    case Cmd::Edit: grid.openEditor(); break;
    // SUB rows are inserted from any page and SUJ rows only from the detail page; both go into the
    // detail sheet.
    case Cmd::InsertSubRow: insertSubtotalRow(*c, QStringLiteral("SUB")); break;
    case Cmd::InsertSujRow:
        if (detailPage)
            insertSubtotalRow(*c, QStringLiteral("SUJ"));
        break;
    case Cmd::InsertBrackets:
        if (detailPage)
            insertText(grid, QStringLiteral("()"), true);
        break;
    case Cmd::WrapParentheses:
        if (detailPage)
            wrapSelection(grid, QStringLiteral("("), QStringLiteral(")"));
        break;
    case Cmd::WrapSquareBrackets:
        if (detailPage)
            wrapSelection(grid, QStringLiteral("["), QStringLiteral("]"));
        break;
    case Cmd::WrapBraces:
        if (detailPage)
            wrapSelection(grid, QStringLiteral("{"), QStringLiteral("}"));
        break;
    // Ids that are not editing commands are ignored.
    default: break;
    }
}

} // namespace quantor

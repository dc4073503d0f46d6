/*
 * Turns an edit script's text into EditAction values and replays them against a DocumentEditor.
 * parseEditScript splits the script into lines, skips blank and # lines, and hands each line to
 * readLine, which pulls words through LineReader and keeps only the first error; any failing line
 * empties the action list. runEditScript sends calculation output and messages to a ScriptReporter
 * that prefixes each one with the current script line. It checks every action with misfit just
 * before running it and stops at the first misfit or unreadable paste file. HostBack detaches the
 * reporter on every return path.
 */
#include "cli/editscript.h"

#include "cli/cli.h"

#include "engine/app/messages.h"
#include "engine/calc/calcengine.h"
#include "engine/calc/calchost.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/editing/documenteditor.h"
#include "engine/editing/tabseparated.h"

#include <QFile>
#include <QStringList>

namespace quantor::cli {

namespace {

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (text[i] == u'\\' && (next == u'n' || next == u't' || next == u'\\')) {
            // A line break in a cell is the program's CR LF.
            out += next == u'n' ? QStringLiteral("\r\n") : next == u't' ? QStringLiteral("\t")
                                                                         : QStringLiteral("\\");
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Takes the words of one line from the left; `rest` is what is left after
// the words taken, the separating space excluded. A failure keeps its reason.
class LineReader {
public:
    explicit LineReader(const QString& line) : m_line(line) {}

    // m_at past the end means an earlier word or rest() already used the last character and its
    // separator. A line that ends exactly at m_at yields one empty word (after "set " for
    // instance), which number() then rejects; two spaces in a row also yield an empty word.
    QString word() {
        if (m_at > m_line.size()) {
            fail(QStringLiteral("a word is missing"));
            return {};
        }
        qsizetype space = m_line.indexOf(u' ', m_at);
        if (space < 0)
            space = m_line.size();
        const QString w = m_line.mid(m_at, space - m_at);
        m_at = space + 1;
        return w;
    }
    // On failure the value is 0 and only the recorded error tells; callers keep reading and check
    // error() once at the end.
    int number() {
        const QString w = word();
        bool ok = false;
        const int n = w.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a number").arg(w));
        return n;
    }
    // Any word other than summary yields Detail, with an error recorded unless the word was
    // "detail".
    Page page() {
        const QString w = word();
        if (w == u"summary")
            return Page::Summary;
        if (w != u"detail")
            fail(QStringLiteral("'%1' is not a sheet (detail or summary)").arg(w));
        return Page::Detail;
    }
    // Takes everything after the current position, spaces included, and marks the line as used up,
    // so a later end() passes.
    QString rest() {
        const QString r = m_at <= m_line.size() ? m_line.mid(m_at) : QString();
        m_at = m_line.size() + 1;
        return r;
    }
    // Fails when anything is left unread, even the empty word after a trailing space: "recalc " is
    // refused.
    void end() {
        if (m_at <= m_line.size())
            fail(QStringLiteral("more words than the action takes"));
    }
    // Keeps the first reason only, so the message names the earliest problem on the line.
    void fail(const QString& why) {
        if (m_error.isEmpty())
            m_error = why;
    }
    const QString& error() const { return m_error; }

private:
    QString m_line;
    qsizetype m_at = 0;
    QString m_error;
};

// Listed in the message for an unknown action.
const QString Actions = QStringLiteral(
    "set SHEET COL ROW TEXT, insert SHEET ROW COUNT, delete SHEET ROW COUNT, "
    "paste SHEET COL ROW TSVFILE, copyrows ROW COUNT, replace FIND REPLACE, summary MODE SORT, "
    "undo SHEET, redo SHEET, recalc");

// Reads one line into `a`; the reason when it cannot.
QString readLine(const QString& line, EditAction& a) {
    LineReader r(line);
    const QString command = r.word();
    if (command == u"set") {
        a.kind = EditAction::Set;
        a.page = r.page();
        a.col = r.number();
        a.row = r.number();
        a.text = unescaped(r.rest()); // none: the cell is emptied
    } else if (command == u"insert" || command == u"delete") {
        a.kind = command == u"insert" ? EditAction::Insert : EditAction::Delete;
        a.page = r.page();
        a.row = r.number();
        a.count = r.number();
        r.end();
    } else if (command == u"paste") {
        a.kind = EditAction::Paste;
        a.page = r.page();
        a.col = r.number();
        a.row = r.number();
        // The file name is kept raw, without unescaping, and is resolved against the script's
        // folder only when the action runs.
        a.text = r.rest();
        if (a.text.isEmpty())
            r.fail(QStringLiteral("the TSVFILE is missing"));
    } else if (command == u"copyrows") {
        a.kind = EditAction::CopyRows;
        a.row = r.number();
        a.count = r.number();
        r.end();
    } else if (command == u"replace") {
        a.kind = EditAction::Replace;
        // FIND is a single word and cannot contain a space; REPLACE takes the rest of the line and
        // may.
        a.text = unescaped(r.word());
        a.replacement = unescaped(r.rest());
        if (a.text.isEmpty())
            r.fail(QStringLiteral("the FIND text is missing"));
    } else if (command == u"summary") {
        a.kind = EditAction::Summary;
        a.mode = r.number();
        a.sort = r.number();
        r.end();
    } else if (command == u"undo" || command == u"redo") {
        a.kind = command == u"undo" ? EditAction::Undo : EditAction::Redo;
        a.page = r.page();
        r.end();
    } else if (command == u"recalc") {
        a.kind = EditAction::Recalc;
        r.end();
    } else {
        // An unknown command returns at once, before any word is checked.
        return QStringLiteral("unknown action '%1' (the actions: %2)").arg(command, Actions);
    }
    // Word errors carry the command as a prefix, for example "set: 'x' is not a number".
    return r.error().isEmpty() ? QString() : QStringLiteral("%1: %2").arg(command, r.error());
}

} // namespace

EditScript parseEditScript(const QString& script) {
    EditScript s;
    // A script ending in a newline leaves one empty entry after the split; the CR is removed from
    // each line, so CR LF scripts read the same as LF ones.
    QStringList lines = script.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // what follows the last line's end
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        EditAction a;
        // Numbers count every line of the script, skipped blank and # lines included, so messages
        // point at the line as the user sees it.
        a.line = i + 1;
        if (const QString why = readLine(line, a); !why.isEmpty()) {
            s.error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            // A single unreadable line cancels the whole script: an error is never returned
            // together with actions.
            s.actions.clear();
            return s;
        }
        s.actions.push_back(a);
    }
    return s;
}

namespace {

// What the program would show the user while the script runs: printed after
// the number of the line that caused it.
class ScriptReporter : public CalcHost, public Messages {
public:
    explicit ScriptReporter(QTextStream& err) : m_err(err) {}
    void setLine(int line) { m_line = line; }

    void notice(const QString& text) override { say(text); }
    // Questions are printed like notices; the answer is Cancel for Yes/No/Cancel, No for Yes/No,
    // and Ok for any other box.
    Answer show(const Box& box) override {
        say(box.text);
        // Nobody answers a script's questions: they are declined.
        return box.buttons == YesNoCancel ? Cancel : box.buttons == YesNo ? No : Ok;
    }

private:
    void say(const QString& text) {
        // Line breaks inside a message become spaces, so each message takes exactly one output
        // line.
        m_err << "line " << m_line << ": " << QString(text).replace(u'\n', u' ') << '\n';
    }

    QTextStream& m_err;
    int m_line = 0;
};

// Why the action cannot run on this document; empty when it can.
QString misfit(DocumentEditor& editor, const EditAction& a) {
    // Checks only positions and ranges against the sheet as it is now; Replace, Undo, Redo and
    // Recalc always pass. CopyRows never sets a page, so it is checked against the detail sheet.
    const Sheet& s = editor.sheet(a.page);
    const QString sheet = a.page == Page::Summary ? QStringLiteral("summary") : QStringLiteral("detail");
    // Rows below fixedRows are header rows that no action may touch.
    auto rowOutside = [&](int row) {
        return row < s.fixedRows() || row >= s.rowCount();
    };
    auto rows = [&] {
        return QStringLiteral("the %1 sheet has rows 1 to %2").arg(sheet).arg(s.rowCount() - 1);
    };
    switch (a.kind) {
    case EditAction::Set:
    case EditAction::Paste:
        if (!s.isDataCell(a.col, a.row))
            return QStringLiteral("cell %1,%2 is outside the %3 sheet (columns 1 to %4, rows 1 to %5)")
                .arg(a.col).arg(a.row).arg(sheet).arg(s.columnCount() - 1).arg(s.rowCount() - 1);
        if (a.kind == EditAction::Set && a.page == Page::Detail && !detailMayEdit(a.col, a.row))
            return QStringLiteral("cell %1,%2 cannot be typed into (小计 and 工程量 are computed)")
                .arg(a.col).arg(a.row);
        return {};
    case EditAction::Insert:
        // Insert accepts row == rowCount, which adds after the last row; delete and copyrows need
        // an existing row.
        if (a.row < s.fixedRows() || a.row > s.rowCount())
            return rows();
        return a.count < 1 ? QStringLiteral("COUNT must be 1 or more") : QString();
    case EditAction::Delete:
        if (rowOutside(a.row))
            return rows();
        return a.count < 1 ? QStringLiteral("COUNT must be 1 or more") : QString();
    case EditAction::CopyRows:
        // Both the first and the last copied row must exist; for row 5 and count 3 that means rows
        // 5 and 7. COUNT is checked only after the rows.
        if (rowOutside(a.row) || rowOutside(a.row + a.count - 1))
            return rows();
        return a.count < 1 ? QStringLiteral("COUNT must be 1 or more") : QString();
    case EditAction::Summary:
        // These numbers are later cast straight to SummaryMode and SummarySort, so their ranges
        // are bounded here.
        if (a.mode < 0 || a.mode > 3 || a.sort < 0 || a.sort > 2)
            return QStringLiteral("MODE takes 0 to 3 and SORT 0 to 2");
        return {};
    default: return {};
    }
}

} // namespace

int runEditScript(DocumentEditor& editor, const EditScript& script, const QDir& folder,
                  QTextStream& err) {
    ScriptReporter reporter(err);
    // The reporter receives the calc engine's output for the whole run; HostBack sets the host
    // back to null on every return, because the reporter lives only in this frame.
    editor.calc().setHost(&reporter);
    struct HostBack {
        CalcEngine& calc;
        ~HostBack() { calc.setHost(nullptr); }
    } hostBack{editor.calc()};
    for (const EditAction& a : script.actions) {
        reporter.setLine(a.line);
        // Each action is checked against the document as the earlier actions left it, so row
        // numbers refer to the sheet after any earlier inserts and deletes.
        if (const QString why = misfit(editor, a); !why.isEmpty()) {
            err << "quantor-cli: line " << a.line << ": " << why << '\n';
            return ExitUsage;
        }
        switch (a.kind) {
        case EditAction::Set: editor.type(a.page, a.col, a.row, a.text); break;
        case EditAction::Insert: editor.insertRows(a.page, a.row, a.count); break;
        case EditAction::Delete: editor.deleteRows(a.page, a.row, a.count); break;
        case EditAction::Paste: {
            QFile file(folder.absoluteFilePath(a.text));
            if (!file.open(QIODevice::ReadOnly)) {
                err << "quantor-cli: line " << a.line << ": cannot read " << file.fileName()
                    << ": " << file.errorString() << '\n';
                return ExitFailure;
            }
            editor.sheet(a.page).setCurrentCell(a.col, a.row);
            QString text = QString::fromUtf8(file.readAll());
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1); // the mark of a UTF-8 file, no text of a cell
            editor.paste(a.page, a.col, a.row, fromTabSeparated(text));
            break;
        }
        case EditAction::CopyRows: editor.copyRows(a.row, a.count); break;
        case EditAction::Replace: editor.replaceAll(a.text, a.replacement, reporter); break;
        case EditAction::Summary:
            editor.buildSummary(SummaryMode(a.mode), SummarySort(a.sort), &reporter);
            break;
        case EditAction::Undo:
            // An empty history is reported as a message, not as a failure, and the run goes on.
            if (!editor.undo(a.page))
                reporter.notice(QStringLiteral("nothing to undo"));
            break;
        case EditAction::Redo:
            if (!editor.redo(a.page))
                reporter.notice(QStringLiteral("nothing to redo"));
            break;
        case EditAction::Recalc: editor.recalculate(); break;
        }
    }
    return ExitOk;
}

} // namespace quantor::cli

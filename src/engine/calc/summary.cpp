/*
 * Builds the summary sheet from the detail sheet and answers lookups from a summary line back to
 * its detail rows. Grouping gathers the included detail rows into a table keyed by trimmed name or
 * by quota code, either over the whole sheet or chapter by chapter, and appends the sorted entries
 * below the header row. Each appended entry line keeps its source row numbers, joined by carriage
 * returns, in the note of its Number cell. reverseLookup and batchRename read that list back. The
 * mode and sort are stored as numbers in the notes of cells (0,0) and (1,0), so summaryPageShown
 * can rebuild the same way.
 */
#include "engine/calc/summary.h"

#include "engine/editing/sheethistory.h"

#include "engine/calc/calchost.h"
#include "engine/calc/calctexts.h"
#include "engine/calc/sheettext.h"
#include "engine/calc/subtotals.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/pinyin/pinyinorder.h"

#include <QHash>

#include <algorithm>

namespace quantor {

namespace {

QString cut(const QString& value, int length) {
    return value.size() > length ? value.left(length) : value;
}

// The source-row list keeps whole row numbers only: a number cut in half
// would point at another row.
QString appendRowNumber(const QString& id, int row) {
    // Once the list would pass groupfield::Id characters it stops growing, though groupRow still
    // adds that row's quantity; "12\r40" with row 41 becomes "12\r40\r41" only while it fits.
    const QString more = id + u'\r' + QString::number(row);
    return more.size() > groupfield::Id ? id : more;
}

struct GroupEntry {
    QString id, debh, name, unit, amount, memo;
};

// The in-memory grouping table: entries in order of first appearance,
// found by their key as the field stores it.
class GroupingTable {
public:
    // The pointer points into m_entries and may dangle after the next add, because push_back can
    // reallocate the vector.
    GroupEntry* find(const QString& key) {
        const auto it = m_byKey.constFind(key);
        return it == m_byKey.constEnd() ? nullptr : &m_entries[size_t(*it)];
    }
    // Call only after find failed: a repeated key would be re-pointed at the new entry, and the
    // old entry could no longer be found.
    void add(const QString& key, GroupEntry e) {
        m_byKey.insert(key, int(m_entries.size()));
        m_entries.push_back(std::move(e));
    }
    std::vector<GroupEntry>& entries() { return m_entries; }

private:
    std::vector<GroupEntry> m_entries;
    QHash<QString, int> m_byKey;
};

// Rows whose code cell marks a heading kind or a SUB row never enter a group.
bool skippedByMark(QStringView mark) {
    const RowKind k = rowKindOf(mark);
    return isHeading(k) || k == RowKind::Sub;
}

void groupRow(GroupingTable& table, const Sheet& d, int r, SummaryMode mode) {
    const QString code = d.text(detailcol::Code, r);
    const QString name = trimmedText(d.text(detailcol::Name, r));
    const bool byCode = mode == SummaryMode::ByCode;
    // The key is cut as the field is, so two names that agree in their first groupfield::Name
    // characters merge into one entry.
    const QString key = byCode ? cut(trimmedText(code), groupfield::Debh) : cut(name, groupfield::Name);
    const QString& quantity = d.text(detailcol::Quantity, r);
    const QString& remark = d.text(detailcol::Remark, r);
    if (GroupEntry* e = table.find(key)) {
        e->id = appendRowNumber(e->id, r);
        // The first non-empty code (name grouping only) and the first non-empty remark win; the
        // unit stays that of the first row.
        if (!byCode && e->debh.isEmpty() && !code.isEmpty())
            e->debh = cut(code, groupfield::Debh);
        if (e->memo.isEmpty() && !remark.isEmpty())
            e->memo = cut(remark, groupfield::Memo);
        // The total is kept as formatted text and parsed back on the next row; a non-number counts
        // as 0, so "3", "x", "1.5" give the formatting of 4.5.
        e->amount = cut(formatNumber(numberOr(e->amount, 0) + numberOr(quantity, 0), SummaryPattern),
                        groupfield::Amount);
        return;
    }
    // A new key starts an entry listing this row alone; the name is stored trimmed, the code as
    // written.
    table.add(key, GroupEntry{QString::number(r), cut(code, groupfield::Debh),
                              cut(name, groupfield::Name),
                              cut(d.text(detailcol::Unit, r), groupfield::Unit),
                              cut(quantity, groupfield::Amount), cut(remark, groupfield::Memo)});
}

// Every mode except ByCode needs a non-blank name; ByCode needs a non-blank code.
bool included(const Sheet& d, int r, SummaryMode mode) {
    if (skippedByMark(d.text(detailcol::Code, r)))
        return false;
    if (mode == SummaryMode::ByCode)
        return !isBlank(d.text(detailcol::Code, r));
    return !isBlank(d.text(detailcol::Name, r));
}

void sortEntries(std::vector<GroupEntry>& entries, SummarySort sort) {
    // No sorting, or any unknown option, keeps the order of first appearance.
    if (sort != SummarySort::ByName && sort != SummarySort::ByCode)
        return;
    const bool byName = sort == SummarySort::ByName;
    // Equal keys fall back on the other column, so that the order does not
    // depend on where an item first appeared.
    std::stable_sort(entries.begin(), entries.end(), [&](const GroupEntry& a, const GroupEntry& b) {
        int c = comparePinyin(byName ? a.name : a.debh, byName ? b.name : b.debh);
        if (c == 0)
            c = comparePinyin(byName ? a.debh : a.name, byName ? b.debh : b.name);
        return c < 0;
    });
}

int appendLine(Sheet& s) {
    s.appendRows(1);
    return s.rowCount() - 1;
}

void writeEntries(Sheet& s, std::vector<GroupEntry>& entries, SummarySort sort) {
    sortEntries(entries, sort);
    for (const GroupEntry& e : entries) {
        const int line = appendLine(s);
        s.setText(summarycol::Code, line, e.debh);
        s.setText(summarycol::Name, line, e.name);
        s.setText(summarycol::Unit, line, e.unit);
        s.setText(summarycol::Quantity, line, e.amount);
        s.setText(summarycol::Remark, line, e.memo);
        s.setNote(summarycol::Number, line, e.id);
    }
}

void group(Document& doc, SummaryMode mode, SummarySort sort, CalcHost& host) {
    const Sheet& d = doc.detail;
    Sheet& s = doc.summary;
    host.progressStarted(d.rowCount() - 1);
    {
        BulkUpdate bulk(s);
        s.setRowCount(1);
        if (mode == SummaryMode::BySystem) {
            // Rows before the first chapter row belong to no chapter and are not grouped.
            int chapter = -1;
            GroupingTable table;
            // Writes the current chapter's heading line and then its entries, and starts an empty
            // table; a chapter with no included rows still gets its heading line.
            auto flush = [&] {
                if (chapter < 0)
                    return;
                const int line = appendLine(s);
                s.setText(summarycol::Code, line, QString::fromUtf16(marks::Chapter));
                s.setText(summarycol::Name, line, d.text(detailcol::Name, chapter));
                writeEntries(s, table.entries(), sort);
                table = GroupingTable();
            };
            for (int r = 1; r < d.rowCount(); ++r) {
                if (rowKindOf(d.text(detailcol::Code, r)) == RowKind::Chapter) {
                    flush();
                    chapter = r;
                } else if (chapter >= 0 && included(d, r, mode)) {
                    groupRow(table, d, r, mode);
                }
                host.progressMoved(r);
            }
            flush();
        } else {
            GroupingTable table;
            for (int r = 1; r < d.rowCount(); ++r) {
                if (included(d, r, mode))
                    groupRow(table, d, r, mode);
                host.progressMoved(r);
            }
            writeEntries(s, table.entries(), sort);
        }
        // Written here too, since summaryPageShown calls group directly.
        s.setNote(0, 0, QString::number(int(mode)));
        s.setNote(1, 0, QString::number(int(sort)));
        s.recomputeRowHeights();
    }
    host.progressFinished();
}

int noteNumber(const Sheet& s, int col) {
    bool ok = false;
    const int v = trimmedView(s.note(col, 0)).toInt(&ok);
    // An empty note reads as 0, so a sheet that was never built counts as the whole-project mode
    // with no sorting.
    return ok ? v : 0;
}

} // namespace

SummaryMode storedSummaryMode(const Sheet& summary) { return SummaryMode(noteNumber(summary, 0)); }
SummarySort storedSummarySort(const Sheet& summary) { return SummarySort(noteNumber(summary, 1)); }

void buildSummary(Document& doc, SummaryMode mode, SummarySort sort, CalcHost* host) {
    CalcHost& h = hostOrSilent(host);
    if (mode == SummaryMode::SubTables)
        extractSubTables(doc, &h);
    else
        group(doc, mode, sort, h);
    // Written after either path, so a SubTables build also records mode 2.
    doc.summary.setNote(0, 0, QString::number(int(mode)));
    doc.summary.setNote(1, 0, QString::number(int(sort)));
    doc.summary.setColumnHidden(summarycol::Formula, true);
}

SummaryPageAction summaryPageShown(Document& doc, const CalcSettings& settings, CalcHost* host) {
    if (doc.summary.rowCount() <= 1)
        return SummaryPageAction::OpenOptionsDialog;
    if (!settings.rebuildSummaryOnShow)
        return SummaryPageAction::Nothing;
    // Mode 2 is recognised only by the exact note text "2"; any other note is rebuilt by grouping
    // with the stored mode and sort.
    if (doc.summary.note(0, 0) == u"2") {
        extractSubTables(doc, host);
    } else {
        group(doc, storedSummaryMode(doc.summary), storedSummarySort(doc.summary),
              hostOrSilent(host));
    }
    return SummaryPageAction::Rebuilt;
}

void reverseLookup(Document& doc, int line) {
    const Sheet& d = doc.detail;
    const Sheet& s = doc.summary;
    Sheet& re = doc.reverseLookup;
    BulkUpdate bulk(re);
    // Column 0 of each copied line holds the detail row number, and only the columns that both
    // sheets have are copied.
    auto copyRow = [&](int n) {
        const int at = appendLine(re);
        re.setText(0, at, QString::number(n));
        for (int c = 1; c < detailcol::Count && c < re.columnCount(); ++c)
            re.setText(c, at, d.text(c, n));
        re.recomputeRowHeight(at);
    };
    re.setRowCount(1);
    const QString& list = s.note(summarycol::Number, line);
    // A line with a source-row list is looked up by that list alone; entries that are not numbers
    // are skipped.
    if (!list.isEmpty()) {
        for (const QString& entry : list.split(u'\r')) {
            bool ok = false;
            const int n = entry.toInt(&ok);
            if (ok)
                copyRow(n);
        }
        return;
    }
    // Lines without a list, such as the chapter lines that group writes, fall back on matching
    // trimmed detail names; an empty name finds nothing.
    const QString name = trimmedText(s.text(summarycol::Name, line));
    if (name.isEmpty())
        return;
    for (int r = 1; r < d.rowCount(); ++r)
        if (trimmedView(d.text(detailcol::Name, r)) == name)
            copyRow(r);
}

QString selectionSum(const Sheet& sheet, int col, int top, int bottom, NumberPattern pattern) {
    long double sum = 0;
    // Top is clamped to 0 and bottom to the last row, so rows -3..100 on a 10-row sheet sum rows
    // 0..9; a top above the bottom gives 0.
    for (int r = std::max(top, 0); r <= bottom && r < sheet.rowCount(); ++r)
        sum += cellNumber(sheet, col, r);
    return calctext::SelectionSumPrefix + formatNumber(sum, pattern);
}

bool batchRename(Document& doc, int line, const QString& code, const QString& name,
                 const QString& unit, SheetHistory* history) {
    const QString list = doc.summary.note(summarycol::Number, line);
    if (list.isEmpty())
        return false;
    {
        Sheet& d = doc.detail;
        HistoryStep step(history);
        BulkUpdate bulk(d);
        // With a history, the write goes through it, so it is recorded in the single step opened
        // above.
        auto write = [&](int col, int row, const QString& text) {
            if (history)
                history->write(col, row, text);
            else
                d.setText(col, row, text);
        };
        for (const QString& entry : list.split(u'\r')) {
            bool ok = false;
            const int n = entry.toInt(&ok);
            // Entries that are not numbers, or that point at the header row or past the last row,
            // are skipped.
            if (!ok || n < 1 || n >= d.rowCount())
                continue;
            write(detailcol::Code, n, code);
            write(detailcol::Name, n, name);
            write(detailcol::Unit, n, unit);
        }
    }
    // The history step and the bulk update have ended here, so the summary line and the reverse
    // lookup change outside the undo step.
    doc.summary.setText(summarycol::Code, line, code);
    doc.summary.setText(summarycol::Name, line, name);
    doc.summary.setText(summarycol::Unit, line, unit);
    reverseLookup(doc, line);
    return true;
}

} // namespace quantor

// The sheet's side of the journal: what each change records before it is
// made, and how a journal is taken back.
#include "engine/sheet/sheetjournal.h"

#include <algorithm>
#include <iterator>

namespace quantor {

namespace {

// Equal only when both vectors have the same length and every pair of cells matches in text,
// style, kind and the hasExtra flag; the hidden texts themselves are compared separately by
// sameExtras.
bool sameCells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Cell& x, const Cell& y) {
        return x.text == y.text && x.style == y.style && x.kind == y.kind &&
               x.hasExtra == y.hasExtra;
    });
}

// A row whose cells vector is shorter than col (for example a row never written, with no cells)
// reads as the empty string, so rows of different lengths can still be compared column by column.
const QString& textOf(const Row& r, int col) {
    static const QString empty;
    return size_t(col) < r.cells.size() ? r.cells[size_t(col)].text : empty;
}

// Order matters: the same hidden texts stored in a different order count as different.
bool sameExtras(const std::vector<HiddenText>& a, const std::vector<HiddenText>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const HiddenText& x, const HiddenText& y) {
                          return x.col == y.col && x.kind == y.kind && x.text == y.text;
                      });
}

} // namespace

// Stamp and journalMark are left out, so a row that was written and then written back compares
// equal to its recorded copy.
bool sameRow(const Row& a, const Row& b) {
    auto blank = [](const Row& r) {
        return std::all_of(r.cells.begin(), r.cells.end(), [](const Cell& c) {
            return c.text.isEmpty() && c.style == 0 && c.kind == 0 && !c.hasExtra;
        });
    };
    // Cell vectors of different lengths are equal only when both are entirely blank. For example,
    // a row given 11 empty cells by a write that was then cleared still matches its recorded copy
    // with no cells.
    const bool cellsSame = a.cells.size() == b.cells.size() ? sameCells(a.cells, b.cells)
                                                            : blank(a) && blank(b);
    return cellsSame && sameExtras(a.extras, b.extras) && a.height == b.height &&
           a.style == b.style && a.hidden == b.hidden && a.flags == b.flags &&
           a.outline == b.outline;
}

// Row by row, in order; vectors of different lengths are never equal.
bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Row& x, const Row& y) { return sameRow(x, y); });
}

// The snapshot is held through a shared_ptr, so copying an Entry does not copy the SheetSettings.
SheetJournal::Entry SheetJournal::settingsEntry(SheetSettings settings) {
    SheetJournal::Entry e;
    e.kind = SheetJournal::Entry::Settings;
    e.settings = std::make_shared<SheetSettings>(std::move(settings));
    return e;
}

// True when any entry changes which row sits at which position. After that, RowBefore positions no
// longer name a fixed row.
bool SheetJournal::movesRows() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return e.kind == Entry::RowsInserted || e.kind == Entry::RowsDeleted ||
               e.kind == Entry::Whole;
    });
}

// The recorded positions of RowBefore entries, in recording order; after rows moved they may no
// longer match the rows now at those positions.
std::vector<int> SheetJournal::changedRows() const {
    std::vector<int> rows;
    for (const Entry& e : m_entries)
        if (e.kind == Entry::RowBefore)
            rows.push_back(e.at);
    return rows;
}

// Bumping the generation makes every journalMark, columns mark and settings mark from an earlier
// journal stale, so each row, the columns and the settings are recorded again at their first
// change in this journal.
void Sheet::beginJournal() {
    Q_ASSERT(!m_journal && !m_reverting);
    m_journal = std::make_unique<SheetJournal>();
    ++m_journalGeneration;
}

SheetJournal Sheet::endJournal() {
    // With no journal open, the result is an empty journal.
    if (!m_journal)
        return {};
    SheetJournal journal = std::move(*m_journal);
    m_journal.reset();
    // A row written and written back is no change. Only while no row moved:
    // a recorded position names another row after rows came or went.
    std::vector<SheetJournal::Entry>& entries = journal.m_entries;
    // If a row was recorded and then written back, its RowBefore entry is dropped. Comparing e.row
    // with m_rows[e.at] is only meaningful while every position still names the same row.
    if (!journal.movesRows())
        std::erase_if(entries, [this](const SheetJournal::Entry& e) {
            return e.kind == SheetJournal::Entry::RowBefore && sameRow(e.row, m_rows[size_t(e.at)]);
        });
    return journal;
}

// Copies the whole row (cells, hidden texts, look) before it changes. Setting the mark means later
// writes to this row in the same journal add no further entry, so the entry holds the row as it
// was at the first change.
void Sheet::recordRow(int row) {
    Row& r = m_rows[size_t(row)];
    SheetJournal::Entry e;
    e.kind = SheetJournal::Entry::RowBefore;
    e.at = row;
    e.row = r;
    r.journalMark = m_journalGeneration;
    m_journal->m_entries.push_back(std::move(e));
}

// All columns are copied in one entry, once per journal generation.
void Sheet::recordColumns() {
    SheetJournal::Entry e;
    e.kind = SheetJournal::Entry::Columns;
    e.columns = m_columns;
    m_columnsMark = m_journalGeneration;
    m_journal->m_entries.push_back(std::move(e));
}

// With once false the mark stays as it was, so a later settings change in the same journal still
// records its own snapshot. The snapshot taken before rows move then sits between the row entries
// it belongs with.
void Sheet::recordSettings(bool once) {
    if (once)
        m_settingsMark = m_journalGeneration;
    m_journal->m_entries.push_back(SheetJournal::settingsEntry(settings()));
}

bool Sheet::hasCellsMovingWithRows() const {
    return !m_merged.isEmpty() || !m_namedCells.isEmpty() || !m_fieldCells.isEmpty();
}

void Sheet::recordSettingsBeforeRowsMove() {
    if (hasCellsMovingWithRows())
        recordSettings(false);
}

// A full copy of rows, columns, styles, both style lookups and the settings. Reverting it swaps
// everything back in one step.
void Sheet::recordWhole() {
    SheetJournal::Entry e;
    e.kind = SheetJournal::Entry::Whole;
    e.whole = std::make_shared<WholeSheet>();
    WholeSheet& w = *e.whole;
    w.rows = m_rows;
    w.columns = m_columns;
    w.styles = m_styles;
    w.styleIndex = m_styleIndex;
    w.backgroundCache = m_backgroundCache;
    w.settings = settings();
    m_journal->m_entries.push_back(std::move(e));
    // Everything is kept as it was: nothing needs recording again.
    for (Row& r : m_rows)
        r.journalMark = m_journalGeneration;
    m_columnsMark = m_settingsMark = m_journalGeneration;
}

// Example: the last entry inserted 2 rows at 10 (rows 10..11). An insertion of 1 row at 10, 11 or
// 12 lands inside or right after that block and makes it 3 rows at 10, so reverting deletes one
// contiguous block.
void Sheet::recordInsertion(int at, int count) {
    std::vector<SheetJournal::Entry>& entries = m_journal->m_entries;
    // Rows added one after another (a growing summary) are one block.
    if (!entries.empty()) {
        SheetJournal::Entry& last = entries.back();
        if (last.kind == SheetJournal::Entry::RowsInserted && at >= last.at && at <= last.at + last.count) {
            last.count += count;
            return;
        }
    }
    SheetJournal::Entry e;
    e.kind = SheetJournal::Entry::RowsInserted;
    e.at = at;
    e.count = count;
    entries.push_back(std::move(e));
}

// Captures the sheet-wide state that swapSettings exchanges. Rows, columns, styles, current cell
// and selection are not part of it.
SheetSettings Sheet::settings() const {
    SheetSettings s;
    s.font = m_font;
    s.fontColour = m_fontColour;
    s.defaultStyle = m_defaultStyle;
    s.sheetNote = m_sheetNote;
    s.defaultRowHeight = m_defaultRowHeight;
    s.defaultColWidth = m_defaultColWidth;
    s.fixedRows = m_fixedRows;
    s.fixedCols = m_fixedCols;
    s.frozenRow = m_frozenRow;
    s.frozenCol = m_frozenCol;
    s.zoom = m_zoom;
    s.pageSetup = m_pageSetup;
    s.merged = m_merged;
    s.namedCells = m_namedCells;
    s.fieldCells = m_fieldCells;
    return s;
}

// Swapping instead of assigning leaves the replaced state in s, so the same entry serves as the
// inverse.
void Sheet::swapSettings(SheetSettings& s) {
    std::swap(m_font, s.font);
    std::swap(m_fontColour, s.fontColour);
    std::swap(m_defaultStyle, s.defaultStyle);
    std::swap(m_sheetNote, s.sheetNote);
    std::swap(m_defaultRowHeight, s.defaultRowHeight);
    std::swap(m_defaultColWidth, s.defaultColWidth);
    std::swap(m_fixedRows, s.fixedRows);
    std::swap(m_fixedCols, s.fixedCols);
    std::swap(m_frozenRow, s.frozenRow);
    std::swap(m_frozenCol, s.frozenCol);
    std::swap(m_zoom, s.zoom);
    std::swap(m_pageSetup, s.pageSetup);
    std::swap(m_merged, s.merged);
    std::swap(m_namedCells, s.namedCells);
    std::swap(m_fieldCells, s.fieldCells);
}

void Sheet::swapWhole(WholeSheet& w) {
    std::swap(m_rows, w.rows);
    std::swap(m_columns, w.columns);
    std::swap(m_styles, w.styles);
    std::swap(m_styleIndex, w.styleIndex);
    std::swap(m_backgroundCache, w.backgroundCache);
    swapSettings(w.settings);
    // Column revisions follow the restored column count; any column added gets 0.
    m_columnRevisions.resize(m_columns.size(), 0);
}

// Entries are undone newest first. Each one, after its swap, holds what it replaced and goes to
// out, so out is in reverse order. Reverting the inverse therefore replays the original changes
// oldest first.
SheetJournal Sheet::revert(SheetJournal journal) {
    Q_ASSERT(!m_journal);
    SheetJournal inverse;
    std::vector<SheetJournal::Entry>& out = inverse.m_entries;
    out.reserve(journal.m_entries.size());
    beginUpdate(); // observers hear one reset at the end
    m_reverting = true;
    for (auto it = journal.m_entries.rbegin(); it != journal.m_entries.rend(); ++it) {
        SheetJournal::Entry& e = *it;
        switch (e.kind) {
        case SheetJournal::Entry::RowBefore:
            // A position past the end is skipped, but the entry is still passed on to the inverse.
            if (e.at < rowCount()) {
                Row& r = m_rows[size_t(e.at)];
                std::swap(r, e.row);
                r.stamp = ++m_stamp;
                // Zero never equals a generation from beginJournal, so the next journal records
                // this row again.
                r.journalMark = 0;
                // Only the columns whose texts differ: caches of the others
                // (the links between rows) stay true.
                for (int c = 0; c < columnCount(); ++c)
                    if (textOf(r, c) != textOf(e.row, c))
                        ++m_columnRevisions[size_t(c)];
            }
            out.push_back(std::move(e));
            break;
        // The settings snapshot is pushed before the deletion entry. When the inverse is reverted,
        // the rows are put back first and the snapshot is restored after, undoing however
        // placeRows moved merged and named cells.
        case SheetJournal::Entry::RowsInserted: {
            // Merged and named cells move with the rows: kept as they are now,
            // so that doing this again puts them back exactly.
            if (hasCellsMovingWithRows())
                out.push_back(SheetJournal::settingsEntry(settings()));
            SheetJournal::Entry d;
            d.kind = SheetJournal::Entry::RowsDeleted;
            d.at = e.at;
            // Clamped to the rows that remain, so an insertion that ran past the current end takes
            // only what exists.
            d.rows = takeRows(e.at, std::min(e.count, rowCount() - e.at));
            out.push_back(std::move(d));
            break;
        }
        case SheetJournal::Entry::RowsDeleted: {
            if (hasCellsMovingWithRows())
                out.push_back(SheetJournal::settingsEntry(settings()));
            SheetJournal::Entry i;
            i.kind = SheetJournal::Entry::RowsInserted;
            // Clamped so the rows are put back at the end if the sheet is now shorter than the
            // recorded position.
            i.at = std::min(e.at, rowCount());
            i.count = int(e.rows.size());
            for (Row& r : e.rows) {
                r.stamp = ++m_stamp;
                r.journalMark = 0;
            }
            placeRows(i.at, std::move(e.rows));
            out.push_back(std::move(i));
            break;
        }
        case SheetJournal::Entry::Columns:
            std::swap(m_columns, e.columns);
            out.push_back(std::move(e));
            break;
        case SheetJournal::Entry::Settings:
            swapSettings(*e.settings);
            out.push_back(std::move(e));
            break;
        case SheetJournal::Entry::Whole:
            swapWhole(*e.whole);
            // The whole row layout may differ, so structure caches must see a new revision.
            ++m_structureRevision;
            out.push_back(std::move(e));
            break;
        }
    }
    // Rows that came back or went: whatever was read from the sheet is stale.
    if (inverse.movesRows())
        for (quint64& revision : m_columnRevisions)
            ++revision;
    // Reverting can shrink the sheet, so the current cell is pulled back into range; with 0 rows
    // it becomes 0.
    m_curRow = std::clamp(m_curRow, 0, std::max(rowCount() - 1, 0));
    m_curCol = std::clamp(m_curCol, 0, std::max(columnCount() - 1, 0));
    m_reverting = false;
    // The swaps above do not go through the writers, so the change is flagged here for endUpdate
    // to tell the observers.
    m_changedDuringUpdate = true;
    endUpdate();
    return inverse;
}

} // namespace quantor

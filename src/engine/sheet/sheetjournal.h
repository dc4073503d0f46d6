#pragma once

#include "engine/sheet/sheet.h"

#include <memory>
#include <vector>

namespace quantor {

// The settings a sheet holds beside its rows and columns: fonts, the default
// style, panes, zoom, page setup, merged and named cells.
struct SheetSettings {
    FontSpec font;
    Colour fontColour = colours::WindowText;
    StyleId defaultStyle = 0;
    QString sheetNote;
    int defaultRowHeight = 19, defaultColWidth = 64;
    int fixedRows = 1, fixedCols = 1, frozenRow = 1, frozenCol = 1;
    int zoom = 100;
    PageSetup pageSetup;
    QList<CellRange> merged;
    QList<NamedCell> namedCells, fieldCells;
};

// Everything a sheet holds but its view state and its listeners.
struct WholeSheet {
    std::vector<Row> rows;
    std::vector<Column> columns;
    std::vector<CellStyle> styles;
    QHash<CellStyle, StyleId> styleIndex;
    QHash<quint64, StyleId> backgroundCache;
    SheetSettings settings;
};

// True when two rows hold the same texts, hidden texts, styles, height and
// flags (a row never written and one written back to empty hold the same).
bool sameRow(const Row& a, const Row& b);
bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b);

// What one step of editing changed in a sheet, kept as the states things had
// before they changed: rows as they were, rows inserted, rows deleted with all
// they held, the columns and the sheet's settings as they were. The sheet
// writes it while a journal is open (Sheet::beginJournal), whoever made the
// change: the user's edit, the calculation's results, propagated units. It
// takes it back with Sheet::revert, which gives the journal that takes the
// revert back in turn: undo and redo are the same operation.
class SheetJournal {
public:
    bool isEmpty() const { return m_entries.empty(); }
    int entryCount() const { return int(m_entries.size()); }
    // True when rows came or went, or the whole sheet was replaced.
    bool movesRows() const;
    // The rows whose content or look changed, when no row moved.
    std::vector<int> changedRows() const;

private:
    friend class Sheet;

    struct Entry {
        enum Kind : quint8 { RowBefore, RowsInserted, RowsDeleted, Columns, Settings, Whole };
        Kind kind = RowBefore;
        int at = 0, count = 0;
        Row row;               // RowBefore
        std::vector<Row> rows; // RowsDeleted
        std::vector<Column> columns;
        std::shared_ptr<SheetSettings> settings;
        std::shared_ptr<WholeSheet> whole;
    };

    static Entry settingsEntry(SheetSettings settings);

    std::vector<Entry> m_entries;
};

} // namespace quantor

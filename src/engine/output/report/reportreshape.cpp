/*
 * Prepares a copied staging sheet for printing. deleteRowsWhere removes data rows chosen by a
 * predicate. spanRow turns a heading row into one merged, styled cell and first saves the row's
 * column-1 mark in its note, which printedRowMark reads back later. reshapeDetailForPrint works in
 * a fixed order: it keeps only SUB rows when asked, drops "#" rows, merges headings and splits
 * long SUB tables in one pass, and then rewrites the formula signs. The summary version only
 * merges "*" rows.
 */
#include "engine/output/report/reportreshape.h"

#include "engine/document/columns.h"
#include "engine/output/report/printoptions.h"
#include "engine/output/report/reporttexts.h"
#include "engine/sheet/sheet.h"

#include <functional>

namespace quantor {

namespace {

using namespace detailcol;

// Row marks in the Code column, compared as whole texts, so a "**" section row never counts as a
// "*" chapter row.
const QString ChapterMark = QStringLiteral("*");
const QString SectionMark = QStringLiteral("**");
const QString SubMark = QStringLiteral("∑");

// Deletes the data rows that `drop` names, a run of neighbours at a time.
void deleteRowsWhere(Sheet& sheet, const std::function<bool(int)>& drop) {
    // Scans from the bottom so deletions never shift rows not yet visited. Each run of
    // neighbouring matches is widened upward and removed with one deleteRows call. Example: with
    // one fixed row and drop true for rows 3, 4 and 5 of rows 1..6, row 6 is kept, the run grows
    // from 5 down to 3, deleteRows(3, 3) runs, and the scan resumes at row 2.
    int row = sheet.rowCount() - 1;
    while (row >= sheet.fixedRows()) {
        if (!drop(row)) {
            --row;
            continue;
        }
        int first = row;
        while (first - 1 >= sheet.fixedRows() && drop(first - 1))
            --first;
        sheet.deleteRows(first, row - first + 1);
        row = first - 1;
    }
}

// Shows `text` in (col, row) across columns col..lastCol with the font style
// bits `styleBits` added. Column 1 keeps the row mark in its note, since its text
// may be replaced.
void spanRow(Sheet& sheet, int col, int lastCol, int row, const QString& text, quint8 styleBits) {
    // The note is written only while it is empty, so a second span of the same row keeps the mark
    // saved the first time.
    if (sheet.note(Code, row).isEmpty())
        sheet.setNote(Code, row, sheet.text(Code, row));
    sheet.setText(col, row, text);
    // Clamped so the clearing and merging never reach past the sheet's last column.
    lastCol = std::min(lastCol, sheet.columnCount() - 1);
    for (int c = col + 1; c <= lastCol; ++c)
        sheet.setText(c, row, QString());
    // The font name stays as it is (usually the sheet's own): the report's
    // content font is applied after the reshaping.
    CellStyle style = sheet.effectiveStyle(col, row);
    // The bits are OR-ed onto the effective style, so bold or italic already there stays, and the
    // Font mask bit records the font as set.
    style.font.styleBits |= styleBits;
    style.setMask |= setmask::Font;
    sheet.setCellStyle(col, row, style);
    if (lastCol > col) {
        // Every merge touching this row is dropped before the new span is added, so the row never
        // holds overlapping ranges. A span clamped to a single column leaves the merges untouched.
        QList<CellRange> merged = sheet.mergedRanges();
        merged.removeIf([&](const CellRange& m) { return m.top <= row && m.bottom >= row; });
        merged.push_back({col, row, lastCol, row});
        sheet.setMergedRanges(merged);
    }
}

// CRLF is replaced first so that it gives one break, not two. A lone CR also counts as a break,
// and empty lines are kept.
QStringList textLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

} // namespace

// Depth rises at "]" and falls at "[", never below zero, so a stray "[" does not push the text to
// its left inside a remark. Example: "a*[x*y]/b" gives "a×[x*y]÷b". Each sign is replaced by one
// character, so the length is unchanged.
QString printedFormula(const QString& formula) {
    QString out = formula;
    int depth = 0;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        const QChar c = out[i];
        if (c == u']')
            ++depth;
        else if (c == u'[')
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && c == u'*')
            out[i] = QChar(0x00D7);
        else if (depth == 0 && c == u'/')
            out[i] = QChar(0x00F7);
    }
    return out;
}

// Falls back to the cell text when spanRow never saved a mark in the note.
QString printedRowMark(const Sheet& staging, int row) {
    const QString& kept = staging.note(Code, row);
    return kept.isEmpty() ? staging.text(Code, row) : kept;
}

void reshapeDetailForPrint(Sheet& s, const PrintOptions& options) {
    // Widened so that every detailcol index used below names an existing column.
    if (s.columnCount() < Count)
        s.setColumnCount(Count);
    // This removes every row not marked "∑", chapter and section rows included, so the heading
    // merge below then finds none.
    if (options.subRowsOnly)
        deleteRowsWhere(s, [&](int r) { return s.text(Code, r) != SubMark; });
    deleteRowsWhere(s, [&](int r) { return s.text(Remark, r) == u"#"; });

    for (int r = s.fixedRows(); r < s.rowCount(); ++r) {
        const QString mark = s.text(Code, r);
        // Chapter rows span from Code to Remark and show the name in bold. Section rows start at
        // Location and show the location, a space and the name in bold italic.
        if (options.mergeHeadings && mark == ChapterMark)
            spanRow(s, Code, Remark, r, s.text(Name, r), fontstyle::Bold);
        else if (options.mergeHeadings && mark == SectionMark)
            spanRow(s, Location, Remark, r, s.text(Location, r) + u' ' + s.text(Name, r),
                    fontstyle::Bold | fontstyle::Italic);

        const QString formula = s.text(Formula, r);
        // Only formulas containing "SUB" that also have more than MaxSubTableLines lines are
        // split.
        if (!formula.contains(QStringLiteral("SUB")))
            continue;
        const QStringList lines = textLines(formula);
        if (lines.size() <= MaxSubTableLines)
            continue;
        const QString name = s.text(Name, r);
        const int added = int(lines.size()) - 1;
        s.insertRows(r + 1, added);
        for (int i = 1; i < lines.size(); ++i) {
            const int row = r + i;
            s.setText(Formula, row, lines[i]);
            // Each new row takes the original row's name, the SUB location text and the "∑" mark.
            s.setText(Location, row, reporttexts::SubTableLocation);
            s.setText(Name, row, name);
            s.setText(Code, row, SubMark);
        }
        // Removes the row that held the whole formula.
        s.deleteRows(r, 1);
        // The inserted rows now start at r; they hold no further SUB table.
        r += added - 1;
    }

    // Only existing Formula cells are rewritten, so no empty cells are created.
    if (options.multiplySigns)
        for (int r = s.fixedRows(); r < s.rowCount(); ++r)
            if (s.hasCell(Formula, r))
                s.setText(Formula, r, printedFormula(s.text(Formula, r)));
}

// A chapter row spans from Code across five more columns; spanRow clamps this to the sheet width.
void reshapeSummaryForPrint(Sheet& s) {
    for (int r = s.fixedRows(); r < s.rowCount(); ++r)
        if (s.text(summarycol::Code, r) == ChapterMark)
            spanRow(s, summarycol::Code, summarycol::Code + 5, r, s.text(summarycol::Name, r),
                    fontstyle::Bold);
}

} // namespace quantor

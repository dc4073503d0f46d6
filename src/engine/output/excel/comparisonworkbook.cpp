/*
 * Turns a TakeoffDiff into a two-sheet workbook model: one sheet lists items with their before and
 * after quantities and the difference, the other lists the changed rows. A small builder holds
 * each sheet while its rows are appended and registers its formats in the shared book; both sheets
 * are moved into the book only at the end, items first.
 */
#include "engine/output/excel/comparisonworkbook.h"

#include "engine/document/takeoffdiff.h"
#include "engine/sheet/numberformat.h"

namespace quantor {

namespace {

struct SheetBuilder {
    WorkbookModel& book;
    WorksheetModel sheet;
    int title, caption, cell;

    // The three formats are registered in the constructor; formatIndex returns the existing index
    // for an equal format, so the second builder gets the same indices as the first.
    SheetBuilder(WorkbookModel& b, const QString& name, std::vector<int> widths) : book(b) {
        sheet.name = name;
        sheet.columnWidths = std::move(widths);
        sheet.hiddenColumns.assign(sheet.columnWidths.size(), false);
        title = book.formatIndex({.font = CellFormat::Font::Title});
        caption = book.formatIndex({.font = CellFormat::Font::Table,
                                    .hAlign = CellFormat::HAlign::Centre,
                                    .thinBorder = true});
        cell = book.formatIndex({.font = CellFormat::Font::Table, .wrap = true, .thinBorder = true,
                                 .textFormat = true});
    }
    // Each text becomes one cell in the given format with an empty number, so every cell is
    // written as text.
    void row(const QStringList& texts, int format) {
        WorksheetRow r;
        for (const QString& t : texts)
            r.cells.push_back({t, format, {}});
        sheet.rows.push_back(std::move(r));
    }
};

QString number(long double v) { return formatNumber(v, SummaryPattern); }

} // namespace

WorkbookModel comparisonWorkbook(const TakeoffDiff& diff, const QString& beforeName,
                                 const QString& afterName, bool changesOnly) {
    WorkbookModel book;
    SheetBuilder items(book, QStringLiteral("工程量对比"), {12 * 256, 36 * 256, 8 * 256, 14 * 256, 14 * 256, 14 * 256});
    items.row({QStringLiteral("工程对比：%1 → %2").arg(beforeName, afterName)}, items.title);
    items.row({QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("单位"),
               QStringLiteral("原工程量"), QStringLiteral("现工程量"), QStringLiteral("差值")},
              items.caption);
    for (const ItemDifference& i : diff.items) {
        if (changesOnly && !i.changed())
            continue;
        // A quantity stays blank on the side where the item is missing, while the difference is
        // always filled in.
        items.row({i.code, i.name, i.unit, i.inBefore ? number(i.before) : QString(),
                   i.inAfter ? number(i.after) : QString(), number(i.difference())},
                  items.cell);
    }
    SheetBuilder rows(book, QStringLiteral("行变化"), {8 * 256, 8 * 256, 8 * 256, 12 * 256, 30 * 256, 50 * 256});
    rows.row({QStringLiteral("变化"), QStringLiteral("原行号"), QStringLiteral("现行号"),
              QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("内容")},
             rows.caption);
    for (const RowDifference& r : diff.rows)
        rows.row({rowChangeName(r.kind), r.rowBefore ? QString::number(r.rowBefore) : QString(),
                  r.rowAfter ? QString::number(r.rowAfter) : QString(), r.code, r.name,
                  rowChangeText(r)},
                 rows.cell);
    book.sheets.push_back(std::move(items.sheet));
    book.sheets.push_back(std::move(rows.sheet));
    return book;
}

} // namespace quantor

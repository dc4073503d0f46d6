#pragma once

#include <QString>

namespace quantor {

class Sheet;

// Font and row height the settings give every sheet of a document window.
struct SheetLook {
    QString fontName = QStringLiteral("宋体");
    int fontSize = 10; // points
    int rowHeight = 19;
};

// The column set-ups of new sheets: captions, widths, alignments, wrapping.
// Each replaces the sheet's content with the caption row and empty rows.
void setupDetailSheet(Sheet& sheet, int rows = 1001);
void setupSummarySheet(Sheet& sheet, int rows = 101);
void setupReverseLookupSheet(Sheet& sheet, int rows = 3);
// The printed comparison of two take-offs: 序号, 定额编号, 项目名称, 单位,
// 原工程量, 现工程量, 差值.
void setupComparisonSheet(Sheet& sheet, int rows);

// Only the columns (captions, widths, alignments, wrapping, cell kinds) of the
// detail sheet, leaving the rows alone.
void applyDetailColumns(Sheet& sheet);

// The summary's 备注 lists the fittings behind a line: it wraps, as the
// detail sheet's does, on screen and in print alike (cells with a style of
// their own too). Whether a style changed; row heights are left to the caller.
bool wrapSummaryRemarks(Sheet& summary);

// Font name, size and row heights of the settings.
void applySheetLook(Sheet& sheet, const SheetLook& look);

} // namespace quantor

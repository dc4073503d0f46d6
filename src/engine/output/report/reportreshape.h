#pragma once

#include <QString>

namespace quantor {

class Sheet;
struct PrintOptions;

// The changes a copied sheet goes through before it is printed. They act on
// the print staging sheet only, never on the document's own sheets, and are
// not undoable.

// The formula as printed with the "Multiply" setting: "*" becomes "×" and "/"
// becomes "÷" outside square-bracket remarks. The text is scanned from its
// end, where "]" opens and "[" closes a remark, as the calculation reads them.
QString printedFormula(const QString& formula);

// The detail sheet on paper: only the SUB rows under PrintSUB, no rows whose
// remark is exactly "#", chapter and section rows merged across the table
// under PrintFBSpan, SUB tables of more than 31 lines split into one row per
// line, and the signs of column 5 under Multiply.
void reshapeDetailForPrint(Sheet& staging, const PrintOptions& options);

// The summary sheet on paper: "*" group lines span the table in bold.
void reshapeSummaryForPrint(Sheet& staging);

// The row mark of a staging-sheet row: column 1 as copied, also when the
// reshaping has put a heading's title into that cell.
QString printedRowMark(const Sheet& staging, int row);

// Longer SUB tables are split into rows so that no printed row outgrows a page.
inline constexpr int MaxSubTableLines = 31;

} // namespace quantor

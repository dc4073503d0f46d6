#pragma once

#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/worksheettable.h"

#include <QString>

#include <array>

namespace quantor {

class CalcEngine;
class Messages;
class SheetHistory;

// "导入EXCEL": rows of a worksheet into the detail sheet. Each of the eight
// input fields takes a worksheet column by its letter; the chosen worksheet
// rows land below the current detail row, one empty row stays below them,
// and the document is recalculated. The whole import is one undo step of
// the detail sheet's history. Without any letter nothing is written and the
// message comes back (and is shown when a Messages is given).
class ExcelImport {
public:
    static constexpr int FieldCount = 8;
    struct Field {
        QString label;    // as the mapping grid shows it
        int detailColumn; // the detail-sheet column it fills
    };
    static const std::array<Field, FieldCount>& fields();
    // The field with this label, or -1.
    static int fieldIndex(const QString& label);

    // The worksheet column (from 1) a mapping text names: its position in
    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ", so "AB" is column 1 and "BA" none (0).
    static int columnOfLetters(const QString& text);

    struct Options {
        std::array<QString, FieldCount> letters;
        double startRow = 1; // worksheet rows, from 1
        int endRow = 1;
        int currentRow = 1; // the detail sheet's current row
    };

    // Writes into `history`'s sheet (the detail sheet of `calc`'s document).
    static ExcelResult run(const WorksheetTable& table, const Options& options, SheetHistory& history,
                           CalcEngine& calc, Messages* messages = nullptr,
                           const ExcelProgress& progress = {});
};

} // namespace quantor

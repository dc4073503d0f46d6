/*
 * Copies a row range of a read worksheet table into the detail sheet, one table column per mapped
 * field, through the sheet history so that the inserted rows, the written texts and the
 * recalculation form one undoable step. Fields map to detail columns by a fixed table; the user's
 * column letters choose which table column feeds each field.
 */
#include "engine/output/excel/excelimport.h"

#include "engine/app/messages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/excel/exceltexts.h"

#include <cmath>

namespace quantor {

const std::array<ExcelImport::Field, ExcelImport::FieldCount>& ExcelImport::fields() {
    static const std::array<Field, FieldCount> f = {{
        {QStringLiteral("定额编号"), detailcol::Code},
        {QStringLiteral("计算部位"), detailcol::Location},
        {QStringLiteral("项目名称"), detailcol::Name},
        {QStringLiteral("单位"), detailcol::Unit},
        {QStringLiteral("计算公式"), detailcol::Formula},
        {QStringLiteral("倍数"), detailcol::Multiplier},
        {QStringLiteral("变量"), detailcol::Variable},
        {QStringLiteral("备注"), detailcol::Remark},
    }};
    return f;
}

int ExcelImport::fieldIndex(const QString& label) {
    for (int i = 0; i < FieldCount; ++i)
        if (fields()[size_t(i)].label == label)
            return i;
    return -1;
}

int ExcelImport::columnOfLetters(const QString& text) {
    if (text.isEmpty())
        return 0;
    // A letter A to Z gives 1 to 26; an empty or unlisted text gives 0, which leaves the field
    // empty.
    return int(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").indexOf(text)) + 1;
}

ExcelResult ExcelImport::run(const WorksheetTable& table, const Options& options, SheetHistory& history,
                             CalcEngine& calc, Messages* messages, const ExcelProgress& progress) {
    bool anyLetter = false;
    std::array<int, FieldCount> columns{};
    for (int i = 0; i < FieldCount; ++i) {
        const QString& letters = options.letters[size_t(i)];
        anyLetter = anyLetter || !letters.trimmed().isEmpty();
        columns[size_t(i)] = columnOfLetters(letters);
    }
    // With no letter given nothing changes, and the message goes to the user (when a Messages is
    // given) and into the result.
    if (!anyLetter) {
        if (messages)
            messages->information(exceltexts::noMapping());
        return ExcelResult::failure(exceltexts::noMapping());
    }

    // Start and end rows are 1-based and inclusive; end is cut to the table's rows, so a start
    // beyond it copies nothing but still recalculates.
    const int start = std::max(1, int(std::lround(options.startRow)));
    const int end = std::min(options.endRow, table.rowCount());
    const int count = std::max(0, end - start + 1);
    if (progress)
        progress(start, std::max(start, end));

    Sheet& detail = history.sheet();
    // The recalculation's results are part of the import's step.
    HistoryStep step(&history);
    if (count > 0) {
        BulkUpdate bulk(detail);
        const int first = std::max(0, options.currentRow) + 1;
        if (detail.rowCount() <= first)
            history.insertRows(detail.rowCount(), first + 1 - detail.rowCount());
        // The block goes into the row below the current one and the rows
        // inserted under it. A row below that already holds something is
        // pushed down with the rest instead of being overwritten.
        bool occupied = false;
        for (int c = 1; c < detail.columnCount() && !occupied; ++c)
            occupied = !detail.text(c, first).isEmpty();
        // Either way one blank row follows the block: for count 3 at first 5, rows 5 to 7 get the
        // data, row 8 stays empty, and what stood at row 5 (if occupied) or row 6 moves to row 9.
        if (occupied)
            history.insertRows(first, count + 1);
        else
            history.insertRows(first + 1, count);
        for (int i = 0; i < count; ++i) {
            const int v = start + i;
            for (int f = 0; f < FieldCount; ++f) {
                const int col = columns[size_t(f)];
                history.write(fields()[size_t(f)].detailColumn, first + i,
                              col > 0 ? table.text(v - 1, col - 1) : QString());
            }
            if (progress && (i % 1024 == 0 || i == count - 1))
                progress(v, end);
        }
    }
    calc.fullRecalculation();
    return {};
}

} // namespace quantor

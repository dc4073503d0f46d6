#pragma once

#include "engine/sheet/numberformat.h"

#include <QString>

#include <vector>

namespace quantor {

class Sheet;
class VariableTable;

// The result of expanding SUB, SUJ and the SUM family in a working text.
struct Expansion {
    enum Status {
        Ok,       // `text` is ready for the evaluator (empty for a SUB row)
        SumError, // a SUM-family argument was not usable: "SUM中变量非法"
        Stop,     // SUMU/SUMD argument not ending with a digit: `text` is the
                  // working text as it was, which the evaluator then refuses
    };
    Status status = Ok;
    QString text;
};

// What the SUM family took besides variable names: the rows it read by
// position (SUMU, SUMD, SUMJ, SUMJA), and the arguments of SUM(X), whose rows
// the variable table knows.
struct AggregateReads {
    std::vector<int> rows;
    std::vector<QString> sums;
};

// Expands row `row`'s working text in the fixed order SUB, SUJ, SUMU, SUMD,
// SUMJA, SUMJ, SUM (repeated), then turns braces, "×" and "÷" into what the
// evaluator reads. SUB and SUJ write their rows' cells. Quantities of other
// rows are read as displayed. When `reads` is given, what the SUM family took
// is added to it: what the result depends on besides variable names and
// where blocks end.
Expansion expandAggregates(const QString& working, int row, Sheet& detail, NumberPattern pattern,
                           VariableTable& variables, AggregateReads* reads = nullptr);

// The most names SUM(P:M) may list; beyond it the call is refused as
// unusable instead of building a formula of unbounded length.
inline constexpr int MaxSumRange = 100000;

} // namespace quantor

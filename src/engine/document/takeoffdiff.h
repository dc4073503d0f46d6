#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quantor {

class Sheet;

// One item of the comparison: the detail rows of one (定额编号, 项目名称, 单位)
// summed in each document, as the summary sums them (headings and SUB rows
// left out). An item missing from one side has `before` or `after` 0 and
// says so.
struct ItemDifference {
    QString code, name, unit;
    long double before = 0, after = 0;
    bool inBefore = false, inAfter = false;

    long double difference() const { return after - before; }
    bool changed() const { return inBefore != inAfter || before != after; }
};

// One detail row that differs. Rows are matched in order by their inputs
// (mark, location, name, unit, formula, multiplier, variable, remark); a
// removed row and an added one of the same code and name at the same place
// make one changed row, with the columns that differ.
struct RowDifference {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    int rowBefore = 0, rowAfter = 0; // 0 on the side a row is missing from
    QString code{}, name{};
    std::vector<int> columns{}; // Changed: the detail columns that differ
    QStringList before{}, after{}; // Changed: those columns' texts
};

// Everything that differs between two take-offs' detail sheets: every item
// (changed or not, in the order met: the first document's, then the
// second's new ones) and the rows that differ, in sheet order.
struct TakeoffDiff {
    std::vector<ItemDifference> items;
    std::vector<RowDifference> rows;

    bool equal() const;
    int changedItems() const;
};

TakeoffDiff diffTakeoffs(const Sheet& before, const Sheet& after);

// The items of a comparison as a sheet to print (setupComparisonSheet), one
// line each; with `changesOnly` those that changed.
void writeComparisonSheet(const TakeoffDiff& diff, bool changesOnly, Sheet& out);

// The caption of a detail column as the comparison names it ("计算公式").
QString diffColumnName(int column);
// "新增", "删除" or "修改".
QString rowChangeName(RowDifference::Kind kind);
// What changed in a row, one column after another: "计算公式：4 → 6；倍数： → 2".
QString rowChangeText(const RowDifference& row);
// The one line a backup list shows: "相同", or "3 行不同，2 项工程量不同".
QString diffSummaryLine(const TakeoffDiff& diff);

} // namespace quantor

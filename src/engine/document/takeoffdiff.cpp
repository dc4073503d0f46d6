#include "engine/document/takeoffdiff.h"

#include "engine/calc/sheettext.h"
#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace quantor {

namespace {

// The columns a user types; 小计 and 工程量 follow from them.
constexpr int InputColumns[] = {detailcol::Code,    detailcol::Location,   detailcol::Name,
                                detailcol::Unit,    detailcol::Formula,    detailcol::Multiplier,
                                detailcol::Variable, detailcol::Remark};

// Past this many differing rows the rows are matched by position: a take-off
// compared with an unrelated one needs no minimal list.
constexpr int MostEdits = 2000;

// What the user typed into a cell: a SUB row's calculation writes its
// table into the formula (below the first line), unit, location and mark,
// a SUJ row's into the location; those are results, not inputs.
QString inputText(const Sheet& s, int col, int row) {
    const QString& text = s.text(col, row);
    const QString& formula = s.text(detailcol::Formula, row);
    const bool sub = formula.contains(u"SUB", Qt::CaseInsensitive);
    switch (col) {
    case detailcol::Formula:
        if (sub) {
            const qsizetype end = std::find_if(text.cbegin(), text.cend(),
                                               [](QChar c) { return c == u'\r' || c == u'\n'; }) -
                                  text.cbegin();
            return text.left(end);
        }
        return text;
    case detailcol::Code:
    case detailcol::Unit:
        return sub ? QString() : text;
    case detailcol::Location:
        return sub || formula.contains(u"SUJ", Qt::CaseInsensitive) ? QString() : text;
    default:
        return text;
    }
}

int lastUsedRow(const Sheet& s) {
    for (int r = s.rowCount() - 1; r > 0; --r)
        for (int c : InputColumns)
            if (!s.text(c, r).isEmpty())
                return r;
    return 0;
}

struct Rows {
    const Sheet& sheet;
    std::vector<size_t> hashes; // index i: row i + 1

    explicit Rows(const Sheet& s) : sheet(s) {
        const int last = lastUsedRow(s);
        hashes.reserve(size_t(last));
        for (int r = 1; r <= last; ++r) {
            size_t h = 0;
            for (int c : InputColumns)
                h = qHashMulti(h, inputText(s, c, r));
            hashes.push_back(h);
        }
    }
    int size() const { return int(hashes.size()); }
};

bool sameRow(const Rows& a, int i, const Rows& b, int j) {
    if (a.hashes[size_t(i)] != b.hashes[size_t(j)])
        return false;
    for (int c : InputColumns)
        if (inputText(a.sheet, c, i + 1) != inputText(b.sheet, c, j + 1))
            return false;
    return true;
}

// A stretch where the rows differ: indexes into each side, in order.
struct Hunk {
    std::vector<int> removed, added;
};

// Myers' shortest edit script between a[from..] and b[from..] (less the
// common tail), as hunks; false when more than MostEdits rows differ.
bool shortestEdits(const Rows& a, const Rows& b, int from, int endA, int endB,
                   std::vector<Hunk>& hunks) {
    const int n = endA - from, m = endB - from;
    const int most = std::min(n + m, MostEdits);
    const int offset = most + 1;
    std::vector<int> v(size_t(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)])
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && sameRow(a, from + x, b, from + y)) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return false;
    // Back from the end, one edit per step; edits that touch make a hunk.
    std::vector<std::pair<int, int>> edits; // (index in a, -1) or (-1, index in b)
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& pv = trace[size_t(d)];
        auto at = [&](int k) { return pv[size_t(k + d + 1)]; };
        const int k = x - y;
        const int prevK = k == -d || (k != d && at(k - 1) < at(k + 1)) ? k + 1 : k - 1;
        const int prevX = at(prevK), prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            edits.emplace_back(-2, -2); // a row both have
        }
        if (x == prevX)
            edits.emplace_back(-1, from + prevY);
        else
            edits.emplace_back(from + prevX, -1);
        x = prevX;
        y = prevY;
    }
    std::reverse(edits.begin(), edits.end());
    Hunk h;
    auto close = [&] {
        if (!h.removed.empty() || !h.added.empty())
            hunks.push_back(std::move(h));
        h = {};
    };
    for (const auto& [i, j] : edits) {
        if (i == -2)
            close();
        else if (i >= 0)
            h.removed.push_back(i);
        else
            h.added.push_back(j);
    }
    close();
    return true;
}

QString itemKey(const QString& code, const QString& name, const QString& unit) {
    return code + u'\x1f' + name + u'\x1f' + unit;
}

void sumItems(const Sheet& s, bool after, std::vector<ItemDifference>& items,
              QHash<QString, int>& index) {
    const int last = lastUsedRow(s);
    for (int r = 1; r <= last; ++r) {
        const RowKind kind = rowKindOf(s.text(detailcol::Code, r));
        // A SUB row has no quantity of its own, whether or not its mark
        // has been written yet.
        if (isHeading(kind) || kind == RowKind::Sub || isBlank(s.text(detailcol::Name, r)) ||
            s.text(detailcol::Formula, r).contains(u"SUB", Qt::CaseInsensitive))
            continue;
        const QString code = trimmedText(s.text(detailcol::Code, r));
        const QString name = trimmedText(s.text(detailcol::Name, r));
        const QString unit = trimmedText(s.text(detailcol::Unit, r));
        const QString key = itemKey(code, name, unit);
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, int(items.size()));
            items.push_back({.code = code, .name = name, .unit = unit});
        }
        ItemDifference& item = items[size_t(*it)];
        const long double q = numberOr(s.text(detailcol::Quantity, r), 0);
        (after ? item.after : item.before) += q;
        (after ? item.inAfter : item.inBefore) = true;
    }
}

} // namespace

bool TakeoffDiff::equal() const { return rows.empty() && changedItems() == 0; }

int TakeoffDiff::changedItems() const {
    return int(std::count_if(items.begin(), items.end(),
                             [](const ItemDifference& i) { return i.changed(); }));
}

TakeoffDiff diffTakeoffs(const Sheet& before, const Sheet& after) {
    TakeoffDiff diff;
    QHash<QString, int> index;
    sumItems(before, false, diff.items, index);
    sumItems(after, true, diff.items, index);

    const Rows a(before), b(after);
    int from = 0, endA = a.size(), endB = b.size();
    while (from < endA && from < endB && sameRow(a, from, b, from))
        ++from;
    while (endA > from && endB > from && sameRow(a, endA - 1, b, endB - 1)) {
        --endA;
        --endB;
    }
    std::vector<Hunk> hunks;
    if (!shortestEdits(a, b, from, endA, endB, hunks)) {
        Hunk all;
        for (int i = from; i < endA; ++i)
            all.removed.push_back(i);
        for (int j = from; j < endB; ++j)
            all.added.push_back(j);
        hunks = {std::move(all)};
    }

    for (const Hunk& h : hunks) {
        // A removed row pairs with the next added row of its code and name.
        QHash<QString, std::deque<int>> addedByKey;
        for (int j : h.added)
            addedByKey[itemKey(inputText(after, detailcol::Code, j + 1),
                               after.text(detailcol::Name, j + 1), {})]
                .push_back(j);
        std::vector<bool> paired(h.added.empty() ? 0 : size_t(h.added.back() + 1), false);
        int lastPaired = -1;
        std::vector<RowDifference> out;
        for (int i : h.removed) {
            const QString code = before.text(detailcol::Code, i + 1);
            const QString name = before.text(detailcol::Name, i + 1);
            std::deque<int>& q =
                addedByKey[itemKey(inputText(before, detailcol::Code, i + 1), name, {})];
            while (!q.empty() && q.front() <= lastPaired)
                q.pop_front();
            RowDifference r{.rowBefore = i + 1, .code = code, .name = name};
            if (q.empty()) {
                r.kind = RowDifference::Kind::Removed;
                out.push_back(std::move(r));
                continue;
            }
            const int j = q.front();
            q.pop_front();
            lastPaired = j;
            paired[size_t(j)] = true;
            r.kind = RowDifference::Kind::Changed;
            r.rowAfter = j + 1;
            for (int c : InputColumns) {
                const QString was = inputText(before, c, i + 1), is = inputText(after, c, j + 1);
                if (was != is) {
                    r.columns.push_back(c);
                    r.before.append(was);
                    r.after.append(is);
                }
            }
            out.push_back(std::move(r));
        }
        for (int j : h.added) {
            if (paired[size_t(j)])
                continue;
            out.push_back({.kind = RowDifference::Kind::Added,
                           .rowAfter = j + 1,
                           .code = after.text(detailcol::Code, j + 1),
                           .name = after.text(detailcol::Name, j + 1)});
        }
        // Sheet order: by the row's place within the hunk on its own side.
        const int firstBefore = h.removed.empty() ? 0 : h.removed.front() + 1;
        const int firstAfter = h.added.empty() ? 0 : h.added.front() + 1;
        std::stable_sort(out.begin(), out.end(), [&](const RowDifference& x, const RowDifference& y) {
            auto place = [&](const RowDifference& r) {
                return r.rowBefore ? r.rowBefore - firstBefore : r.rowAfter - firstAfter;
            };
            return place(x) < place(y);
        });
        for (RowDifference& r : out)
            diff.rows.push_back(std::move(r));
    }
    return diff;
}

QString diffColumnName(int column) {
    switch (column) {
    case detailcol::Code: return QStringLiteral("定额编号");
    case detailcol::Location: return QStringLiteral("计算部位");
    case detailcol::Name: return QStringLiteral("项目名称");
    case detailcol::Unit: return QStringLiteral("单位");
    case detailcol::Formula: return QStringLiteral("计算公式");
    case detailcol::Multiplier: return QStringLiteral("倍数");
    case detailcol::Subtotal: return QStringLiteral("小计");
    case detailcol::Quantity: return QStringLiteral("工程量");
    case detailcol::Variable: return QStringLiteral("变量");
    case detailcol::Remark: return QStringLiteral("备注");
    default: return QString::number(column);
    }
}

QString rowChangeName(RowDifference::Kind kind) {
    switch (kind) {
    case RowDifference::Kind::Added: return QStringLiteral("新增");
    case RowDifference::Kind::Removed: return QStringLiteral("删除");
    case RowDifference::Kind::Changed: break;
    }
    return QStringLiteral("修改");
}

QString rowChangeText(const RowDifference& row) {
    QStringList parts;
    for (size_t c = 0; c < row.columns.size(); ++c)
        parts.append(QStringLiteral("%1：%2 → %3")
                         .arg(diffColumnName(row.columns[c]), row.before[qsizetype(c)],
                              row.after[qsizetype(c)]));
    return parts.join(u'；');
}

QString diffSummaryLine(const TakeoffDiff& diff) {
    if (diff.equal())
        return QStringLiteral("相同");
    return QStringLiteral("%1 行不同，%2 项工程量不同").arg(diff.rows.size()).arg(diff.changedItems());
}

} // namespace quantor

/*
 * Compares two detail sheets in two ways. By item, it sums quantities per code, name and unit, as
 * the summary does. By row, it builds a Myers edit script over hashes of the typed columns.
 * diffTakeoffs reads both sheets into Rows (one on a second thread), trims the common head and
 * tail, and finds hunks of differing rows. It then pairs removed and added rows of equal code and
 * name into Changed entries. The remaining functions write the item comparison into a sheet and
 * build the display texts.
 */
#include "engine/document/takeoffdiff.h"

#include "engine/calc/sheettext.h"
#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/document/sheetsetup.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <optional>
#include <thread>

namespace quantor {

namespace {

// The columns a user types; 小计 and 工程量 follow from them.
constexpr int InputColumns[] = {detailcol::Code,    detailcol::Location,   detailcol::Name,
                                detailcol::Unit,    detailcol::Formula,    detailcol::Multiplier,
                                detailcol::Variable, detailcol::Remark};

// Past this many differing rows the rows are matched by position: a take-off
// compared with an unrelated one needs no minimal list.
constexpr int MostEdits = 2000;

// What the calculation writes into a row beside its results: a SUB row's
// table into the formula (below the first line), unit, location and mark,
// a SUJ row's sum into the location.
struct RowShape {
    // Both are false for a plain row. When a formula holds both texts, only `sub` is set.
    bool sub = false, suj = false;
};

RowShape shapeOf(const Sheet& s, int row) {
    const QString& formula = s.text(detailcol::Formula, row);
    // Case-insensitive substring tests anywhere in the formula, not a check of its start.
    const bool sub = formula.contains(u"SUB", Qt::CaseInsensitive);
    return {sub, !sub && formula.contains(u"SUJ", Qt::CaseInsensitive)};
}

// What the user typed into a cell, the calculation's writings left out.
QStringView inputText(const Sheet& s, int col, int row, RowShape shape) {
    const QString& text = s.text(col, row);
    switch (col) {
    case detailcol::Formula:
        if (shape.sub) {
            // A SUB row's input is the formula's first line, up to the first CR or LF. With no
            // line break the whole text is used.
            const qsizetype end = std::find_if(text.cbegin(), text.cend(),
                                               [](QChar c) { return c == u'\r' || c == u'\n'; }) -
                                  text.cbegin();
            return QStringView(text).left(end);
        }
        return text;
    case detailcol::Code:
    case detailcol::Unit:
        // Columns the calculation fills in are read as empty, so a recalculated table does not
        // show as an edit: code and unit of a SUB row, location of a SUB or SUJ row.
        return shape.sub ? QStringView() : QStringView(text);
    case detailcol::Location:
        return shape.sub || shape.suj ? QStringView() : QStringView(text);
    default:
        return text;
    }
}

QStringView inputText(const Sheet& s, int col, int row) {
    return inputText(s, col, row, shapeOf(s, row));
}

int lastUsedRow(const Sheet& s) {
    // Raw texts are tested here, not inputText. The result is 0 when only the caption row is
    // present.
    for (int r = s.rowCount() - 1; r > 0; --r)
        for (int c : InputColumns)
            if (!s.text(c, r).isEmpty())
                return r;
    return 0;
}

// The same text, shared when there is nothing to trim.
QString trimmedShared(const QString& text) {
    const QStringView v = trimmedView(text);
    // A view of the same length means nothing was trimmed, so the original QString is returned and
    // shared instead of copied.
    return v.size() == text.size() ? text : v.toString();
}

struct ItemKey {
    QString code, name, unit;
    bool operator==(const ItemKey&) const = default;
};
// Hashes the same three fields that == compares, so equal keys hash equal.
size_t qHash(const ItemKey& k, size_t seed = 0) { return qHashMulti(seed, k.code, k.name, k.unit); }

struct ItemSum {
    long double quantity = 0;
    int order = 0; // when the take-off first had the item
};

// One take-off read once: a hash of each row's inputs, and its items
// summed as the summary sums them (headings and SUB rows left out).
struct Rows {
    const Sheet& sheet;
    std::vector<size_t> hashes; // index i: row i + 1
    QHash<ItemKey, ItemSum> items;

    explicit Rows(const Sheet& s) : sheet(s) {
        const int last = lastUsedRow(s);
        // Row r lands at hashes[r - 1]. Rows past the last used one are never read.
        hashes.reserve(size_t(last));
        for (int r = 1; r <= last; ++r) {
            const RowShape shape = shapeOf(s, r);
            size_t h = 0;
            for (int c : InputColumns)
                h = qHashMulti(h, inputText(s, c, r, shape));
            hashes.push_back(h);

            const RowKind kind = rowKindOf(s.text(detailcol::Code, r));
            // Headings, "∑"-marked rows, rows whose formula holds SUB and rows with a blank name
            // add no item. SUJ rows still count.
            if (isHeading(kind) || kind == RowKind::Sub || shape.sub ||
                isBlank(s.text(detailcol::Name, r)))
                continue;
            ItemSum& sum = items[{trimmedShared(s.text(detailcol::Code, r)),
                                  trimmedShared(s.text(detailcol::Name, r)),
                                  trimmedShared(s.text(detailcol::Unit, r))}];
            // Sheet rows start at 1, so an order of 0 means the item was just created.
            if (sum.order == 0)
                sum.order = r;
            // A quantity that is no number adds 0.
            sum.quantity += numberOr(s.text(detailcol::Quantity, r), 0);
        }
    }
    int size() const { return int(hashes.size()); }
};

bool sameRow(const Rows& a, int i, const Rows& b, int j) {
    // i and j are 0-based indexes into the hashes. The sheet rows are one higher.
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
    // n and m are the lengths of the differing middles. `most` caps the number of edits searched,
    // so the search ends after at most MostEdits + 1 rounds.
    const int n = endA - from, m = endB - from;
    const int most = std::min(n + m, MostEdits);
    const int offset = most + 1;
    // v[offset + k] is the furthest x reached on diagonal k = x - y. The 2 * most + 3 slots cover
    // k - 1 and k + 1 at both edges.
    std::vector<int> v(size_t(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        // A snapshot of diagonals -d-1 to d+1 (2d + 3 values) taken before round d, read by the
        // backtrack as trace[d][k + d + 1].
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        for (int k = -d; k <= d; k += 2) {
            // Step down, an added row, taking x from diagonal k + 1. This happens at the lower
            // edge or when k + 1 got further. Otherwise step right, a removed row, from k - 1.
            int x = k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)])
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            // Follow the run of equal rows along the diagonal as far as it goes.
            while (x < n && y < m && sameRow(a, from + x, b, from + y)) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            // Reaching (n, m) ends the search with `found` edits. Empty middles (n = m = 0) give
            // found = 0 at once and no hunks.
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
        // The same choice as the forward pass, made from the snapshot of round d, finds the
        // diagonal this step came from.
        const int prevK = k == -d || (k != d && at(k - 1) < at(k + 1)) ? k + 1 : k - 1;
        const int prevX = at(prevK), prevY = prevX - prevK;
        // Moving back along the diagonal passes rows both sides have. Each one leaves a (-2, -2)
        // marker that will end a hunk.
        while (x > prevX && y > prevY) {
            --x;
            --y;
            edits.emplace_back(-2, -2); // a row both have
        }
        // An unchanged x means the step went down: b's row prevY was added. Otherwise a's row
        // prevX was removed. Adding `from` turns both into whole-take-off indexes.
        if (x == prevX)
            edits.emplace_back(-1, from + prevY);
        else
            edits.emplace_back(from + prevX, -1);
        x = prevX;
        y = prevY;
    }
    // The edits were gathered from the end backwards. Reversing them restores sheet order.
    std::reverse(edits.begin(), edits.end());
    Hunk h;
    // Pushes the current hunk only if it holds rows, so consecutive markers leave no empty hunks.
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

QString pairKey(QStringView code, const QString& name) {
    // The unit separator keeps code "ab" with name "c" apart from code "a" with name "bc".
    return code.toString() + u'\x1f' + name;
}

// The items of both take-offs: the first one's in the order it has them,
// then the second one's new items in theirs.
std::vector<ItemDifference> itemsOf(const Rows& a, const Rows& b) {
    auto ordered = [](const QHash<ItemKey, ItemSum>& items) {
        std::vector<std::pair<const ItemKey*, const ItemSum*>> v;
        v.reserve(size_t(items.size()));
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            v.emplace_back(&it.key(), &it.value());
        // Sorting by first row gives each take-off's items in the order they first appear. Each
        // row starts at most one item, so no two orders tie.
        std::sort(v.begin(), v.end(), [](const auto& x, const auto& y) {
            return x.second->order < y.second->order;
        });
        return v;
    };
    std::vector<ItemDifference> out;
    for (const auto& [key, sum] : ordered(a.items)) {
        ItemDifference d{.code = key->code, .name = key->name, .unit = key->unit,
                         .before = sum->quantity, .inBefore = true};
        // Keys are trimmed code, name and unit. An item missing from the second take-off keeps the
        // struct's default after values.
        if (const auto it = b.items.constFind(*key); it != b.items.cend()) {
            d.after = it->quantity;
            d.inAfter = true;
        }
        out.push_back(std::move(d));
    }
    // Items only the second take-off has follow, in its own order.
    for (const auto& [key, sum] : ordered(b.items))
        if (!a.items.contains(*key))
            out.push_back({.code = key->code, .name = key->name, .unit = key->unit,
                           .after = sum->quantity, .inAfter = true});
    return out;
}

} // namespace

// Equal means no differing rows and no item whose sums changed.
bool TakeoffDiff::equal() const { return rows.empty() && changedItems() == 0; }

int TakeoffDiff::changedItems() const {
    return int(std::count_if(items.begin(), items.end(),
                             [](const ItemDifference& i) { return i.changed(); }));
}

TakeoffDiff diffTakeoffs(const Sheet& before, const Sheet& after) {
    TakeoffDiff diff;
    // The two take-offs are read side by side: neither reader writes
    // anything but its own Rows.
    std::optional<Rows> first;
    // This thread reads `after` while the helper reads `before`. The join must come before `first`
    // is used.
    std::thread reader([&] { first.emplace(before); });
    const Rows b(after);
    reader.join();
    const Rows& a = *first;
    diff.items = itemsOf(a, b);
    int from = 0, endA = a.size(), endB = b.size();
    // Strips the common head, then the common tail, without crossing `from`. Example: a has 10
    // rows and b has the same 10 with one inserted at index 4. That gives from = 4, endA = 10,
    // endB = 11, and the tail loop then brings them down to endA = 4 and endB = 5, leaving one
    // added row.
    while (from < endA && from < endB && sameRow(a, from, b, from))
        ++from;
    while (endA > from && endB > from && sameRow(a, endA - 1, b, endB - 1)) {
        --endA;
        --endB;
    }
    std::vector<Hunk> hunks;
    if (!shortestEdits(a, b, from, endA, endB, hunks)) {
        // The fallback is one hunk holding every middle row as removed and added. The pairing
        // below still turns rows of equal code and name into Changed.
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
            addedByKey[pairKey(inputText(after, detailcol::Code, j + 1),
                               after.text(detailcol::Name, j + 1))]
                .push_back(j);
        // Indexed by whole-take-off row index, so the size is the last added index plus one.
        std::vector<bool> paired(h.added.empty() ? 0 : size_t(h.added.back() + 1), false);
        int lastPaired = -1;
        std::vector<RowDifference> out;
        for (int i : h.removed) {
            // The raw code is what is shown, while the pairing key uses inputText, so a SUB row
            // pairs by an empty code.
            const QString code = before.text(detailcol::Code, i + 1);
            const QString name = before.text(detailcol::Name, i + 1);
            std::deque<int>& q =
                addedByKey[pairKey(inputText(before, detailcol::Code, i + 1), name)];
            // Pairs only move forward. Added rows at or before the last paired one are dropped, so
            // pairs never cross: removed A, B against added B, A pairs A and reports the other B
            // rows as removed and added.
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
            // Only input columns whose typed texts differ are recorded. columns, before and after
            // stay parallel lists.
            for (int c : InputColumns) {
                const QString was = inputText(before, c, i + 1).toString();
                const QString is = inputText(after, c, j + 1).toString();
                if (was != is) {
                    r.columns.push_back(c);
                    r.before.append(was);
                    r.after.append(is);
                }
            }
            out.push_back(std::move(r));
        }
        for (int j : h.added) {
            // Added rows that no removed row claimed are reported as Added.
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

void writeComparisonSheet(const TakeoffDiff& diff, bool changesOnly, Sheet& out) {
    std::vector<const ItemDifference*> shown;
    for (const ItemDifference& i : diff.items)
        if (!changesOnly || i.changed())
            shown.push_back(&i);
    // One row per shown item plus the caption row. The set-up also wipes whatever `out` held.
    setupComparisonSheet(out, int(shown.size()) + 1);
    BulkUpdate bulk(out);
    int row = 1;
    for (const ItemDifference* i : shown) {
        // A side that lacks the item leaves its cell empty. The difference column is always
        // written, in the summary's number pattern.
        const QStringList texts = {QString::number(row), i->code, i->name, i->unit,
                                   i->inBefore ? formatNumber(i->before, SummaryPattern) : QString(),
                                   i->inAfter ? formatNumber(i->after, SummaryPattern) : QString(),
                                   formatNumber(i->difference(), SummaryPattern)};
        for (int c = 0; c < texts.size(); ++c)
            out.setText(c, row, texts[c]);
        ++row;
    }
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
    // A column number outside the detail columns is shown as the number itself.
    default: return QString::number(column);
    }
}

QString rowChangeName(RowDifference::Kind kind) {
    switch (kind) {
    case RowDifference::Kind::Added: return QStringLiteral("新增");
    case RowDifference::Kind::Removed: return QStringLiteral("删除");
    // Changed falls through to the shared return, which also serves any value outside the enum.
    case RowDifference::Kind::Changed: break;
    }
    return QStringLiteral("修改");
}

QString rowChangeText(const RowDifference& row) {
    QStringList parts;
    // Each changed column becomes "name：old → new", joined by a full-width semicolon. Added and
    // Removed rows have no columns and give an empty text.
    for (size_t c = 0; c < row.columns.size(); ++c)
        parts.append(QStringLiteral("%1：%2 → %3")
                         .arg(diffColumnName(row.columns[c]), row.before[qsizetype(c)],
                              row.after[qsizetype(c)]));
    return parts.join(u'；');
}

QString diffSummaryLine(const TakeoffDiff& diff) {
    if (diff.equal())
        return QStringLiteral("相同");
    // Counts the differing rows and the items whose sums changed.
    return QStringLiteral("%1 行不同，%2 项工程量不同").arg(diff.rows.size()).arg(diff.changedItems());
}

} // namespace quantor

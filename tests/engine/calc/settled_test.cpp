// What the calculation shows is settled: after any edit with real-time
// calculation on, and after one full recalculation, a full recalculation
// changes nothing (rows that read themselves aside).
#include "tests/engine/editing/editingfixture.h"

#include "engine/calc/calctexts.h"
#include "engine/document/sheetsetup.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/editing/findreplace.h"
#include "engine/editing/sheetcommands.h"

#include <QDebug>
#include <QRegularExpression>

#include <numeric>
#include <random>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

using Texts = std::vector<QStringList>;

Texts texts(const Sheet& d) {
    Texts out;
    for (int r = 1; r < d.rowCount(); ++r) {
        QStringList row;
        for (int c = Code; c <= Remark; ++c)
            row << d.text(c, r);
        out.push_back(row);
    }
    return out;
}

// The rows whose texts differ, cyclic rows left out.
std::vector<int> changedRows(const Texts& a, const Texts& b, const std::vector<int>& cyclic) {
    std::vector<int> rows;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int row = int(i) + 1;
        if (std::find(cyclic.begin(), cyclic.end(), row) != cyclic.end())
            continue;
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            rows.push_back(row);
    }
    return rows;
}

} // namespace

class Settled : public ToolsFixture {
protected:
    void generate(int rows, quint32 seed) {
        setupDetailSheet(doc.detail, rows + 1);
        generateTakeOff(doc.detail, {rows, seed});
    }
    // A full recalculation changes no row (but cyclic ones).
    void expectSettled(const char* what) {
        const Texts before = texts(doc.detail);
        calc.fullRecalculation();
        const Texts after = texts(doc.detail);
        const std::vector<int> changed = changedRows(before, after, calc.cyclicRows());
        EXPECT_EQ(changed, std::vector<int>{}) << what;
        if (!changed.empty() && qEnvironmentVariableIsSet("SETTLED_DEBUG")) {
            const int r = changed.front();
            qDebug() << "row" << r << before[size_t(r - 1)] << "->" << after[size_t(r - 1)];
        }
    }
};

TEST_F(Settled, OneFullRecalculationSettlesGeneratedTakeOffs) {
    for (const auto& [rows, seed] : {std::pair{300, 1u}, {300, 2u}, {2000, 3u}}) {
        SCOPED_TRACE(seed);
        generate(rows, seed);
        calc.fullRecalculation();
        EXPECT_EQ(calc.cyclicRows(), std::vector<int>{}); // no row here reads itself
        expectSettled("second full recalculation");
        // The SUB tables above their blocks hold the items' quantities.
        for (int r = 1; r < doc.detail.rowCount(); ++r) {
            if (at(Code, r) != u8("∑"))
                continue;
            const QString table = at(Formula, r);
            if (table.count(u8("=")) > 0) { // not an empty block at the end
                EXPECT_LT(table.count(u8("=0\r\n")) + 1, table.count(u8("="))) << r;
            }
        }
    }
}

// Random single edits of every kind, each followed by the check that a full
// recalculation has nothing left to change.
TEST_F(Settled, AnyEditLeavesTheSheetSettled) {
    generate(400, 7);
    calc.fullRecalculation();
    std::mt19937 rng(11);
    auto pick = [&](int n) { return int(rng() % quint32(n)); };
    const char* formulas[] = {"3.5*2", "GS1*2", "SUM(GS)", "SUMU(2)", "SUB", "SUJ", "7[备注]", ""};
    const int columns[] = {Code, Name, Unit, Formula, Multiplier, Variable};
    for (int step = 0; step < 120; ++step) {
        const int row = 1 + pick(doc.detail.rowCount() - 2);
        const int col = columns[pick(6)];
        const int kind = pick(8);
        QString what = QStringLiteral("step %1 kind %2 row %3 col %4").arg(step).arg(kind).arg(row).arg(col);
        SCOPED_TRACE(what.toStdString());
        sheet().setCurrentCell(col, row);
        sheet().setSelection({CellRange{col, row, col, row}});
        switch (kind) {
        case 0: history.write(Formula, row, u8(formulas[pick(8)])); break;
        case 1: {
            QString text = QStringLiteral("%1").arg(pick(9) + 1);
            if (col == Variable)
                text = QStringLiteral("GS%1").arg(pick(40));
            else if (col == Code)
                text = QStringLiteral("&");
            history.write(col, row, text);
            break;
        }
        case 2: history.undo(); break;
        case 3: history.redo(); break;
        case 4: history.insertRows(row, 1 + pick(2)); break;
        case 5:
            messages.answers.push_back(Messages::Yes);
            selectRows(row, row + pick(3));
            deleteRows(sheet(), &history, messages);
            break;
        case 6:
            selectRows(row, row + pick(3));
            copyAndPasteRows(sheet(), &history);
            break;
        case 7:
            sheet().setCurrentCell(1, 1);
            replace(sheet(), ReplaceMode::All, QStringLiteral("GS1"), QStringLiteral("GS2"),
                    messages, &history);
            break;
        }
        expectSettled("after the edit");
    }
}

// Sums over letters read by many rows: the rows of one sum are linked once
// for all its readers, and every edit that moves, adds or renames one of them
// makes every reader follow.
TEST_F(Settled, EditsOfSummedRowsLeaveTheSheetSettled) {
    setupDetailSheet(doc.detail, 401);
    generateTakeOff(doc.detail, {.rows = 400, .seed = 5, .shape = TakeOffShape::Letters});
    calc.fullRecalculation();
    expectSettled("generated");
    std::mt19937 rng(13);
    auto pick = [&](int n) { return int(rng() % quint32(n)); };
    const char* formulas[] = {"SUM(A)", "SUM(A)*2+SUM(B)", "A3*2", "SUMU(3)", "SUB", "4.5"};
    for (int step = 0; step < 60; ++step) {
        const int row = 1 + pick(doc.detail.rowCount() - 2);
        const int kind = pick(6);
        SCOPED_TRACE(QStringLiteral("step %1 kind %2 row %3").arg(step).arg(kind).arg(row).toStdString());
        sheet().setCurrentCell(Formula, row);
        sheet().setSelection({CellRange{Formula, row, Formula, row}});
        switch (kind) {
        case 0: history.write(Formula, row, u8(formulas[pick(6)])); break;
        case 1: history.write(Variable, row, QStringLiteral("%1%2").arg(QChar(u'A' + pick(2))).arg(pick(60) + 1)); break;
        case 2: history.write(Multiplier, row, QString::number(pick(4) + 1)); break;
        case 3: history.insertRows(row, 1); break;
        case 4:
            messages.answers.push_back(Messages::Yes);
            selectRows(row, row + pick(2));
            deleteRows(sheet(), &history, messages);
            break;
        case 5: history.undo(); break;
        }
        expectSettled("after the edit");
    }
}

// The user's road through the sample: a SUB row above rows that read a
// variable, undo, F10 inside a SUJ block, and a SUB row above a SUJ row.
TEST_F(Settled, SubtotalRowsFollowEveryChange) {
    load("\t\t\t\tSUB\n"                       // 1
         "\t\t给水管\tm\t10\t\t\t\tFG1\n"      // 2
         "\t\t支管\tm\tFG1*1.1\n"               // 3
         "\t\t风管\tm2\tSUJ\n"                  // 4
         "\t\t\t\t2\n"                          // 5
         "\t\t\t\t3\n"                          // 6
         "\t\t阀门\t个\t1\n");                  // 7
    calc.fullRecalculation();
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=10\r\n支管=11\r\n风管=5\r\n阀门=1"));
    type(Formula, 2, "20");
    EXPECT_EQ(qty(3), u8("22"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=20\r\n支管=22\r\n风管=5\r\n阀门=1"));
    history.write(Formula, 2, u8("30"));
    history.undo();
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=20\r\n支管=22\r\n风管=5\r\n阀门=1"));
    // F10 copies a part of the SUJ block; deleting the copy gives the sum back.
    selectRows(5, 5);
    copyAndPasteRows(sheet(), &history);
    EXPECT_EQ(qty(4), u8("7"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=20\r\n支管=22\r\n风管=7\r\n阀门=1"));
    messages.answers.push_back(Messages::Yes);
    selectRows(6, 6);
    deleteRows(sheet(), &history, messages);
    EXPECT_EQ(qty(4), u8("5"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=20\r\n支管=22\r\n风管=5\r\n阀门=1"));
    // With real-time calculation off nothing follows; one F9 settles it all.
    calc.settings().realTimeCalc = false;
    type(Formula, 5, "12");
    EXPECT_EQ(qty(4), u8("5"));
    calc.fullRecalculation();
    EXPECT_EQ(qty(4), u8("15"));
    EXPECT_EQ(at(Formula, 1), u8("SUB\r\n给水管=20\r\n支管=22\r\n风管=15\r\n阀门=1"));
}

TEST_F(Settled, RowsThatReadThemselvesAreNamedAndEvaluatedOnce) {
    load("\t\ta\t\t2\t\t\t\tA\n\t\tb\t\tSUM(A)\t\t\t\tA1\n\t\tc\t\tA1*2\n");
    calc.fullRecalculation();
    EXPECT_EQ(calc.cyclicRows(), std::vector<int>{2});
    EXPECT_EQ(sub(2), u8("2"));
    EXPECT_EQ(sub(3), u8("4")); // after the row it reads
    calc.fullRecalculation();
    EXPECT_EQ(sub(2), u8("4"));
    EXPECT_EQ(sub(3), u8("8"));
    type(Formula, 1, "3"); // the cycle follows once, never loops
    EXPECT_EQ(sub(2), u8("7"));
}

TEST_F(Settled, TheStatusBarNamesRowsInACycle) {
    struct StatusHost : quantor::CalcHost {
        QString last;
        void statusText(const QString& text) override { last = text; }
    } status;
    calc.setHost(&status);
    // Rows 2 and 3 read each other; row 1 reads nothing.
    load("\t\ta\t\t2\n\t\tb\t\tC+1\t\t\t\tB\n\t\tc\t\tB*2\t\t\t\tC\n");
    calc.fullRecalculation();
    EXPECT_EQ(status.last, u8("循环引用：第 2、3 行，结果可能未稳定"));
    type(Formula, 3, "5"); // the cycle is broken
    calc.fullRecalculation();
    EXPECT_EQ(status.last, u8("就绪"));

    std::vector<int> many(12);
    std::iota(many.begin(), many.end(), 1);
    EXPECT_EQ(quantor::calctext::cyclicRows(many),
              u8("循环引用：第 1、2、3、4、5、6、7、8、9、10 行等 12 行，结果可能未稳定"));
}

// A name or mark edit takes in only the blocks above the row: the links must
// be those a rebuild finds, and what follows must leave the sheet settled.
TEST_F(Settled, NameAndMarkEditsKeepTheLinksARebuildFinds) {
    generate(300, 5);
    calc.fullRecalculation();
    std::mt19937 rng(3);
    const std::vector<const char*> names = {"", "风管", "FG", "支管", " "};
    const std::vector<const char*> codes = {"", "**", "&", "*", "***", "9-12", "∑"};
    for (int step = 0; step < 120; ++step) {
        const int row = 1 + int(rng() % quint32(doc.detail.rowCount() - 2));
        const bool name = step % 2 == 0;
        const auto& texts = name ? names : codes;
        const char* text = texts[rng() % texts.size()];
        SCOPED_TRACE(QStringLiteral("step %1 row %2 %3").arg(step).arg(row).arg(u8(text)).toStdString());
        type(name ? Name : Code, row, text);
        DependencyGraph fresh;
        VariableTable variables;
        fresh.rebuild(doc.detail, variables, doc.pattern());
        const DependencyGraph& kept = calc.dependencies();
        ASSERT_TRUE(kept.isCurrent(doc.detail));
        for (int r = 1; r < doc.detail.rowCount(); ++r)
            ASSERT_EQ(kept.reads(r), fresh.reads(r)) << "row " << r;
        expectSettled(name ? "after the name edit" : "after the mark edit");
    }
}

// A large sheet's rebuild is shared out between threads: each row must read
// what resolving it alone finds.
TEST_F(Settled, ASharedOutRebuildFindsWhatEachRowReads) {
    generate(20000, 11);
    calc.fullRecalculation();
    DependencyGraph graph;
    VariableTable variables;
    graph.rebuild(doc.detail, variables, doc.pattern());
    for (int r = 1; r < doc.detail.rowCount(); ++r) {
        const std::vector<int> shared = graph.reads(r);
        graph.resolve(doc.detail, variables, doc.pattern(), r);
        ASSERT_EQ(graph.reads(r), shared) << "row " << r;
    }
}

// A full recalculation evaluates the rows that read nothing ahead, on the
// threads that find the links. What it writes for them must be what the row's
// own evaluation writes: texts, the multiplier's note and the colours.
TEST_F(Settled, RowsEvaluatedAheadGetWhatTheirOwnEvaluationGives) {
    generate(20000, 13); // enough rows for the threads
    Sheet& d = doc.detail;
    // Rows whose evaluation writes more than usual, put in place of plain
    // item rows (a number formula, no multiplier).
    std::vector<int> plain;
    const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
    for (int r = 1; r < d.rowCount() && plain.size() < 12; ++r)
        if (d.text(Code, r).contains(u'-') && number.match(d.text(Formula, r)).hasMatch() &&
            d.text(Multiplier, r).isEmpty() && d.text(Variable, r).isEmpty())
            plain.push_back(r);
    ASSERT_EQ(plain.size(), 12u);
    const char* multipliers[] = {"2 台", "台", "3*(2", " 1", "1.5"};
    const char* formulas[] = {"1/0", "（1+2）*3", "007+1", "2*abc", "0"};
    {
        SilentWrites untidied(d); // as a rows file brings them
        for (int i = 0; i < 5; ++i) {
            d.setText(Multiplier, plain[size_t(i)], u8(multipliers[i]));
            d.setText(Formula, plain[size_t(5 + i)], u8(formulas[i]));
        }
        d.setText(Unit, plain[10], u8("100m"));
        d.setText(Code, plain[11], u8("∑"));
    }

    auto snapshot = [&] {
        Texts out = texts(d);
        for (int r = 1; r < d.rowCount(); ++r)
            out[size_t(r - 1)] << d.note(Multiplier, r)
                               << QString::number(d.background(Subtotal, r))
                               << QString::number(d.background(Quantity, r));
        return out;
    };
    calc.fullRecalculation();
    const Texts ahead = snapshot();
    for (int r = 1; r < d.rowCount(); ++r)
        if (!d.text(Formula, r).isEmpty())
            calc.evaluateFormula(r);
    const Texts own = snapshot();
    EXPECT_EQ(changedRows(ahead, own, calc.cyclicRows()), std::vector<int>{});
    EXPECT_EQ(at(Multiplier, plain[0]), u8("2台"));
    EXPECT_EQ(at(Subtotal, plain[5]), u8("公式错误"));
    EXPECT_EQ(at(Formula, plain[6]), u8("(1+2)*3"));
}

/*
 * Drives DocumentEditor on the sample project and on generated take-offs. It checks that each edit
 * is one undoable step on its page, that undo restores the document exactly, and that redo
 * restores the edited state. Shot captures both sheets' rows and column layouts, and difference
 * reports the first mismatch between two shots. staleLinks compares the dependencies the
 * calculation keeps with a fresh rebuild. The fixture builds CalcEngine from the document, the
 * notice host and the scripted messages, and creates the editor only once a document is loaded.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/calc/calchost.h"
#include "engine/calc/calctexts.h"
#include "engine/calc/dependencies.h"
#include "engine/calc/variabletable.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/editing/documenteditor.h"
#include "engine/editing/tabseparated.h"
#include "engine/fileformat/documentfile.h"
#include "engine/sheet/sheetjournal.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <memory>

using namespace quantor;
using namespace quantor::detailcol;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// What a document holds, for comparing before and after: every row of both
// sheets with its texts, styles, notes, comments and heights, and their columns.
struct Shot {
    // Whole rows are copied, so comparing two shots covers every cell, each hidden extra text and
    // each row height.
    std::vector<Row> detail, summary;
    std::vector<std::pair<int, bool>> detailColumns, summaryColumns;
};

// The width and hidden flag of each column, in order.
std::vector<std::pair<int, bool>> columnsOf(const Sheet& s) {
    std::vector<std::pair<int, bool>> c;
    for (int i = 0; i < s.columnCount(); ++i)
        c.emplace_back(s.columnWidth(i), s.isColumnHidden(i));
    return c;
}

Shot shot(const Document& d) {
    // Copying starts at row 0, so row 0 of each sheet is compared as well.
    return {d.detail.copyRows(0, d.detail.rowCount()), d.summary.copyRows(0, d.summary.rowCount()),
            columnsOf(d.detail), columnsOf(d.summary)};
}

// The first difference, said so that a failure shows where to look.
QString difference(const Shot& a, const Shot& b) {
    // The detail sheet is checked before the summary, and a change in row count is reported before
    // any row content. Column layout is compared only when every row matches.
    for (const auto& [name, x, y] : {std::tuple{"detail", &a.detail, &b.detail},
                                     std::tuple{"summary", &a.summary, &b.summary}}) {
        if (x->size() != y->size())
            return QStringLiteral("%1: %2 rows, then %3").arg(QLatin1StringView(name)).arg(x->size()).arg(y->size());
        for (size_t r = 0; r < x->size(); ++r)
            if (!sameRow((*x)[r], (*y)[r])) {
                QString texts;
                for (const Row* row : {&(*x)[r], &(*y)[r]}) {
                    QStringList cells;
                    for (const Cell& c : row->cells)
                        cells << c.text;
                    for (const HiddenText& e : row->extras)
                        cells << QStringLiteral("[%1:%2]").arg(e.col).arg(e.text);
                    texts += QStringLiteral(" | ") + cells.join(u',') + QStringLiteral(" h%1").arg(row->height);
                }
                return QStringLiteral("%1 row %2%3").arg(QLatin1StringView(name)).arg(r).arg(texts);
            }
    }
    if (a.detailColumns != b.detailColumns || a.summaryColumns != b.summaryColumns)
        return QStringLiteral("columns");
    // An empty string means the two shots match, which is what the tests expect.
    return {};
}

// The links the calculation keeps, when it counts them true, are those a
// fresh search finds: an undo leaves none stale.
QString staleLinks(const CalcEngine& calc, Document& doc) {
    // When the engine does not count its links as current for this sheet, there is nothing to
    // compare.
    if (!calc.dependencies().isCurrent(doc.detail))
        return {};
    VariableTable variables;
    // The variable table is rebuilt first because the graph is rebuilt from it together with the
    // document's pattern.
    variables.rebuild(doc.detail);
    DependencyGraph fresh;
    fresh.rebuild(doc.detail, variables, doc.pattern());
    // Every row from 1 on must read the same rows in both graphs.
    for (int r = 1; r < doc.detail.rowCount(); ++r)
        if (fresh.reads(r) != calc.dependencies().reads(r))
            return QStringLiteral("row %1 reads other rows than it did").arg(r);
    return {};
}

// Records each notice so a test can check exactly what the calculation told the user.
struct NoticeHost : CalcHost {
    QStringList notices;
    void notice(const QString& text) override { notices << text; }
};

class DocumentEditorTest : public ::testing::Test {
protected:
    Document doc;
    NoticeHost host;
    ScriptedMessages messages;
    // Declared after doc, host and messages, so those members already exist when the engine is
    // built from them.
    CalcEngine calc{doc, &host, &messages};
    std::unique_ptr<DocumentEditor> editor;

    void openSample() {
        const LoadResult r = DocumentFile::load(
            doc, QStringLiteral(QUANTOR_SOURCE_DIR "/examples/给排水工程示例.AZD"), &messages);
        ASSERT_TRUE(r.ok());
        // The editor is made after loading, so the opened document is its unmodified starting
        // point.
        editor = std::make_unique<DocumentEditor>(doc, calc);
    }
    QString at(int col, int row) const { return doc.detail.text(col, row); }
    // Below the last row that holds anything.
    int firstEmptyRow() const {
        auto empty = [&](int r) {
            for (int c = 1; c < doc.detail.columnCount(); ++c)
                if (!at(c, r).isEmpty())
                    return false;
            return true;
        };
        int row = doc.detail.rowCount() - 1;
        while (row > 1 && empty(row - 1))
            --row;
        return row;
    }
};

} // namespace

// The faults an estimator met, on the sample project: each action and its
// undo, which must leave the document as it was.
TEST_F(DocumentEditorTest, UnitSpreadIsToldAndUndoneWithTheEdit) {
    openSample();
    const Shot before = shot(doc);
    ASSERT_EQ(at(Quantity, 19), u8("4.2"));
    // Typing a name and the unit 100m spreads that unit to other rows of the same name and
    // rescales their quantities. Row 19's 4.2 becomes 0.042, and row 17's formula records the new
    // total 0.158.
    const int row = firstEmptyRow();
    editor->type(Page::Detail, Name, row, u8("PPR给水管 De20 热熔连接"));
    editor->type(Page::Detail, Unit, row, u8("100m"));

    EXPECT_EQ(at(Unit, 19), u8("100m"));
    EXPECT_EQ(at(Quantity, 19), u8("0.042"));
    EXPECT_TRUE(at(Formula, 17).contains(u8("PPR给水管 De20 热熔连接=0.158")));
    // Counts rows other than the typed one whose unit became 100m through the spread. The single
    // notice must carry this count.
    int others = 0;
    for (int r = 1; r < doc.detail.rowCount(); ++r)
        others += r != row && at(Unit, r) == u8("100m") &&
                  before.detail[size_t(r)].cells[Unit].text != u8("100m");
    EXPECT_GT(others, 20);
    EXPECT_EQ(host.notices, QStringList{QStringLiteral("另有 %1 行的单位改为 100m").arg(others)});
    EXPECT_TRUE(editor->isModified());

    // Two undos, one for each typed cell, restore everything, so the spread belongs to the unit
    // edit's step.
    ASSERT_TRUE(editor->undo(Page::Detail));
    ASSERT_TRUE(editor->undo(Page::Detail));
    EXPECT_EQ(difference(before, shot(doc)), QString());
    EXPECT_FALSE(editor->isModified()); // back to what was opened
    ASSERT_TRUE(editor->redo(Page::Detail));
    EXPECT_TRUE(editor->isModified());
}

TEST_F(DocumentEditorTest, PastedSubRowsAndJunkGoWithTheirUndo) {
    openSample();
    struct Case {
        const char* what;
        QString block;
        int col, row;
    };
    // Each junk line mixes a number, an unbalanced text and a unit, with 100m on every third line.
    // Pasting them touches a thousand rows at once.
    QString junk;
    for (int i = 0; i < 1000; ++i)
        junk += QStringLiteral("x%1\t%2\t%3\t2*(\t!!\r\n").arg(i).arg(i % 3 ? u"吨" : u"100m").arg(i % 7);
    const Case cases[] = {
        {"a block holding a SUB row", u8("\t\t管件\tm\t2\r\n\t\t\t\tSUB\r\n"), Code, 237},
        {"a thousand junk lines", junk, Location, 700},
        {"junk over the names of other rows", u8("截止阀 DN20\t组\r\n"), Name, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shot before = shot(doc);
        // The file bytes from before the paste are kept so their size can be compared after the
        // undo.
        const QByteArray bytes = DocumentFile::toBytes(doc);
        ASSERT_TRUE(editor->paste(Page::Detail, c.col, c.row, fromTabSeparated(c.block)));
        const Shot after = shot(doc);
        ASSERT_NE(difference(before, after), QString());
        ASSERT_TRUE(editor->undo(Page::Detail));
        EXPECT_EQ(difference(before, shot(doc)), QString());
        EXPECT_EQ(DocumentFile::toBytes(doc).size(), bytes.size()); // no notes left behind
        ASSERT_TRUE(editor->redo(Page::Detail));
        EXPECT_EQ(difference(after, shot(doc)), QString());
        // The last undo returns to the sample as opened, so each case starts from the same
        // document.
        ASSERT_TRUE(editor->undo(Page::Detail));
    }
}

TEST_F(DocumentEditorTest, WholeRowsGoInWholeAndBlocksWhereTheyArePut) {
    openSample();
    QList<QStringList> rows;
    // Rows 20 and 21 are copied cell by cell from column 1, then pasted as whole rows into two
    // fresh rows inserted at 24.
    for (int r : {20, 21}) {
        QStringList cells;
        for (int c = 1; c < doc.detail.columnCount(); ++c)
            cells << at(c, r);
        rows << cells;
    }
    editor->insertRows(Page::Detail, 24, 2);
    // With whole set, the cells land from column 1 although Formula is given, so row 24 gets row
    // 20's code.
    editor->paste(Page::Detail, Formula, 24, rows, true);
    EXPECT_EQ(at(Code, 24), u8("8-364"));
    EXPECT_EQ(at(Formula, 24), u8("1"));
    EXPECT_EQ(at(Quantity, 24), u8("1"));
    EXPECT_EQ(at(Code, 25), u8("8-240"));
    EXPECT_EQ(at(Variable, 25), QString());

    // A block of cells starts at the cell given, codes and all.
    editor->paste(Page::Detail, Location, 60, {{u8("甲"), u8("乙")}});
    EXPECT_EQ(at(Location, 60), u8("甲"));
    EXPECT_EQ(at(Name, 60), u8("乙"));
}

TEST_F(DocumentEditorTest, ModifiedMeansDifferentFromWhatWasSaved) {
    openSample();
    EXPECT_FALSE(editor->isModified());
    int told = 0;
    editor->setModifiedListener([&] { ++told; });

    // The opened mode is not ByCode, so building by code is a real change.
    const SummaryMode opened = storedSummaryMode(doc.summary);
    ASSERT_NE(opened, SummaryMode::ByCode);
    editor->buildSummary(SummaryMode::ByCode, SummarySort::ByName);
    EXPECT_TRUE(editor->isModified());
    EXPECT_GT(told, 0);
    EXPECT_EQ(storedSummaryMode(doc.summary), SummaryMode::ByCode);
    editor->undo(Page::Summary);
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(storedSummaryMode(doc.summary), opened);

    editor->redo(Page::Summary);
    // After markSaved the ByCode summary is the saved state. Undoing away from it counts as
    // modified, and redoing back to it does not.
    editor->markSaved(); // saved with the mode-3 summary
    editor->undo(Page::Summary);
    EXPECT_TRUE(editor->isModified());
    editor->redo(Page::Summary);
    EXPECT_FALSE(editor->isModified());

    // The document's own texts count too, compared with what was saved.
    doc.notes = QByteArrayLiteral("{\\rtf1 x}");
    // The notes are set directly on the document, so the editor is told to compare them. Clearing
    // them back makes isModified false without another call.
    editor->documentTextsChanged();
    EXPECT_TRUE(editor->isModified());
    doc.notes.clear();
    EXPECT_FALSE(editor->isModified());

    // A change made around the histories can never be undone back.
    doc.detail.setText(Remark, 5, u8("直接"));
    EXPECT_TRUE(editor->isModified());
    EXPECT_FALSE(editor->undo(Page::Detail));
}

TEST_F(DocumentEditorTest, RebuildingAnUnchangedSummaryOnShowIsNoChange) {
    openSample();
    editor->buildSummary(SummaryMode::WholeProject, SummarySort::None);
    editor->markSaved();
    CalcSettings s = calc.settings();
    // With rebuild on show, showing the summary page rebuilds it. Rebuilt from unchanged data, the
    // summary matches what was saved, so the document stays unmodified.
    s.rebuildSummaryOnShow = true;
    calc.setSettings(s);
    EXPECT_EQ(editor->summaryPageShown(), SummaryPageAction::Rebuilt);
    EXPECT_FALSE(editor->isModified());

    editor->type(Page::Detail, Formula, 19, u8("5"));
    // After a detail edit, the rebuild on show changes the summary, which appears as a new history
    // state.
    const quint64 state = editor->history(Page::Summary).state();
    editor->summaryPageShown();
    EXPECT_NE(editor->history(Page::Summary).state(), state); // the summary followed
}

// Random single actions of every kind at random places of generated
// take-offs: the action and its undo leave the document as it was, and
// the redo as the action left it.
TEST_F(DocumentEditorTest, EveryActionUndoesAndRedoesExactly) {
    // Each seed gives its own 320-row take-off, summary and editor.
    for (quint32 seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        doc.setUpNew(QStringLiteral("p.AZD"));
        generateTakeOff(doc.detail, {.rows = 320, .seed = seed, .dressed = true});
        calc.fullRecalculation();
        quantor::buildSummary(doc, SummaryMode::WholeProject, SummarySort::None);
        editor = std::make_unique<DocumentEditor>(doc, calc);
        QRandomGenerator random(seed);

        // Names and units taken from the take-off feed the random texts, so typed and pasted
        // values hit existing names and units.
        QStringList names, units;
        for (int r = 1; r < 320; ++r) {
            if (!at(Name, r).isEmpty())
                names << at(Name, r);
            if (!at(Unit, r).isEmpty())
                units << at(Unit, r);
        }
        // The fixed texts cover formulas, marks, sum keywords, variables, an unclosed bracket, a
        // line break, the empty text and a division by zero.
        const QStringList texts = {
            u8("2*3"), u8("(1.5+2)*2[外墙]"), u8("SUB"), u8("SUJ"), u8("SUM(A)"), u8("A1*2"),
            u8("2*("), u8("*"), u8("∑"), u8("&"), u8("100m"), u8("组"), u8("3台"), u8("X9"),
            u8("12"), u8("8-364"), QString(), u8("a\r\nb"), u8("SUMU(3..8)"), u8("1/0")};
        auto pick = [&](const QStringList& list) { return list[int(random.bounded(list.size()))]; };
        auto anyText = [&] {
            switch (random.bounded(3)) {
            case 0: return pick(names);
            case 1: return pick(units);
            default: return pick(texts);
            }
        };
        // A random row from 1 to rowCount - 1, never row 0.
        auto dataRow = [&](const Sheet& s) { return 1 + int(random.bounded(s.rowCount() - 1)); };

        int undone = 0;
        for (int step = 0; step < 120; ++step) {
            const Shot before = shot(doc);
            // The history states of both pages before the action show whether it made a step, and
            // on which page.
            const quint64 detailState = editor->history(Page::Detail).state();
            const quint64 summaryState = editor->history(Page::Summary).state();
            // Kinds 0 and 1 both type into a cell, making cell edits twice as likely as the other
            // kinds. Kinds 9 and up recalculate.
            const int kind = int(random.bounded(10));
            const Sheet& d = doc.detail;
            Page page = Page::Detail;
            QString what;
            switch (kind) {
            case 0:
            case 1: {
                int col = 1 + int(random.bounded(10));
                // Subtotal and Quantity are never typed into; those picks go to Formula instead.
                if (col == Subtotal || col == Quantity)
                    col = Formula;
                const int row = dataRow(d);
                const QString text = anyText();
                what = QStringLiteral("set %1 %2 %3").arg(col).arg(row).arg(text);
                editor->type(page, col, row, text);
                break;
            }
            case 2: {
                const int row = dataRow(d), count = 1 + int(random.bounded(3));
                what = QStringLiteral("insert %1 %2").arg(row).arg(count);
                editor->insertRows(page, row, count);
                break;
            }
            case 3: {
                const int row = dataRow(d), count = 1 + int(random.bounded(4));
                what = QStringLiteral("delete %1 %2").arg(row).arg(count);
                editor->deleteRows(page, row, count);
                break;
            }
            case 4: {
                QList<QStringList> block;
                const int width = 1 + int(random.bounded(5));
                for (int r = int(random.bounded(6)); r >= 0; --r) {
                    QStringList cells;
                    for (int c = 0; c < width; ++c)
                        cells << anyText();
                    block << cells;
                }
                const int col = 1 + int(random.bounded(10)), row = dataRow(d);
                const bool whole = random.bounded(4) == 0;
                what = QStringLiteral("paste %1 %2 whole %3").arg(col).arg(row).arg(whole);
                editor->paste(page, col, row, block, whole);
                break;
            }
            case 5: {
                const int row = dataRow(d);
                // The count is cut so the copied range never runs past the last row.
                const int count = std::min(1 + int(random.bounded(3)), d.rowCount() - row);
                what = QStringLiteral("copyrows %1 %2").arg(row).arg(count);
                editor->copyRows(row, count);
                break;
            }
            case 6: {
                const QString find = pick({u8("DN"), u8("m"), u8("*2"), u8("SUB")});
                what = QStringLiteral("replace %1").arg(find);
                editor->replaceAll(find, pick({u8("X"), u8("100m"), QString()}), messages);
                break;
            }
            case 7:
                page = Page::Summary;
                what = QStringLiteral("summary");
                editor->buildSummary(SummaryMode(random.bounded(4)), SummarySort(random.bounded(3)));
                break;
            case 8: {
                page = Page::Summary;
                const int col = 1 + int(random.bounded(6)), row = dataRow(doc.summary);
                what = QStringLiteral("summary set %1 %2").arg(col).arg(row);
                editor->type(page, col, row, anyText());
                break;
            }
            default:
                what = QStringLiteral("recalc");
                editor->recalculate();
                break;
            }
            SCOPED_TRACE(what.toStdString());
            const Shot after = shot(doc);
            // Only the action's own sheet changed, and only by a step.
            const Page other = page == Page::Detail ? Page::Summary : Page::Detail;
            // The other page's history must not have moved.
            EXPECT_EQ(editor->history(other).state(), page == Page::Detail ? summaryState : detailState);
            // With no new step nothing may have changed. Such actions are not undone and do not
            // count toward undone.
            if (editor->history(page).state() == (page == Page::Detail ? detailState : summaryState)) {
                EXPECT_EQ(difference(before, after), QString()) << "a change without a step";
                continue;
            }
            ASSERT_TRUE(editor->undo(page));
            ++undone;
            ASSERT_EQ(difference(before, shot(doc)), QString()) << "after undo";
            // Links are checked after both undo and redo, so neither leaves a dependency that a
            // fresh rebuild would not find.
            ASSERT_EQ(staleLinks(calc, doc), QString()) << "after undo";
            ASSERT_TRUE(editor->redo(page));
            ASSERT_EQ(difference(after, shot(doc)), QString()) << "after redo";
            ASSERT_EQ(staleLinks(calc, doc), QString()) << "after redo";
        }
        // More than 80 of the 120 actions must have made a step, so the test cannot pass on
        // actions that did nothing.
        EXPECT_GT(undone, 80); // most actions change something
    }
}

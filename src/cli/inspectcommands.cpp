// trace and diff: where a row's value comes from and goes, and what changed
// between two take-offs.
#include "cli/cli.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/documentprint.h"
#include "cli/json.h"

#include "engine/calc/calcengine.h"
#include "engine/calc/trace.h"
#include "engine/document/document.h"
#include "engine/document/takeoffdiff.h"
#include "engine/sheet/numberformat.h"

#include <memory>
#include <thread>

namespace quantor::cli {

namespace {

// The process ends right after its command: the documents are left for
// the kernel to take back at once (see Loaded in documentcommands.cpp).
Document& keptDocument() {
    // Each call appends a new Document and returns it; the heap vector is never freed, so the
    // references stay valid until the process ends.
    static auto* const kept = new std::vector<std::unique_ptr<Document>>;
    kept->push_back(std::make_unique<Document>());
    return *kept->back();
}

// Formats row numbers as a JSON array, so {3, 7} gives [3, 7] and an empty list gives [].
QString jsonRows(const std::vector<int>& rows) {
    QStringList n;
    for (int r : rows)
        n.append(QString::number(r));
    return u'[' + n.join(QStringLiteral(", ")) + u']';
}

// Row and depth are written as bare numbers, and the four texts go through jsonString.
QString jsonTraced(const TracedRow& t) {
    return QStringLiteral("{\"row\": %1, \"depth\": %2, \"code\": %3, \"name\": %4, \"value\": %5, "
                          "\"variable\": %6}")
        .arg(t.row)
        .arg(t.depth)
        .arg(jsonString(t.code), jsonString(t.name), jsonString(t.value), jsonString(t.variable));
}

// The tab-separated form, with the texts passed through readable so that each traced row stays on
// one line.
QString textTraced(const TracedRow& t) {
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
        .arg(t.row)
        .arg(t.depth)
        .arg(readable(t.code), readable(t.name), readable(t.value), readable(t.variable));
}

// Prints the row itself, the rows it reads, the rows that read it, the cycle it lies on and, apart
// from these, the cyclic rows of the whole document.
void printTrace(const RowTrace& t, const std::vector<int>& cyclic, bool json, QTextStream& out) {
    if (json) {
        QStringList reads, readers;
        for (const TracedRow& r : t.reads)
            reads.append(jsonTraced(r));
        for (const TracedRow& r : t.readers)
            readers.append(jsonTraced(r));
        out << "{\"row\": " << jsonTraced(t.self) << ", \"reads\": [" << reads.join(QStringLiteral(", "))
            << "], \"readers\": [" << readers.join(QStringLiteral(", "))
            << "], \"cycle\": " << jsonRows(t.cycle) << ", \"cyclicRows\": " << jsonRows(cyclic)
            << "}\n";
        return;
    }
    out << "row\t" << textTraced(t.self) << '\n';
    out << "reads " << t.reads.size() << " rows (row, depth, code, name, value, variable):\n";
    for (const TracedRow& r : t.reads)
        out << textTraced(r) << '\n';
    out << "read by " << t.readers.size() << " rows:\n";
    for (const TracedRow& r : t.readers)
        out << textTraced(r) << '\n';
    QStringList cycle;
    for (int r : t.cycle)
        cycle.append(QString::number(r));
    out << "cycle: " << (cycle.isEmpty() ? QStringLiteral("none") : cycle.join(u' ')) << '\n';
    // In text form the document-wide list appears only when it has rows, while JSON always carries
    // it.
    if (!cyclic.empty())
        out << "cyclic rows in the document: " << jsonRows(cyclic) << '\n';
}

// Quantities print in the summary sheet's number pattern.
QString number(long double v) { return formatNumber(v, SummaryPattern); }

// kinds is indexed by int(r.kind), so the kind values 0, 1 and 2 must mean added, removed and
// changed, in that order.
void printDiff(const TakeoffDiff& d, bool all, bool json, QTextStream& out) {
    const char* kinds[] = {"added", "removed", "changed"};
    if (json) {
        QStringList items, rows;
        for (const ItemDifference& i : d.items) {
            // Without --all, unchanged items are left out; row differences are always listed in
            // full.
            if (!all && !i.changed())
                continue;
            items.append(QStringLiteral("{\"code\": %1, \"name\": %2, \"unit\": %3, \"before\": %4, "
                                        "\"after\": %5, \"difference\": %6, \"inBefore\": %7, "
                                        "\"inAfter\": %8}")
                             .arg(jsonString(i.code), jsonString(i.name), jsonString(i.unit),
                                  number(i.before), number(i.after), number(i.difference()),
                                  i.inBefore ? QStringLiteral("true") : QStringLiteral("false"),
                                  i.inAfter ? QStringLiteral("true") : QStringLiteral("false")));
        }
        for (const RowDifference& r : d.rows) {
            QStringList columns;
            // columns, before and after run in parallel: entry c of each describes the same
            // differing column.
            for (size_t c = 0; c < r.columns.size(); ++c)
                columns.append(QStringLiteral("{\"column\": %1, \"before\": %2, \"after\": %3}")
                                   .arg(jsonString(diffColumnName(r.columns[c])),
                                        jsonString(r.before[qsizetype(c)]),
                                        jsonString(r.after[qsizetype(c)])));
            rows.append(QStringLiteral("{\"kind\": \"%1\", \"rowBefore\": %2, \"rowAfter\": %3, "
                                       "\"code\": %4, \"name\": %5, \"columns\": [%6]}")
                            .arg(QString::fromLatin1(kinds[int(r.kind)]))
                            .arg(r.rowBefore)
                            .arg(r.rowAfter)
                            .arg(jsonString(r.code), jsonString(r.name),
                                 columns.join(QStringLiteral(", "))));
        }
        out << "{\"equal\": " << (d.equal() ? "true" : "false") << ", \"items\": ["
            << items.join(QStringLiteral(", ")) << "], \"rows\": [" << rows.join(QStringLiteral(", "))
            << "]}\n";
        return;
    }
    // The count line reports all changed items, whether or not --all is given.
    out << "items: " << d.changedItems() << " of " << d.items.size() << " changed\n";
    out << "code\tname\tunit\tbefore\tafter\tdifference\n";
    for (const ItemDifference& i : d.items)
        if (all || i.changed())
            out << i.code << '\t' << i.name << '\t' << i.unit << '\t'
                << (i.inBefore ? number(i.before) : QStringLiteral("-")) << '\t'
                << (i.inAfter ? number(i.after) : QStringLiteral("-")) << '\t'
                << number(i.difference()) << '\n';
    out << "rows: " << d.rows.size() << " differ\n";
    for (const RowDifference& r : d.rows) {
        // Row 0 stands for no row on that side and prints as -.
        auto place = [](int row) { return row ? QString::number(row) : QStringLiteral("-"); };
        out << kinds[int(r.kind)] << '\t' << place(r.rowBefore) << '\t' << place(r.rowAfter) << '\t'
            << readable(r.code) << '\t' << readable(r.name);
        for (size_t c = 0; c < r.columns.size(); ++c)
            out << '\t' << diffColumnName(r.columns[c]) << ": " << readable(r.before[qsizetype(c)])
                << " -> " << readable(r.after[qsizetype(c)]);
        out << '\n';
    }
}

} // namespace

int traceCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "trace FILE --row N [--transitive] [--json]";
    const Args a = parseArgs(args, {QStringLiteral("--row")},
                             {QStringLiteral("--transitive"), QStringLiteral("--json")});
    if (!a.error.isEmpty() || a.positional.size() != 1 || !a.has(QStringLiteral("--row")))
        return usage(err, text, a.error);
    bool ok = false;
    // The range of --row depends on the size of the detail sheet, so it is checked only after
    // loading; valid rows run from 1 to rowCount - 1.
    const int row = a.value(QStringLiteral("--row")).toInt(&ok);
    Document& doc = keptDocument();
    bool recalculate = false;
    if (!loadDocument(a.positional[0], doc, err, &recalculate))
        return ExitFailure;
    if (!ok || row < 1 || row >= doc.detail.rowCount())
        return usage(err, text,
                     QStringLiteral("--row takes 1 to %1").arg(doc.detail.rowCount() - 1));
    CalcEngine calc(doc);
    // A calculation draft gets a full recalculation before its dependency graph is read.
    if (recalculate)
        calc.fullRecalculation();
    const DependencyGraph& graph = calc.currentDependencies();
    std::vector<int> formulaRows, cyclic;
    // Rows that read nothing are left out; evaluationOrder is called only for the rows it reports
    // in `cyclic`, and the order it returns is discarded.
    for (int r = 1; r < doc.detail.rowCount(); ++r)
        if (!graph.reads(r).empty())
            formulaRows.push_back(r);
    graph.evaluationOrder(formulaRows, &cyclic);
    printTrace(traceRow(graph, doc.detail, row, a.has(QStringLiteral("--transitive"))), cyclic,
               a.has(QStringLiteral("--json")), out);
    return ExitOk;
}

int diffCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "diff A B [--all] [--json]";
    const Args a = parseArgs(args, {}, {QStringLiteral("--all"), QStringLiteral("--json")});
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(err, text, a.error);
    // Like diff: 1 says the take-offs differ, so trouble is 2.
    Document& before = keptDocument();
    Document& after = keptDocument();
    // Both are read at once; the readers keep no state between documents.
    QString beforeErrors, afterErrors;
    bool beforeOk = false;
    // The first file loads on a second thread while this thread loads the second; join must come
    // before either buffer or flag is read.
    std::thread reader([&] {
        QTextStream e(&beforeErrors);
        beforeOk = loadDocument(a.positional[0], before, e);
    });
    bool afterOk = false;
    {
        QTextStream e(&afterErrors);
        afterOk = loadDocument(a.positional[1], after, e);
    }
    reader.join();
    err << beforeErrors << afterErrors;
    // A file that cannot be loaded gets ExitUsage, which keeps ExitFailure for take-offs that
    // differ.
    if (!beforeOk || !afterOk)
        return ExitUsage;
    // Only the detail sheets are compared.
    const TakeoffDiff d = diffTakeoffs(before.detail, after.detail);
    printDiff(d, a.has(QStringLiteral("--all")), a.has(QStringLiteral("--json")), out);
    // The exit status depends on equal() alone, whatever --all or --json say.
    return d.equal() ? ExitOk : ExitFailure;
}

} // namespace quantor::cli

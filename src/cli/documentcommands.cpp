// dump, recalc, edit, summary and generate: the engine driven from the
// command line.
#include "cli/cli.h"
#include "cli/cliargs.h"
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/documentprint.h"
#include "cli/editscript.h"

#include "engine/calc/calcengine.h"
#include "engine/calc/summary.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/editing/documenteditor.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace quantor::cli {

namespace {

// A loaded document with its calculation attached, as a document window has.
struct Loaded {
    // doc is declared before calc, so it exists when calc is built from *doc; the members must
    // keep this order.
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    std::unique_ptr<CalcEngine> calc = std::make_unique<CalcEngine>(*doc);

    // The process ends right after its command, and the kernel takes the
    // pages back at once, where freeing a large document cell by cell takes
    // tens of milliseconds. Kept reachable, so that leak checkers see no loss.
    ~Loaded() {
        // A function-local static that is never freed: every Loaded of the process moves its
        // document here. The destructor body runs before the members are destroyed, so calc is
        // torn down while the document it was built on still lives in this vector.
        static auto* const leftForExit = new std::vector<std::unique_ptr<Document>>;
        leftForExit->push_back(std::move(doc));
    }
};

// A calculation draft reports through recalculate that it needs a full recalculation, which is
// done here, as opening it in a window does; other files keep their stored values.
bool load(const QString& path, Loaded& l, QTextStream& err) {
    bool recalculate = false;
    if (!loadDocument(path, *l.doc, err, &recalculate))
        return false;
    if (recalculate)
        l.calc->fullRecalculation();
    return true;
}

// Writes to -o OUT, or prints the document as dump does.
int finish(const Args& a, Loaded& l, QTextStream& out, QTextStream& err) {
    // The calculation's indexes are done with: their memory serves the save.
    l.calc.reset();
    // calc is already reset at this point, so after finish the engine must not be used.
    if (a.has(QStringLiteral("-o")))
        return saveDocument(a.value(QStringLiteral("-o")), *l.doc, err) ? ExitOk : ExitFailure;
    printDocument(*l.doc, false, out);
    return ExitOk;
}

// Empty or non-numeric text makes toInt fail and gives nullopt, as does a value out of lo..hi: "4"
// with 0..3 gives nullopt, "3" gives 3.
std::optional<int> intIn(const QString& text, int lo, int hi) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= lo && v <= hi ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// Loads and prints only; a draft is recalculated by load before printing.
int dumpCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "dump FILE [--json]";
    const Args a = parseArgs(args, {}, {QStringLiteral("--json")});
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return usage(err, text, a.error);
    Loaded l;
    if (!load(a.positional[0], l, err))
        return ExitFailure;
    printDocument(*l.doc, a.has(QStringLiteral("--json")), out);
    return ExitOk;
}

// The pattern replaces the document's own before the full recalculation, so the recalculation uses
// it; the loaded one is kept when --pattern is absent.
int recalcCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "recalc FILE [--pattern P] [-o OUT]";
    const Args a = parseArgs(args, {QStringLiteral("--pattern"), QStringLiteral("-o")});
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return usage(err, text, a.error);
    Loaded l;
    if (!load(a.positional[0], l, err))
        return ExitFailure;
    if (a.has(QStringLiteral("--pattern")))
        l.doc->patternText = a.value(QStringLiteral("--pattern"));
    l.calc->fullRecalculation();
    return finish(a, l, out, err);
}

// Exactly one of --set and --script is accepted; hasSet == hasScript rejects both and neither.
int editCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "edit FILE [--realtime 0|1] (--set COL,ROW=TEXT [--set ...]... | --script "
                       "ACTIONS) [-o OUT]";
    const Args a = parseArgs(args, {QStringLiteral("--realtime"), QStringLiteral("--set"),
                                    QStringLiteral("--script"), QStringLiteral("-o")});
    const bool hasSet = a.has(QStringLiteral("--set"));
    const bool hasScript = a.has(QStringLiteral("--script"));
    if (!a.error.isEmpty() || a.positional.size() != 1 || hasSet == hasScript)
        return usage(err, text, a.error);
    // Without --realtime the value is 1.
    const auto realtime = intIn(a.value(QStringLiteral("--realtime"), QStringLiteral("1")), 0, 1);
    if (!realtime)
        return usage(err, text, QStringLiteral("--realtime takes 0 or 1"));
    // Each --set is the action "set detail COL ROW TEXT" of a script.
    EditScript script;
    QDir folder = QDir::current();
    // values gives the --set options in command-line order, so action line numbers follow the
    // order typed.
    for (const QString& set : a.values(QStringLiteral("--set"))) {
        // The first '=' splits place from text, so the text may itself hold '=': "3,5=a=b" gives
        // column 3, row 5, text "a=b".
        const qsizetype eq = set.indexOf(u'=');
        const QStringList where = set.left(eq).split(u',');
        bool okCol = false, okRow = false;
        EditAction e;
        e.col = where.size() == 2 ? where[0].trimmed().toInt(&okCol) : 0;
        e.row = where.size() == 2 ? where[1].trimmed().toInt(&okRow) : 0;
        // A missing '=', other than two comma-separated parts, or a part that is not an integer is
        // wrong usage.
        if (eq < 0 || !okCol || !okRow)
            return usage(err, text, QStringLiteral("--set needs COL,ROW=TEXT, got '") + set + u'\'');
        e.text = set.mid(eq + 1);
        e.line = int(script.actions.size()) + 1;
        script.actions.push_back(e);
    }
    if (hasScript) {
        const QString path = a.value(QStringLiteral("--script"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "quantor-cli: cannot read " << path << ": " << file.errorString() << '\n';
            return ExitFailure;
        }
        // A script file replaces the actions wholly; the check above ensures no --set actions were
        // collected.
        script = parseEditScript(QString::fromUtf8(file.readAll()));
        if (!script.error.isEmpty()) {
            err << "quantor-cli: " << path << ": " << script.error << '\n';
            return ExitUsage;
        }
        // runEditScript gets the script's own folder instead of the current one.
        folder = QFileInfo(path).absoluteDir();
    }
    // The document is loaded only after every argument and the script have been checked, so wrong
    // usage never reads the file.
    Loaded l;
    if (!load(a.positional[0], l, err))
        return ExitFailure;
    l.calc->settings().realTimeCalc = *realtime == 1;
    {
        // The block ends the editor's life before finish resets the calculation the editor was
        // given.
        DocumentEditor editor(*l.doc, *l.calc);
        // A failing script returns its status at once and nothing is written.
        if (const int status = runEditScript(editor, script, folder, err); status != ExitOk)
            return status;
    }
    return finish(a, l, out, err);
}

int summaryCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "summary FILE --mode 0|1|2|3 [--sort 0|1|2] [-o OUT]";
    const Args a = parseArgs(args, {QStringLiteral("--mode"), QStringLiteral("--sort"),
                                    QStringLiteral("-o")});
    // --mode is required; --sort defaults to 0.
    if (!a.error.isEmpty() || a.positional.size() != 1 || !a.has(QStringLiteral("--mode")))
        return usage(err, text, a.error);
    const auto mode = intIn(a.value(QStringLiteral("--mode")), 0, 3);
    const auto sort = intIn(a.value(QStringLiteral("--sort"), QStringLiteral("0")), 0, 2);
    if (!mode || !sort)
        return usage(err, text, QStringLiteral("--mode takes 0 to 3 and --sort 0 to 2"));
    Loaded l;
    if (!load(a.positional[0], l, err))
        return ExitFailure;
    // The integers pass only after intIn has kept them within 0..3 and 0..2, so each names one
    // enumerator.
    buildSummary(*l.doc, SummaryMode(*mode), SummarySort(*sort));
    if (a.has(QStringLiteral("-o"))) {
        // Only a note: the save goes ahead, and a rows file gets the detail sheet, not the summary
        // just built.
        if (fileKindOf(a.value(QStringLiteral("-o"))) == FileKind::Rows)
            err << "quantor-cli: note: a rows file holds the detail sheet only\n";
        return saveDocument(a.value(QStringLiteral("-o")), *l.doc, err) ? ExitOk : ExitFailure;
    }
    // Without -o the summary sheet is printed, not the detail sheet that the other commands print.
    printSheet(l.doc->summary, QStringLiteral("工程量汇总"), out);
    return ExitOk;
}

int generateCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const char* text = "generate --rows N [--seed S] [--shape trades|letters] [--recalc] -o OUT";
    const Args a = parseArgs(args, {QStringLiteral("--rows"), QStringLiteral("--seed"),
                                    QStringLiteral("--shape"), QStringLiteral("-o")},
                             {QStringLiteral("--recalc")});
    const QString shape = a.value(QStringLiteral("--shape"), QStringLiteral("trades"));
    if (shape != u"trades" && shape != u"letters")
        return usage(err, text, QStringLiteral("--shape takes trades or letters"));
    // --rows is required and must lie in 1..5,000,000; --seed defaults to 1 and lies in
    // 0..INT_MAX, so the cast to quint32 keeps its value.
    const auto rows = intIn(a.value(QStringLiteral("--rows")), 1, 5'000'000);
    const auto seed = intIn(a.value(QStringLiteral("--seed"), QStringLiteral("1")), 0, INT_MAX);
    if (!a.error.isEmpty() || !a.positional.isEmpty() || !rows || !seed ||
        !a.has(QStringLiteral("-o")))
        return usage(err, text, a.error);
    Loaded l;
    const QString outPath = a.value(QStringLiteral("-o"));
    // The new document is set up under the output path before rows are generated into its detail
    // sheet.
    l.doc->setUpNew(outPath);
    generateTakeOff(l.doc->detail,
                    {.rows = *rows,
                     .seed = quint32(*seed),
                     .shape = shape == u"letters" ? TakeOffShape::Letters : TakeOffShape::Trades});
    // Without --recalc the rows are saved as generated, with no recalculation.
    if (a.has(QStringLiteral("--recalc")))
        l.calc->fullRecalculation();
    (void)out;
    return saveDocument(outPath, *l.doc, err) ? ExitOk : ExitFailure;
}

} // namespace quantor::cli

/*
 * Dispatches one quantor-cli command line to the command functions and holds the help text.
 * runProcess is the shared body of a main: it takes the process arguments past the program name,
 * sets the program folder from them, runs the given Runner on standard output and error and
 * flushes both. runCore maps the first word to a command, turns away the output commands with a
 * message, and answers help. commandOf and commandName give the command of a line, joining
 * "library" with its second word.
 */
#include "cli/cli.h"

#include "cli/commands.h"

#include "engine/app/programfolder.h"

#include <QCoreApplication>

#include <cstdio> // stdout, stderr

namespace quantor::cli {

namespace {

// Also the source of the manual page (help2man).
const char Usage[] = "Usage: quantor-cli [--program-folder DIR] COMMAND ...\n"
                     "The engine of the desktop program quantor without its window, for checking\n"
                     "and scripting. Wrong usage exits with 2, an unreadable file with 1; both say\n"
                     "why on standard error.\n"
                     "\n"
                     "Commands:\n"
                     "  eval [--pattern P] [--var NAME=VALUE]... FORMULA\n"
                     "                        print the value of FORMULA as one line of JSON\n"
                     "  dump FILE [--json]    print the rows of FILE\n"
                     "  recalc FILE [--pattern P] [-o OUT]\n"
                     "                        recalculate every row\n"
                     "  edit FILE [--realtime 0|1] (--set COL,ROW=TEXT [--set ...]... | --script ACTIONS) [-o OUT]\n"
                     "                        type into cells, or carry out a file of user actions\n"
                     "  summary FILE --mode 0|1|2|3 [--sort 0|1|2] [-o OUT]\n"
                     "                        build the summary sheet\n"
                     "  generate --rows N [--seed S] [--shape trades|letters] [--recalc] -o OUT\n"
                     "                        write a realistic take-off of N rows\n"
                     "  convert IN OUT        write IN in the format of OUT\n"
                     "  trace FILE --row N [--transitive] [--json]\n"
                     "                        list the rows row N reads and the rows that read it\n"
                     "  diff A B [--all] [--json]\n"
                     "                        compare two take-offs: item totals and rows; exits 0\n"
                     "                        when they are the same, 1 when they differ, 2 on trouble\n"
                     "  export FILE OUT.xls|OUT.xlsx [--numbers]\n"
                     "                        write FILE as an Excel workbook; --numbers writes\n"
                     "                        小计 and 工程量 as numbers, else every cell is text\n"
                     "  import FILE WORKBOOK [--sheet N] --map FIELD=LETTER... [--rows FROM-TO] [--below ROW] -o OUT\n"
                     "                        add the rows of a workbook's sheet to the detail sheet\n"
                     "  print FILE [--sheet detail|summary] -o OUT.pdf\n"
                     "                        print the report of a sheet as PDF\n"
                     "  library search LIBRARY.XML QUERY [--json]\n"
                     "                        list a quota library's items found by code, pinyin\n"
                     "                        initials (jzf), full pinyin (zhifa) or text, best first\n"
                     "  library import WORKBOOK|CSV --map code=A,name=B[,unit=C,price=D,chapter=E]\n"
                     "                 [--sheet N] [--title T] -o NAME.XML\n"
                     "                        bring a quota book in from .xls, .xlsx or CSV (UTF-8 or\n"
                     "                        GBK); a bare NAME goes into the quota library folder\n"
                     "  library export LIBRARY.XML -o OUT.xlsx|OUT.xls\n"
                     "                        write a quota library as a workbook that imports again\n"
                     "FILE and OUT: .AZD documents, .JSG drafts (read only), .tsv/.txt rows files.\n"
                     "Without -o, a command that changes FILE prints its rows as dump does.\n"
                     "export, import, print, library import and library export run in\n"
                     "quantor-cli-output, which quantor-cli starts from its own folder in its place.\n"
                     "\n"
                     "Options:\n"
                     "  --program-folder DIR  read the settings and page layout (print) from DIR\n"
                     "  --help                print this help and exit\n";

} // namespace

// Compares against commandOf's form, so the two-word commands must arrive joined by one space, as
// in "library import"; a bare "library" is not an output command.
bool isOutputCommand(const QString& command) {
    return command == u"export" || command == u"import" || command == u"print" || command == u"library import" ||
           command == u"library export";
}

// value(0) gives an empty string for an empty list, so no arguments give an empty command. Only
// "library" takes a second word: ["library", "export", "x.XML"] gives "library export", while
// ["library"] alone gives "library".
QString commandOf(const QStringList& arguments) {
    const QString first = arguments.value(0);
    return first == u"library" && arguments.size() > 1 ? first + u' ' + arguments[1] : first;
}

// Works on the raw argv, so it needs no application object; each argument is decoded with the
// local 8-bit codec. The folder option is skipped only while no word has been collected: {prog,
// --program-folder, /d, library, import, f} gives "library import", but the option written after
// the command stays among the words.
QString commandName(int argc, char** argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (words.isEmpty() && a == QString::fromUtf16(ProgramFolder::Option)) {
            // Steps over the option's value; when the option is the last argument, the increment
            // just ends the loop.
            ++i;
            continue;
        }
        words << a;
    }
    return commandOf(words);
}

// The list handed to run starts at the command word, not at the program name, and the program
// folder is set before run starts, so it is in place for the whole command.
int runProcess(Runner run) {
    QStringList args = QCoreApplication::arguments().mid(1);
    ProgramFolder::set(ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = run(args, out, err);
    // QTextStream buffers its text; these flushes put out everything the command wrote before the
    // status is returned.
    out.flush();
    err.flush();
    return status;
}

// An empty line prints the usage on err and counts as wrong usage. Each core command gets only the
// words after its own.
int runCore(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty()) {
        err << Usage;
        return ExitUsage;
    }
    const QString command = arguments.front();
    const QStringList rest = arguments.mid(1);
    if (command == u"eval")
        return evalCommand(rest, out, err);
    if (command == u"dump")
        return dumpCommand(rest, out, err);
    if (command == u"recalc")
        return recalcCommand(rest, out, err);
    if (command == u"edit")
        return editCommand(rest, out, err);
    if (command == u"summary")
        return summaryCommand(rest, out, err);
    if (command == u"generate")
        return generateCommand(rest, out, err);
    if (command == u"convert")
        return convertCommand(rest, out, err);
    if (command == u"trace")
        return traceCommand(rest, out, err);
    if (command == u"diff")
        return diffCommand(rest, out, err);
    // Every "library ..." line returns here, library import and library export included, so the
    // output check below is reached by export, import and print.
    if (command == u"library")
        return libraryCommand(rest, out, err);
    // The line is not run here; the user is only told which program runs it, with the failure
    // status rather than the usage status.
    if (isOutputCommand(commandOf(arguments))) {
        err << "quantor-cli: '" << commandOf(arguments) << "' is run by quantor-cli-output\n";
        return ExitFailure;
    }
    // Help goes to out with status 0, unlike the usage printed for an unknown or empty command,
    // which goes to err with status 2.
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << Usage;
        return ExitOk;
    }
    err << "quantor-cli: unknown command '" << command << "'\n" << Usage;
    return ExitUsage;
}

} // namespace quantor::cli

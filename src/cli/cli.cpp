#include "cli/cli.h"

#include "cli/commands.h"

#include "engine/app/programfolder.h"

#include <QCoreApplication>

#include <cstdio> // stdout, stderr

namespace quantor::cli {

namespace {

const char Usage[] = "usage: quantor-cli [--program-folder DIR] COMMAND ...\n"
                     "commands:\n"
                     "  eval [--pattern P] [--var NAME=VALUE]... FORMULA\n"
                     "  dump FILE [--json]\n"
                     "  recalc FILE [--pattern P] [-o OUT]\n"
                     "  edit FILE [--realtime 0|1] (--set COL,ROW=TEXT [--set ...]... | --script ACTIONS) [-o OUT]\n"
                     "  summary FILE --mode 0|1|2|3 [--sort 0|1|2] [-o OUT]\n"
                     "  generate --rows N [--seed S] [--recalc] -o OUT\n"
                     "  convert IN OUT\n"
                     "  export FILE OUT.xls|OUT.xlsx\n"
                     "  import FILE WORKBOOK [--sheet N] --map FIELD=LETTER... [--rows FROM-TO] [--below ROW] -o OUT\n"
                     "  print FILE [--sheet detail|summary] -o OUT.pdf\n"
                     "FILE and OUT: .AZD documents, .JSG drafts (read only), .tsv/.txt rows files\n";

} // namespace

bool isOutputCommand(const QString& command) {
    return command == u"export" || command == u"import" || command == u"print";
}

QString commandName(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QString::fromUtf16(ProgramFolder::Option)) {
            ++i;
            continue;
        }
        return a;
    }
    return {};
}

int runProcess(Runner run) {
    QStringList args = QCoreApplication::arguments().mid(1);
    ProgramFolder::set(ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = run(args, out, err);
    out.flush();
    err.flush();
    return status;
}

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
    if (isOutputCommand(command)) {
        err << "quantor-cli: '" << command << "' is run by quantor-cli-output\n";
        return ExitFailure;
    }
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << Usage;
        return ExitOk;
    }
    err << "quantor-cli: unknown command '" << command << "'\n" << Usage;
    return ExitUsage;
}

} // namespace quantor::cli

#include "cli.h"

#include "commands.h"

namespace quantor::cli {

namespace {

const char Usage[] = "usage: quantor-cli [--program-folder DIR] COMMAND ...\n"
                     "commands:\n"
                     "  eval [--pattern P] [--var NAME=VALUE]... FORMULA\n";

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty()) {
        err << Usage;
        return ExitUsage;
    }
    const QString command = arguments.front();
    const QStringList rest = arguments.mid(1);
    if (command == u"eval")
        return evalCommand(rest, out, err);
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << Usage;
        return ExitOk;
    }
    err << "quantor-cli: unknown command '" << command << "'\n" << Usage;
    return ExitUsage;
}

} // namespace quantor::cli

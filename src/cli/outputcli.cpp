#include "cli/cli.h"
#include "cli/commands.h"

namespace quantor::cli {

// Dispatches what reaches the output program: commands that are not output commands go to runCore;
// "library ..." commands, export and import get their own handlers; and any other output command
// is taken as print.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString command = commandOf(arguments);
    if (!isOutputCommand(command))
        return runCore(arguments, out, err);
    const QStringList rest = arguments.mid(1);
    if (command.startsWith(u"library "))
        return libraryOutputCommand(rest, out, err);
    if (command == u"export")
        return exportCommand(rest, out, err);
    if (command == u"import")
        return importCommand(rest, out, err);
    return printCommand(rest, out, err);
}

} // namespace quantor::cli

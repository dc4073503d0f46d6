/*
 * Splits a command's argument list into positionals and options by the lists each command passes,
 * and prints a command's usage line.
 */
#include "cli/cliargs.h"

#include "cli/cli.h"

namespace quantor::cli {

// "--" makes every later word positional, and a lone "-" is positional too. The first problem sets
// error and stops, leaving what was read so far; a repeated option keeps all its values.
Args parseArgs(const QStringList& args, const QStringList& valueOptions, const QStringList& flags) {
    Args a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        if (s == u"--") {
            a.positional += args.mid(i + 1);
            break;
        }
        if (valueOptions.contains(s)) {
            if (i + 1 >= args.size()) {
                a.error = s + QStringLiteral(" needs a value");
                return a;
            }
            a.options.insert(s, args[++i]);
        } else if (flags.contains(s)) {
            a.options.insert(s, QString());
        } else if (s.startsWith(u'-') && s.size() > 1) {
            a.error = QStringLiteral("unknown option ") + s;
            return a;
        } else {
            a.positional.append(s);
        }
    }
    return a;
}

// The problem line is left out when problem is empty.
int usage(QTextStream& err, const char* text, const QString& problem) {
    if (!problem.isEmpty())
        err << "quantor-cli: " << problem << '\n';
    err << "usage: quantor-cli " << text << '\n';
    return ExitUsage;
}

} // namespace quantor::cli

#pragma once

#include <QStringList>
#include <QTextStream>

namespace quantor::cli {

// Exit statuses of quantor-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1; // an unreadable file, a failed load
inline constexpr int ExitUsage = 2;

// Runs one command line (without the program name). Everything the command
// prints goes to `out`, messages to `err`.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same for every command but the output ones. quantor-cli itself links
// only these, so that its start-up maps no print or Excel library; it hands
// the output commands to quantor-cli-output.
int runCore(const QStringList& arguments, QTextStream& out, QTextStream& err);

// export, import, print, library import and library export: the commands
// that need the Excel or print libraries. `command` is as commandOf gives it.
bool isOutputCommand(const QString& command);

// The command of a command line: its first word, with the second for
// "library" ("library import").
QString commandOf(const QStringList& arguments);
// The same for a process's arguments, past the options before the command.
QString commandName(int argc, char** argv);

// The body of both programs' main once the application object exists: the
// program folder from the arguments, then `run` on standard output and error.
using Runner = int (*)(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runProcess(Runner run);

} // namespace quantor::cli

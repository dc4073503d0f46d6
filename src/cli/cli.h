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

} // namespace quantor::cli

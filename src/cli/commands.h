#pragma once

#include <QStringList>
#include <QTextStream>

namespace quantor::cli {

int evalCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int dumpCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int recalcCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int editCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int summaryCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int generateCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int convertCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int exportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int importCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace quantor::cli

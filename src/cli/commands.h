/*
 * Declares the command functions that the two programs dispatch to. Each gets the words after its
 * command word, prints results on out and messages on err, and returns one of the exit statuses in
 * cli.h. makeApplication picks the application object from the command line before any command
 * runs.
 */
#pragma once

#include <QStringList>
#include <QTextStream>

#include <memory>

// A forward declaration is enough, since the header names the type only inside unique_ptr.
class QCoreApplication;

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
int traceCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int diffCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int libraryCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// library import and library export (quantor-cli-output).
int libraryOutputCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int printCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// The application object a command line needs: a QGuiApplication for print,
// a plain QCoreApplication otherwise.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

} // namespace quantor::cli

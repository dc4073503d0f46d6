#pragma once

#include "cli/cli.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs quantor-cli in-process and keeps what it printed.
struct CliResult {
    int status = 0;
    QString out, err;
};

inline CliResult runCli(const QStringList& args) {
    CliResult r;
    QTextStream out(&r.out), err(&r.err);
    r.status = quantor::cli::run(args, out, err);
    out.flush();
    err.flush();
    return r;
}

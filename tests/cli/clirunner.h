#pragma once

#include "cli/cli.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

// A file `name` in `dir` holding `bytes`; its path.
inline QString writeTestFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A file's text, read as UTF-8.
inline QString readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

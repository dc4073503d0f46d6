#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quantor::cli {

// A command's arguments: positional ones and options, each option with a
// value ("--mode 2", "-o out.AZD"). `valueOptions` lists the options that
// take a value; `flags` those that do not.
struct Args {
    QStringList positional;
    QMultiMap<QString, QString> options;
    QString error; // not empty when the arguments could not be read

    bool has(const QString& name) const { return options.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const {
        return options.contains(name) ? options.values(name).back() : fallback;
    }
    QStringList values(const QString& name) const {
        QStringList v = options.values(name);
        std::reverse(v.begin(), v.end()); // QMultiMap keeps the newest first
        return v;
    }
};

Args parseArgs(const QStringList& args, const QStringList& valueOptions,
               const QStringList& flags = {});

// Prints the problem (when there is one) and the command's usage line
// `text`; returns ExitUsage.
int usage(QTextStream& err, const char* text, const QString& problem = {});

} // namespace quantor::cli

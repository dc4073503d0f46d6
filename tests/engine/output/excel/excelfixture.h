#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// The folder of the Excel tests, with the fixtures and the read-back script.
// A relative __FILE__ is relative to the build folder, the parent of the
// folder the test executable is in.
inline QString excelTestDir() {
    const QString file = QString::fromUtf8(__FILE__);
    if (QFileInfo(file).isAbsolute())
        return QFileInfo(file).absolutePath();
    QDir build = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir();
    build.cdUp();
    return QFileInfo(build.filePath(file)).absolutePath();
}

inline QString excelFixture(const QString& name) {
    return excelTestDir() + QStringLiteral("/fixtures/") + name;
}

// What a spreadsheet client (xlrd for .xls, openpyxl for .xlsx) reads from
// `path`: one object per sheet, see readback.py. Empty on failure, with the
// client's complaint in `error`.
inline QJsonArray readBack(const QString& path, QString* error = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {excelTestDir() + QStringLiteral("/readback.py"), path});
    p.waitForFinished(120000);
    const QByteArray out = p.readAllStandardOutput();
    if (error)
        *error = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QJsonDocument::fromJson(out).array() : QJsonArray();
}

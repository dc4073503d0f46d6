#include "documentfiles.h"

#include "document/document.h"
#include "document/rowsfile.h"

#include <QFile>
#include <QSaveFile>

namespace quantor::cli {

FileKind fileKindOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".azd"), Qt::CaseInsensitive))
        return FileKind::Azd;
    if (path.endsWith(QStringLiteral(".jsg"), Qt::CaseInsensitive))
        return FileKind::Jsg;
    if (path.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return FileKind::Rows;
    return FileKind::Unknown;
}

bool loadDocument(const QString& path, Document& doc, QTextStream& err, bool* recalculate) {
    if (recalculate)
        *recalculate = false;
    switch (fileKindOf(path)) {
    case FileKind::Rows: {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            err << "quantor-cli: cannot read " << path << ": " << f.errorString() << "\n";
            return false;
        }
        doc.setUpNew(path);
        rowsfile::read(f.readAll(), doc.detail);
        return true;
    }
    case FileKind::Azd:
    case FileKind::Jsg:
        err << "quantor-cli: " << path << ": this build does not read this kind of file yet\n";
        return false;
    case FileKind::Unknown: break;
    }
    err << "quantor-cli: " << path << ": unknown kind of file (use .AZD, .JSG, .tsv or .txt)\n";
    return false;
}

bool saveDocument(const QString& path, Document& doc, QTextStream& err) {
    switch (fileKindOf(path)) {
    case FileKind::Rows: {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(rowsfile::write(doc.detail)) < 0 ||
            !f.commit()) {
            err << "quantor-cli: cannot write " << path << ": " << f.errorString() << "\n";
            return false;
        }
        return true;
    }
    case FileKind::Jsg:
        err << "quantor-cli: " << path << ": calculation drafts are read only\n";
        return false;
    case FileKind::Azd:
        err << "quantor-cli: " << path << ": this build does not write this kind of file yet\n";
        return false;
    case FileKind::Unknown: break;
    }
    err << "quantor-cli: " << path << ": unknown kind of file (use .AZD, .tsv or .txt)\n";
    return false;
}

} // namespace quantor::cli

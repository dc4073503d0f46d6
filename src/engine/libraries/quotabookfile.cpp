/*
 * Reads the source rows of a quota book from a CSV file or a workbook sheet, and writes a finished
 * book as a new library file.
 */
#include "engine/libraries/quotabookfile.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/libraries/librarytexts.h"
#include "engine/output/excel/csvreader.h"
#include "engine/output/excel/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quantor::quotabook {

SourceRead readSource(const QString& path, int sheetIndex) {
    SourceRead r;
    // Only a .csv extension, in any case, picks the CSV reader. Every other name goes to
    // WorkbookReader along with the sheet index.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            r.error = librarytexts::bookNotReadable(path, file.errorString());
        else
            r.table = readCsv(file.readAll());
        return r;
    }
    WorkbookRead read = WorkbookReader::read(path, sheetIndex);
    if (!read.result.ok)
        r.error = read.result.message;
    else
        r.table = std::move(read.table);
    return r;
}

bool saveNew(const QString& path, const QuotaBook& book, QString* error) {
    // Any existing entry at the path is refused, a folder as well as a file.
    if (QFileInfo::exists(path)) {
        if (error)
            *error = librarytexts::bookTargetExists(path);
        return false;
    }
    // The target's folders are made first so the write has a place to go.
    QDir().mkpath(QFileInfo(path).path());
    QString reason;
    if (!replaceFileAtomically(path, write(book), &reason)) {
        if (error)
            *error = librarytexts::cannotSave(path, reason);
        return false;
    }
    return true;
}

} // namespace quantor::quotabook

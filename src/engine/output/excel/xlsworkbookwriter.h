#pragma once

#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/workbookmodel.h"

#include <QByteArray>
#include <QString>

namespace quantor {

// Writes a WorkbookModel as an Excel 97 workbook: the BIFF8 record stream
// "Workbook" (ours, record by record) inside an OLE2 compound file (libgsf's
// writer, which knows the container's sector tables for files of any size).
// Every text goes through the shared string table. The target is replaced
// atomically; a failure comes back as a message and leaves it untouched.
class XlsWorkbookWriter {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // The BIFF8 record stream alone.
    static QByteArray workbookStream(const WorkbookModel& book);
    // The whole file: the stream in its compound-file container; empty on failure.
    static QByteArray fileBytes(const WorkbookModel& book, QString* error = nullptr);
    // A compound file holding one stream; empty on failure.
    static QByteArray compoundFile(const QString& streamName, const QByteArray& stream);
    static ExcelResult write(const WorkbookModel& book, const QString& path);
};

} // namespace quantor

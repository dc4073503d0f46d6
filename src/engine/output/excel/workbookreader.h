#pragma once

#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/worksheettable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quantor {

// What reading one worksheet of a workbook gave: the table, the names of all
// worksheets, or the message that says why nothing could be read.
struct WorkbookRead {
    ExcelResult result;
    QStringList sheetNames;
    WorksheetTable table;
};

// Reads worksheet `sheetIndex` (from 0) of an Excel workbook into a table of
// texts. The format is told by the file's content, not its name, so an .xlsx
// renamed .xls reads as well: Excel 97 (BIFF8) through libgsf's compound
// file reader and our own record reader, .xlsx through libzip and an XML
// stream reader. Numbers come back as a person would type them
// ("12.5", "3"), dates as "YYYY-MM-DD" (with the time when there is one).
// A missing, damaged or encrypted file, or a sheet that does not exist,
// gives a message and an empty table; nothing throws.
class WorkbookReader {
public:
    static WorkbookRead read(const QString& path, int sheetIndex);
    static WorkbookRead readBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName);

    // The text of a number cell.
    static QString numberText(double value);
    // The text of a date serial (days since 1899-12-30; 1904 system when asked).
    static QString dateText(double serial, bool date1904 = false);
};

// The two halves of WorkbookReader, one per format.
WorkbookRead readXlsBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName);
WorkbookRead readXlsxBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName);

} // namespace quantor

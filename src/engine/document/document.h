#pragma once

#include "engine/document/columns.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/sheet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace quantor {

// The project overview record: up to ten fields joined by "|".
namespace overview {
inline constexpr int ProjectName = 0, Client = 1, Contractor = 2, Designer = 3, FloorArea = 4,
                     Height = 5, Structure = 6, PreparedBy = 7, CheckedBy = 8, Date = 9,
                     FieldCount = 10;
QStringList split(const QString& record);
QString join(const QStringList& fields);
// The preparation date as the program writes and shows it, "2026-12-14".
QString dateText(const QDate& date);
// A stored preparation date in that form: older records may hold the short
// date of another system ("2026/12/14", "14 Dec 2026", "2026年12月14日");
// a text that is no date is kept as typed.
QString shownDate(const QString& stored);
} // namespace overview

// One estimate: what a document file holds and what a document window keeps
// for its whole life. Pure data; calculation (calc/CalcEngine) and the files
// (document container) work on it.
class Document {
public:
    Document() : Document(1001, 101) {}
    // Sheets of the given sizes (readers that replace them anyway start small).
    Document(int detailRows, int summaryRows);

    // The detail sheet 工程量明细 (GridList), the summary sheet 工程量汇总
    // (GridSum), the reverse-lookup sheet (ReGrid) and the hidden print
    // staging sheet (GridPrint).
    Sheet detail;
    Sheet summary;
    Sheet reverseLookup;
    Sheet print;

    // The number-format pattern as stored ("0.###" by default); pattern()
    // reads it for formatting.
    QString patternText = QStringLiteral("0.###");
    NumberPattern pattern() const { return NumberPattern::fromText(patternText); }
    QString overviewRecord;
    // The project notes, as Rich Text Format bytes (or plain text).
    QByteArray notes;

    // A new document named `path`: detail 1001 rows, summary 101 rows, the
    // overview record the file name without its extension and eight "|".
    void setUpNew(const QString& path);
};

} // namespace quantor

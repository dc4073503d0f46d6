#pragma once

#include "engine/libraries/quotalibrary.h"
#include "engine/output/excel/workbookmodel.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace quantor {

class WorksheetTable;

// A quota library as plain data, to be written as our library XML: what an
// estimator's own quota book becomes when it is brought in from a
// spreadsheet, and what the export of a library writes out.
struct QuotaBook {
    QString title;                     // "Config"/"Name"
    std::vector<QuotaChapter> chapters; // parents before children
    std::vector<QuotaItem> items;
};

namespace quotabook {

// The library XML of a book: UTF-8 with its declaration, the chapter table
// under "Config" and the items under "DeList", as QuotaLibrary reads them.
QByteArray write(const QuotaBook& book);

// The book a loaded library holds: the chapters of its tree, depth first,
// each followed by its items in file order; items of chapters outside the
// tree come last.
QuotaBook fromLibrary(const QuotaLibrary& library, const QString& title);

// The book as a workbook of one worksheet: a caption row, then one row per
// item with its code, name, unit, price and chapter path in columns A to E,
// which fromTable reads back as the same book (chapters without items
// aside).
WorkbookModel toWorkbook(const QuotaBook& book);
inline constexpr const char* ExportColumns = "code=A,name=B,unit=C,price=D,chapter=E";

// The worksheet columns (from 0) of the fields; -1 when not mapped.
struct Columns {
    int code = -1, name = -1, unit = -1, price = -1, chapter = -1;
};
// Reads "code=A,name=B,unit=C,price=D,chapter=E" (letters in any case);
// code and name are needed. Nothing, and `error`, when it does not fit.
std::optional<Columns> parseColumns(const QString& text, QString* error);

// What bringing a table in gave: the book, and what stood in its way, each
// problem naming its worksheet row (from 1). A book with problems is not to
// be written.
struct Import {
    QuotaBook book;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};

// A book from the rows of a worksheet. Rows before the first item whose code
// holds no digit are captions and skipped; blank rows are skipped. With a
// chapter column its text names the item's chapter, a path of titles joined
// by ChapterSeparator ("给排水工程 > 阀门"); without one a row with a name and
// no code is the heading of the items below it. Items before any chapter go
// to a chapter named after the book. Duplicate codes, items without a name,
// prices that are not numbers and (with a chapter column) rows without a
// code are problems.
Import fromTable(const WorksheetTable& table, const Columns& columns, const QString& title);

inline constexpr const char16_t* ChapterSeparator = u" > ";
// The chapter path of every chapter of a library, by chapter index.
std::vector<QString> chapterPaths(const QuotaBook& book);

} // namespace quotabook
} // namespace quantor

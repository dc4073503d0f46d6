#pragma once

#include "engine/sheet/sheet.h"

#include <QString>

#include <optional>
#include <vector>

namespace quantor {

// How one cell of an exported workbook looks. The writers turn each distinct
// format into one cell style of their file format.
struct CellFormat {
    enum class Font : quint8 { Default, Title, Table };
    enum class HAlign : quint8 { General, Centre, Right };
    Font font = Font::Default;
    HAlign hAlign = HAlign::General;
    bool vCentre = false;
    bool wrap = false;
    bool thinBorder = false; // thin lines on all four edges, automatic colour
    bool textFormat = false; // the "@" number format
    bool operator==(const CellFormat&) const = default;
};

// Print settings of one worksheet; lengths in centimetres.
struct WorksheetPrint {
    bool a4 = true;
    bool portrait = true;
    int scale = 100;
    double top = 1.5, left = 1.5, right = 1.0, bottom = 1.0, header = 1.0, footer = 1.0;
};

// A manual page break before `column`, from `firstRow` to `lastRow`.
struct VerticalBreak {
    int column = 0, firstRow = 0, lastRow = 0;
};

struct WorksheetCell {
    QString text;
    int format = -1; // index into WorkbookModel::formats; -1: no cell at all
    // Written as a number (with `text` its shown form) instead of a text.
    std::optional<double> number;
};

struct WorksheetRow {
    int heightTwips = -1; // -1: the default height
    std::vector<WorksheetCell> cells;
};

struct WorksheetModel {
    QString name;
    std::vector<int> columnWidths; // 1/256 of a character width
    std::vector<bool> hiddenColumns;
    std::vector<WorksheetRow> rows;
    QList<CellRange> merges;
    WorksheetPrint print;
    std::vector<VerticalBreak> verticalBreaks;

    int columnCount() const { return int(columnWidths.size()); }
};

// A workbook described independently of its file format: what the export
// builds and what the .xls and .xlsx writers serialise. Plain data.
struct WorkbookModel {
    // The fonts behind CellFormat::Font.
    struct FontFace {
        QString name;
        int points = 10;
    };
    FontFace defaultFont{QStringLiteral("宋体"), 10};
    FontFace titleFont{QStringLiteral("黑体"), 18};
    FontFace tableFont{QStringLiteral("宋体"), 10};

    std::vector<CellFormat> formats;
    std::vector<WorksheetModel> sheets;

    const FontFace& font(CellFormat::Font f) const {
        return f == CellFormat::Font::Title ? titleFont : f == CellFormat::Font::Table ? tableFont : defaultFont;
    }
    // The index of `format`, added when new.
    int formatIndex(const CellFormat& format);
};

} // namespace quantor

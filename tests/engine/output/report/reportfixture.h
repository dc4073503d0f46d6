#pragma once

#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/rowsfile.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

// A detail sheet as the document sets it up, filled from rows-file text
// (columns 1 to 10 separated by tabs, one line per row from row 1).
struct ReportFixture {
    quantor::Document doc;

    ReportFixture() { doc.setUpNew(QStringLiteral("/tmp/测试工程.AZD")); }
    void load(const QString& rows) { quantor::rowsfile::read(rows.toUtf8(), doc.detail); }

    // The texts of a column from row 1 down to the last row of `sheet`.
    static QStringList column(const quantor::Sheet& sheet, int col, int rows = -1) {
        QStringList out;
        const int last = rows < 0 ? sheet.rowCount() : std::min(sheet.rowCount(), rows + 1);
        for (int r = 1; r < last; ++r)
            out.push_back(sheet.text(col, r));
        return out;
    }
    static QStringList texts(std::initializer_list<const char*> utf8) {
        QStringList out;
        for (const char* t : utf8)
            out.push_back(QString::fromUtf8(t));
        return out;
    }
    // A SUB formula of `lines` lines: "SUB" and one name-and-value line each.
    static QString subTable(int lines) {
        QStringList t{QStringLiteral("SUB")};
        for (int i = 1; i < lines; ++i)
            t.push_back(QStringLiteral("名称%1=%1").arg(i));
        return t.join(QStringLiteral("\r\n"));
    }
};

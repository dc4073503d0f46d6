/*
 * Converts between rows of cell texts and tab-separated text: toTabSeparated quotes the cells that
 * need it, and fromTabSeparated reads quoted cells, tabs and any of CR LF, LF or CR as row ends in
 * one pass.
 */
#include "engine/editing/tabseparated.h"

namespace quantor {

namespace {

QString quoted(const QString& cell) {
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') &&
        !cell.contains(u'"'))
        return cell;
    QString t = cell;
    // Line breaks become LF and each quote is doubled, so a"b comes out as "a""b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString withProgramLineBreaks(QString t) {
    // CR LF and CR become LF first, so that the last replacement cannot turn an existing CR LF
    // into CR CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

} // namespace

QString toTabSeparated(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += u'\t';
            out += quoted(row[c]);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

QList<QStringList> fromTabSeparated(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool cellStarted = false; // something of the current row was read
    auto endCell = [&] {
        row << cell;
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        rows << row;
        row.clear();
        cellStarted = false;
    };
    while (i < n) {
        const QChar ch = text[i];
        // A quote opens a quoted cell only at the start of a cell; elsewhere it is kept as a plain
        // character, and text after a closing quote is appended to the cell.
        if (ch == u'"' && cell.isEmpty()) {
            // A quoted cell: up to the quote that is not doubled.
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            cell = withProgramLineBreaks(cell);
            cellStarted = true;
            continue;
        }
        if (ch == u'\t') {
            endCell();
            cellStarted = true;
            ++i;
        } else if (ch == u'\r' || ch == u'\n') {
            endRow();
            i += (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        } else {
            cell += ch;
            cellStarted = true;
            ++i;
        }
    }
    // endRow cleared both, so a text ending in a row end adds no empty row: a, tab, b, CR LF gives
    // the one row [a, b], and an empty text gives no rows.
    if (cellStarted || !row.isEmpty())
        endRow();
    return rows;
}

} // namespace quantor

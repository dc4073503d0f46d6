/*
 * Builds flat outline lists of the detail and summary sheets, scanning down from row 1. Each entry
 * points at its parent by its index in the returned vector, so the entries must stay in the order
 * they were appended. Also builds the variable list and the status-bar texts.
 */
#include "engine/document/projectindex.h"

#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheet.h"

namespace quantor {

namespace {
// True for an empty text or for one made only of code units up to U+0020 (spaces and control
// characters).
bool blank(const QString& t) {
    for (QChar c : t)
        if (c.unicode() > u' ')
            return false;
    return true;
}
} // namespace

QVector<IndexEntry> buildDetailIndex(const Sheet& d) {
    QVector<IndexEntry> out;
    // These hold the indexes into `out` of the latest chapter and of the latest section or
    // subsection, or -1 while none has been seen.
    int chapter = -1, section = -1;
    for (int r = 1; r < d.rowCount(); ++r) {
        const QString& name = d.text(detailcol::Name, r);
        switch (rowKindOf(d.text(detailcol::Code, r))) {
        case RowKind::Chapter:
            if (!name.isEmpty()) {
                out.append({name, r, 0, -1});
                chapter = int(out.size()) - 1;
                // A new chapter clears `section`, so a SUB row that follows hangs under this
                // chapter and not under a section of the previous one.
                section = -1;
            }
            break;
        case RowKind::Section: {
            // Location "L1" with name "Footing" gives "L1 Footing". With no name only the location
            // is used, and a whitespace-only result adds no entry.
            QString text = d.text(detailcol::Location, r);
            if (!name.isEmpty())
                text += u' ' + name;
            if (!blank(text)) {
                // Sections and subsections both hang under the current chapter (-1 before any
                // chapter) and both become the parent of the SUB rows that follow.
                out.append({text, r, 1, chapter});
                section = int(out.size()) - 1;
            }
            break;
        }
        case RowKind::Subsection:
            if (!name.isEmpty()) {
                out.append({name, r, 2, chapter});
                section = int(out.size()) - 1;
            }
            break;
        case RowKind::Sub:
            if (!name.isEmpty())
                out.append({name, r, 3, section >= 0 ? section : chapter});
            break;
        default: break;
        }
    }
    return out;
}

QVector<IndexEntry> buildSummaryIndex(const Sheet& s) {
    QVector<IndexEntry> out;
    // The summary outline has only two levels: "**" lines hang under the latest "*" line, and
    // other codes are skipped. A line without a name is skipped before its code is checked, so an
    // unnamed "*" leaves `top` at the earlier chapter.
    int top = -1;
    for (int r = 1; r < s.rowCount(); ++r) {
        const QString& code = s.text(summarycol::Code, r);
        const QString& name = s.text(summarycol::Name, r);
        if (name.isEmpty())
            continue;
        if (code == QStringView(marks::Chapter)) {
            out.append({name, r, 0, -1});
            top = int(out.size()) - 1;
        } else if (code == QStringView(marks::Section)) {
            out.append({name, r, 1, top});
        }
    }
    return out;
}

QVector<VariableEntry> buildVariableList(const Sheet& d) {
    QVector<VariableEntry> out;
    for (int r = 1; r < d.rowCount(); ++r) {
        const QString& name = d.text(detailcol::Variable, r);
        if (!name.isEmpty())
            out.append({name, d.text(detailcol::Quantity, r), d.text(detailcol::Name, r), r});
    }
    return out;
}

// Row comes first and column second, the reverse of the (col, row) order of the Sheet calls.
QString cellPositionText(int row, int col) {
    return QStringLiteral("行:%1  列:%2").arg(row).arg(col);
}

QString rowValuesText(const Sheet& d, int row) {
    return QStringLiteral("倍数:") + d.text(detailcol::Multiplier, row) + QStringLiteral(" 小计:") +
           d.text(detailcol::Subtotal, row) + QStringLiteral(" 工程量:") +
           d.text(detailcol::Quantity, row);
}

} // namespace quantor

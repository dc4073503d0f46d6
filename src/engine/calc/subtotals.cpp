#include "engine/calc/subtotals.h"

#include "engine/calc/calchost.h"
#include "engine/calc/calctexts.h"
#include "engine/calc/sheettext.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"

#include <QHash>

namespace quantor {

void runSubBlock(Sheet& d, int r, NumberPattern pattern) {
    struct Entry {
        QString name;
        QString value;
    };
    std::vector<Entry> entries;
    QHash<QString, int> byName; // names compared ignoring letter case
    QString units;
    const long double m = numberOr(d.note(detailcol::Multiplier, r), 1);
    for (int f = r + 1; f < d.rowCount(); ++f) {
        if (d.text(detailcol::Formula, f).contains(u"SUB") ||
            d.text(detailcol::Code, f) == QStringView(marks::Section))
            break;
        const QString& name = d.text(detailcol::Name, f);
        if (isBlank(name))
            continue;
        const long double q = cellNumber(d, detailcol::Quantity, f);
        // Most names are Chinese: no lower-case copy for them.
        const QString key = name.isLower() ? name : name.toLower();
        const auto it = byName.constFind(key);
        if (it == byName.constEnd()) {
            byName.insert(key, int(entries.size()));
            entries.push_back({name, formatNumber(m * q, pattern)});
            units += SubLineBreak + d.text(detailcol::Unit, f);
        } else {
            Entry& e = entries[size_t(*it)];
            // Rounded at every addition, as the values are shown.
            e.value = formatNumber(m * q + numberOr(e.value, 0), pattern);
        }
    }
    QString table;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i)
            table += SubLineBreak;
        table += entries[i].name + u'=' + entries[i].value;
    }
    putText(d, detailcol::Formula, r, QStringLiteral("SUB") + SubLineBreak + table.trimmed());
    putText(d, detailcol::Unit, r, units);
    putText(d, detailcol::Location, r, calctext::SubLocation);
    putText(d, detailcol::Code, r, QString::fromUtf16(marks::Sub));
    d.recomputeRowHeight(r);
    putText(d, detailcol::Quantity, r, QString());
}

QString runSujBlock(Sheet& d, int r, NumberPattern pattern) {
    double sum = 0;
    for (int f = r + 1; f < d.rowCount(); ++f) {
        if (d.text(detailcol::Code, f) == QStringView(marks::Aside))
            continue;
        if (!d.text(detailcol::Name, f).isEmpty())
            break;
        sum += double(cellNumber(d, detailcol::Quantity, f));
    }
    putText(d, detailcol::Location, r, QString::fromUtf16(marks::Sub));
    return formatNumber(sum, pattern);
}

void extractSubTables(Document& doc, CalcHost* host) {
    Sheet& d = doc.detail;
    Sheet& s = doc.summary;
    CalcHost& h = hostOrSilent(host);
    h.progressStarted(d.rowCount() - 1);
    {
        BulkUpdate bulk(s);
        s.setRowCount(1);
        auto append = [&s]() {
            s.appendRows(1);
            return s.rowCount() - 1;
        };
        for (int r = 1; r < d.rowCount(); ++r) {
            const QString& formula = d.text(detailcol::Formula, r);
            if (!formula.contains(u"SUB"))
                continue;
            QStringList lines = cellLines(formula);
            QStringList unitLines = cellLines(d.text(detailcol::Unit, r));
            if (!lines.isEmpty())
                lines.removeFirst();
            if (!unitLines.isEmpty())
                unitLines.removeFirst();
            const QString& title = d.text(detailcol::Name, r);
            if (!isBlank(title)) {
                const int line = append();
                s.setText(summarycol::Code, line, QString::fromUtf16(marks::Chapter));
                s.setText(summarycol::Name, line, title);
            }
            for (qsizetype k = 0; k < lines.size(); ++k) {
                const qsizetype eq = lines[k].indexOf(u'=');
                const int line = append();
                s.setText(summarycol::Name, line, eq >= 0 ? lines[k].left(eq) : QString());
                if (k < unitLines.size())
                    s.setText(summarycol::Unit, line, unitLines[k]);
                s.setText(summarycol::Quantity, line, eq >= 0 ? lines[k].mid(eq + 1) : QString());
            }
            h.progressMoved(r);
        }
        s.appendRows(10);
        s.recomputeRowHeights();
    }
    h.progressFinished();
}

} // namespace quantor

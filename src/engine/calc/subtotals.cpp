/*
 * Builds SUB and SUJ subtotal rows on the detail sheet and copies the SUB tables into the summary
 * sheet. runSubBlock sums quantities by name over the rows below a SUB row and writes them back as
 * name=value lines, with one unit line per name. extractSubTables later splits those same lines;
 * it drops the first line of both Formula and Unit so that line k of one matches line k of the
 * other. runSujBlock only sums and returns the formatted total. SubTable keeps names in first-seen
 * order, so the table lists them in that order.
 */
#include "engine/calc/subtotals.h"

#include "engine/calc/calchost.h"
#include "engine/calc/calctexts.h"
#include "engine/calc/sheettext.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"

#include <QHash>

namespace quantor {

namespace {

// The names of a SUB block, compared ignoring letter case, each with its
// value. A block names a few kinds of item: they are looked up in order, and
// only a block of many names gets a hash.
class SubTable {
public:
    struct Entry {
        QString name, key, value;
    };

    SubTable() { m_entries.reserve(16); }

    // The entry of `name`; `key` is left holding the name's key. A block
    // repeats its names as they are written: those need no key.
    Entry* find(const QString& name, QString& key) {
        if (m_byKey.isEmpty())
            for (Entry& e : m_entries)
                if (e.name == name)
                    return &e;
        // Most names are Chinese: no lower-case copy for them.
        key = name.isLower() ? name : name.toLower();
        if (!m_byKey.isEmpty()) {
            const auto it = m_byKey.constFind(key);
            return it == m_byKey.constEnd() ? nullptr : &m_entries[size_t(*it)];
        }
        for (Entry& e : m_entries)
            if (e.key == key)
                return &e;
        return nullptr;
    }
    void add(Entry e) {
        m_entries.push_back(std::move(e));
        // At the 32nd entry every key goes into the hash at once; after that each new entry is
        // hashed as it is added, and find() skips the exact-name scan.
        if (m_entries.size() == ManyNames)
            for (size_t i = 0; i < m_entries.size(); ++i)
                m_byKey.insert(m_entries[i].key, int(i));
        else if (m_entries.size() > ManyNames)
            m_byKey.insert(m_entries.back().key, int(m_entries.size() - 1));
    }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    static constexpr size_t ManyNames = 32;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_byKey;
};

} // namespace

void runSubBlock(Sheet& d, int r, NumberPattern pattern) {
    SubTable names;
    QString units;
    // The multiplier is read from the note of this row's Multiplier cell, and is 1 when that note
    // is not a number.
    const long double m = numberOr(d.note(detailcol::Multiplier, r), 1);
    for (int f = r + 1; f < d.rowCount(); ++f) {
        // The block ends at the next row whose formula contains "SUB" or at a Section row; rows
        // with blank names are skipped.
        if (d.text(detailcol::Formula, f).contains(u"SUB") ||
            d.text(detailcol::Code, f) == QStringView(marks::Section))
            break;
        const QString& name = d.text(detailcol::Name, f);
        if (isBlank(name))
            continue;
        const long double q = cellNumber(d, detailcol::Quantity, f);
        QString key;
        if (SubTable::Entry* e = names.find(name, key)) {
            // Rounded at every addition, as the values are shown.
            e->value = formatNumber(m * q + numberOr(e->value, 0), pattern);
        } else {
            names.add({name, key, formatNumber(m * q, pattern)});
            // Each new name adds a break before its unit, so `units` starts with an empty line
            // that lines up with the "SUB" line of the formula.
            units += SubLineBreak;
            units += d.text(detailcol::Unit, f);
        }
    }
    QString table;
    for (const SubTable::Entry& e : names.entries()) {
        if (!table.isEmpty())
            table += SubLineBreak;
        table += e.name;
        table += u'=';
        table += e.value;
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
    // Rows marked Aside are skipped. The first row whose name is not empty, even if it holds only
    // spaces, ends the block. The sum is kept in double.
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
        // Only row 0 survives. Each SUB row then appends an optional chapter row with its title,
        // followed by one row per table line.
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
                // The line is split at its first "=". A line without one still gets a row and its
                // unit, but an empty name and quantity.
                const qsizetype eq = lines[k].indexOf(u'=');
                const int line = append();
                s.setText(summarycol::Name, line, eq >= 0 ? lines[k].left(eq) : QString());
                if (k < unitLines.size())
                    s.setText(summarycol::Unit, line, unitLines[k]);
                s.setText(summarycol::Quantity, line, eq >= 0 ? lines[k].mid(eq + 1) : QString());
            }
            h.progressMoved(r);
        }
        // Ten empty rows follow the rebuilt table; the BulkUpdate scope closes before
        // progressFinished is reported.
        s.appendRows(10);
        s.recomputeRowHeights();
    }
    h.progressFinished();
}

} // namespace quantor

/*
 * Helpers for the "|"-joined project overview record, and the Document constructors that lay out
 * its four sheets. shownDate normalises a stored date by trying a fixed list of formats in turn.
 */
#include "engine/document/document.h"

#include "engine/document/sheetsetup.h"

#include <QFileInfo>
#include <QLocale>

namespace quantor {

// QString::split keeps empty parts by default, so a record of a name and eight "|" splits into
// nine fields.
QStringList overview::split(const QString& record) { return record.split(u'|'); }

QString overview::join(const QStringList& fields) { return fields.join(u'|'); }

QString overview::dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString overview::shownDate(const QString& stored) {
    const QString t = stored.trimmed();
    static const QString formats[] = {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                      QStringLiteral("yyyy.M.d"), QStringLiteral("yyyy年M月d日"),
                                      QStringLiteral("d MMM yyyy"), QStringLiteral("M/d/yyyy")};
    // The first format that parses wins. "2026/12/14" fails "yyyy-M-d", passes "yyyy/M/d" and
    // comes back as "2026-12-14".
    for (const QString& f : formats) {
        // The C locale: month names of "14 Dec 2026" are English whatever the system's language.
        const QDate d = QLocale::c().toDate(t, f);
        if (d.isValid())
            return dateText(d);
    }
    // The untrimmed original is returned, so a text that is no date is kept exactly as typed,
    // surrounding spaces included.
    return stored;
}

Document::Document(int detailRows, int summaryRows) {
    setupDetailSheet(detail, detailRows);
    setupSummarySheet(summary, summaryRows);
    setupReverseLookupSheet(reverseLookup);
    // Only the print staging sheet's column count is set here, matching the detail sheet's eleven
    // columns.
    print.setColumnCount(detailcol::Count);
}

void Document::setUpNew(const QString& path) {
    setupDetailSheet(detail);
    setupSummarySheet(summary);
    patternText = DefaultPattern.text();
    // The file name without its four-character extension.
    QString name = QFileInfo(path).fileName();
    // Any four characters are chopped: "site.qtr" gives "site". A name shorter than four
    // characters is kept whole.
    if (name.size() >= 4)
        name.chop(4);
    // The name becomes the ProjectName field and every later field is empty.
    overviewRecord = name + QString(8, u'|');
    notes.clear();
}

} // namespace quantor

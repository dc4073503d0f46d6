#include "engine/document/document.h"

#include "engine/document/sheetsetup.h"

#include <QFileInfo>

namespace quantor {

QStringList overview::split(const QString& record) { return record.split(u'|'); }

QString overview::join(const QStringList& fields) { return fields.join(u'|'); }

Document::Document(int detailRows, int summaryRows) {
    setupDetailSheet(detail, detailRows);
    setupSummarySheet(summary, summaryRows);
    setupReverseLookupSheet(reverseLookup);
    print.setColumnCount(detailcol::Count);
}

void Document::setUpNew(const QString& path) {
    setupDetailSheet(detail);
    setupSummarySheet(summary);
    patternText = DefaultPattern.text();
    // The file name without its four-character extension.
    QString name = QFileInfo(path).fileName();
    if (name.size() >= 4)
        name.chop(4);
    overviewRecord = name + QString(8, u'|');
    notes.clear();
}

} // namespace quantor

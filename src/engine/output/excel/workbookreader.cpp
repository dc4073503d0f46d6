/*
 * Turns cell values into the texts the import shows, and routes a workbook's bytes to the reader
 * for its format. read loads the whole file and hands it to readBytes, which looks only at the
 * leading bytes. The zip signature goes to readXlsxBytes, the compound-file signature goes to
 * readXlsBytes, and anything else gives the not-a-workbook message.
 */
#include "engine/output/excel/workbookreader.h"

#include "engine/output/excel/exceltexts.h"
#include "engine/fileformat/wholefile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace quantor {

namespace {

const QByteArray OleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray ZipMagic("PK\x03\x04", 4);

WorkbookRead failed(const QString& message) {
    WorkbookRead r;
    r.result = ExcelResult::failure(message);
    return r;
}

} // namespace

QString WorkbookReader::numberText(double value) {
    if (!std::isfinite(value))
        return QString();
    // -0 compares equal to 0 as well, so both print as "0".
    if (value == 0)
        return QStringLiteral("0"); // not "-0"
    // Fifteen significant digits drop the binary noise (0.1 + 0.2 reads 0.3)
    // and keep every digit a person could have typed.
    return QString::number(value, 'g', 15);
}

QString WorkbookReader::dateText(double serial, bool date1904) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // beyond 9999-12-31
        return numberText(serial);
    double days = std::floor(serial);
    // A fraction that rounds to a whole day carries over: 0.9999999 gives 86400 seconds, so serial
    // 0.9999999 in the 1900 system reads 1900-01-01 with no time.
    qint64 seconds = qint64(std::llround((serial - days) * 86400.0));
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    // Day 0 of the 1900 system with a time shows only the time, so 0.5 gives "12:00:00". Day 0
    // with no time falls through and prints a date.
    if (days == 0 && !date1904 && seconds > 0)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was.
    const QDate base = date1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Traced: serial 59 counts from 1899-12-31 to 1900-02-28, and serial 61 counts from 1899-12-30
    // to 1900-03-01, so serial 60 also lands on 1900-02-28.
    const QDate date = base.addDays(qint64(days));
    const QString d = date.toString(QStringLiteral("yyyy-MM-dd"));
    // The time is added only when seconds remain after rounding.
    return seconds > 0 ? d + u' ' + time.toString(QStringLiteral("HH:mm:ss")) : d;
}

WorkbookRead WorkbookReader::read(const QString& path, int sheetIndex) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(exceltexts::cannotOpen(path));
    QByteArray bytes;
    if (!readWholeFile(f, bytes))
        return failed(exceltexts::cannotOpen(path));
    return readBytes(bytes, sheetIndex, path);
}

WorkbookRead WorkbookReader::readBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName) {
    if (bytes.startsWith(ZipMagic))
        return readXlsxBytes(bytes, sheetIndex, displayName);
    if (!bytes.startsWith(OleMagic))
        return failed(exceltexts::notAWorkbook(displayName));
    return readXlsBytes(bytes, sheetIndex, displayName);
}

} // namespace quantor

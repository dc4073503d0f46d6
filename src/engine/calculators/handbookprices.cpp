/*
 * Reads, checks and writes the handbook prices file. read picks one decoding for the whole file:
 * the leading mark, else a whole-file UTF-8 check, else GBK. It then parses line by line and stops
 * at the first damaged line, keeping the prices read before it. write produces the same format and
 * chooses GBK only when the text comes back unchanged and cannot be taken for UTF-8 on reading.
 * load adds file access to read, and save gives librarysave write's bytes with read as the check.
 */
#include "engine/calculators/handbookprices.h"

#include "engine/calculators/calculatortexts.h"
#include "engine/fileformat/gbk.h"
#include "engine/fileformat/utf8.h"
#include "engine/fileformat/wholefile.h"

#include <QFile>
#include <QStringDecoder>

namespace quantor {

// A stored empty value comes back as an empty string, not as nullopt; nullopt only means the map
// holds no entry for the cell.
std::optional<QString> HandbookPrices::find(const HandbookPriceCell& cell) const {
    const auto it = m_cells.find(cell);
    if (it == m_cells.end())
        return std::nullopt;
    return it->second;
}

namespace handbookprices {

namespace {

constexpr int MaxDigits = 12; // before and after the point alike: far beyond any price

// Pure ASCII reads the same in GBK and UTF-8, so such bytes go to GBK without a UTF-8 test.
bool hasNonAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes); // decoding happens on the conversion
    return !utf8.hasError();
}

} // namespace

// run counts the digits since the last point, so "123456789012.5" passes but thirteen digits in a
// row fail. "" is accepted, "." and "1.2.3" are not, and a sign, comma or space fails at once.
bool isPriceText(QStringView text) {
    int digits = 0, points = 0, run = 0;
    for (QChar c : text) {
        if (c == u'.') {
            ++points;
            run = 0;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
            ++run;
        } else {
            return false;
        }
        if (points > 1 || run > MaxDigits)
            return false;
    }
    return text.isEmpty() || digits > 0;
}

ReadResult read(const QByteArray& bytes, const QString& path) {
    ReadResult result;
    QByteArrayView rest(bytes);
    // The file's own mark, or a whole file of UTF-8 from another editor;
    // otherwise GBK, which practically never reads as UTF-8.
    bool utf8 = rest.startsWith("\xEF\xBB\xBF");
    if (utf8)
        rest = rest.sliced(3);
    else
        utf8 = hasNonAscii(rest) && isUtf8(rest);
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                  : QStringDecoder("GBK", QStringConverter::Flag::Stateless);
    // Blank lines are counted too, so an error names the line as the file numbers it.
    int number = 0;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Each line is decoded on its own, so a broken sequence at the end of one line cannot
        // spill into the next.
        decoder.resetState();
        const QString text = utf8 ? fromUtf8KeepingMarks(line) : QString(decoder.decode(line));
        const QStringList fields = text.split(u'\t');
        QString reason;
        // Only the first three fields must be non-empty; an empty fourth field is a typed clear of
        // a quoted price.
        if ((utf8 && !isUtf8(line)) || (!utf8 && decoder.hasError()))
            reason = calctext::HandbookPricesNotText;
        else if (fields.size() != 4 || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
            reason = calctext::HandbookPricesNotFourFields;
        else if (!isPriceText(fields[3]))
            reason = calctext::handbookPriceNotNumber(fields[3]);
        if (!reason.isEmpty()) {
            result.errorLine = number;
            result.error = calctext::handbookPricesDamaged(path, number, reason);
            return result;
        }
        // A later line with the same topic, row and column replaces the earlier value.
        result.prices.set({fields[0], fields[1], fields[2]}, fields[3]);
    }
    return result;
}

QByteArray write(const HandbookPrices& prices) {
    QString out;
    // The map iterates in topic, row, column order, so the file comes out sorted.
    for (const auto& [cell, value] : prices.cells())
        out += cell.topic + u'\t' + cell.row + u'\t' + cell.column + u'\t' + value + QStringLiteral("\r\n");
    // GBK unless a text has no GBK form, or its GBK bytes would read as UTF-8.
    const QByteArray gbk = toGbk(out);
    // Without the mark, read treats any non-ASCII file that is valid UTF-8 as UTF-8, so GBK bytes
    // that happen to be valid UTF-8 must be written as UTF-8 with the mark instead.
    if (fromGbk(gbk) == out && !(hasNonAscii(gbk) && isUtf8(gbk)))
        return gbk;
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

ReadResult load(const QString& path) {
    QFile file(path);
    // A missing file gives errorLine 0 and no prices.
    if (!file.exists())
        return {};
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || !readWholeFile(file, bytes)) {
        ReadResult r;
        r.errorLine = -1;
        r.error = calctext::handbookPricesUnreadable(path, file.errorString());
        return r;
    }
    return read(bytes, path);
}

librarysave::Result save(const QString& path, const HandbookPrices& prices, Messages& messages,
                         QString* error) {
    // The check re-reads the new bytes before they replace the file; it passes no path, which read
    // uses only in its message.
    return librarysave::save(
        path, write(prices), [](const QByteArray& bytes) { return read(bytes).ok(); },
        calctext::HandbookPricesFile, messages, error);
}

} // namespace handbookprices
} // namespace quantor

/*
 * Frames records into the caller's buffer, or with no buffer only tallies their size. m_written is
 * updated before the buffer check, so counting and writing reach the same total. The record
 * writers end with spillIfFull, which hands the buffer to the spill device once it holds a 1 MiB
 * chunk. writeTerminator does not, and finish passes on whatever is left.
 */
#include "engine/fileformat/sheetstream/recordwriter.h"

#include "engine/fileformat/sheetstream/tzcdatarecord.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace quantor {

void RecordWriter::write(const TZcDataRecord& record) {
    const QByteArrayView body = record.body();
    // A body of exactly 65535 bytes also takes the long form, because that short length is the
    // long-form marker.
    const bool longForm = body.size() >= 0xFFFF;
    const int headerSize = longForm ? 8 : 4;
    m_written += headerSize + body.size();
    if (!m_out)
        return;
    // Header and body in one piece: most records are a few bytes long.
    char buffer[64];
    uchar* header = reinterpret_cast<uchar*>(buffer);
    qToLittleEndian<quint16>(record.id(), header);
    if (longForm) {
        qToLittleEndian<quint16>(0xFFFF, header + 2);
        qToLittleEndian<quint32>(quint32(body.size()), header + 4);
    } else {
        qToLittleEndian<quint16>(quint16(body.size()), header + 2);
    }
    // A body that fits beside the header in the 64-byte stack buffer is copied there so the record
    // goes in with one append. For example, a 16-byte BOF body makes one 20-byte append.
    if (headerSize + body.size() <= qsizetype(sizeof buffer)) {
        std::memcpy(buffer + headerSize, body.data(), size_t(body.size()));
        m_out->append(buffer, headerSize + body.size());
    } else {
        m_out->append(buffer, headerSize);
        m_out->append(body.data(), body.size());
    }
    spillIfFull();
}

void RecordWriter::writeWideStringRecord(quint16 id, QStringView text) {
    // The text is cut first, so the unit-count prefix, the header length and the counted size all
    // match what is written.
    text = TZcDataRecord::cut(text, TZcDataRecord::MaxWideString);
    // The body is a u16 unit count plus two bytes per unit; for example, 10 units give 22 bytes.
    const qsizetype bodySize = 2 + 2 * text.size();
    const bool longForm = bodySize >= 0xFFFF;
    const qsizetype headerSize = longForm ? 8 : 4;
    m_written += headerSize + bodySize;
    if (!m_out)
        return;
    const qsizetype at = m_out->size();
    // The buffer is grown once and the record is filled in place, so no TZcDataRecord is built.
    m_out->resize(at + headerSize + bodySize);
    uchar* p = reinterpret_cast<uchar*>(m_out->data()) + at;
    qToLittleEndian<quint16>(id, p);
    if (longForm) {
        qToLittleEndian<quint16>(0xFFFF, p + 2);
        qToLittleEndian<quint32>(quint32(bodySize), p + 4);
    } else {
        qToLittleEndian<quint16>(quint16(bodySize), p + 2);
    }
    p += headerSize;
    qToLittleEndian<quint16>(quint16(text.size()), p);
    if (!text.isEmpty()) // an empty text may have no data at all
        qToLittleEndian<char16_t>(text.utf16(), text.size(), p + 2);
    spillIfFull();
}

void RecordWriter::writeFramed(QByteArrayView records) {
    m_written += records.size();
    if (m_out) {
        m_out->append(records);
        spillIfFull();
    }
}

void RecordWriter::writeTerminator() {
    m_written += 4;
    if (m_out)
        m_out->append(4, '\0');
}

void RecordWriter::spill() {
    // After the first failed write no more writes are tried, but the buffer is still emptied so
    // its size stays bounded by the chunk.
    if (!m_spillFailed && !m_out->isEmpty())
        m_spillFailed = m_spill->write(m_out->constData(), m_out->size()) != m_out->size();
    m_out->resize(0); // keeps its capacity for the next chunk
}

bool RecordWriter::finish() {
    // Without a buffer there is nothing to hand over, so a counting writer returns true here.
    if (m_spill && m_out)
        spill();
    return !m_spillFailed;
}

} // namespace quantor

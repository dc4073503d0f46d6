/*
 * Appends records to a caller's buffer with a 4- or 8-byte little-endian header, and counts the
 * bytes whether or not a buffer is set.
 */
#include "document/tzcwriter.h"

#include "document/tzcdatarecord.h"

#include <QtEndian>

namespace quantor {

void TZcWriter::write(const TZcDataRecord& record) {
    const QByteArrayView body = record.body();
    // A body of exactly 65535 bytes takes the long form, because 0xFFFF in the short length marks
    // the long form.
    const bool longForm = body.size() >= 0xFFFF;
    uchar header[8];
    qToLittleEndian<quint16>(record.id(), header);
    if (longForm) {
        qToLittleEndian<quint16>(0xFFFF, header + 2);
        qToLittleEndian<quint32>(quint32(body.size()), header + 4);
    } else {
        qToLittleEndian<quint16>(quint16(body.size()), header + 2);
    }
    const int headerSize = longForm ? 8 : 4;
    // Counted before the buffer check, so a writer without a buffer still reports the size.
    m_written += headerSize + body.size();
    if (m_out) {
        m_out->append(reinterpret_cast<const char*>(header), headerSize);
        m_out->append(body.data(), body.size());
    }
}

void TZcWriter::writeTerminator() {
    // Identifier 0 and length 0 make four zero bytes.
    m_written += 4;
    if (m_out)
        m_out->append(4, '\0');
}

} // namespace quantor

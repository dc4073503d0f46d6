/*
 * Walks a caller-owned byte view by advancing a single position. nextHeader consumes a header, and
 * one of body, bodyView or skip must then consume its body before the next header is read. Bodies
 * are clamped to the bytes left, so a cut-short last record never reads past the end.
 */
#include "engine/fileformat/sheetstream/recordreader.h"

#include <QtEndian>

#include <algorithm>

namespace quantor {

void RecordReader::fail(const QString& message) {
    // Only the first failure is kept; later messages are ignored.
    if (m_failed)
        return;
    m_failed = true;
    m_error = message;
}

std::optional<RecordReader::Header> RecordReader::nextHeader(const QString& failure) {
    const qsizetype left = m_data.size() - m_pos;
    const uchar* p = reinterpret_cast<const uchar*>(m_data.data()) + m_pos;
    Header h;
    if (left >= 4) {
        h.id = qFromLittleEndian<quint16>(p);
        h.length = qFromLittleEndian<quint16>(p + 2);
        // A length of 0xFFFF marks the long form, whose real length is the u32 that follows, so
        // 0xFFFF never serves as a short length.
        if (h.length != 0xFFFF) {
            m_pos += 4;
            return h;
        }
        if (left >= 8) {
            h.length = qFromLittleEndian<quint32>(p + 4);
            m_pos += 8;
            return h;
        }
    }
    // Running out of bytes stays silent when no message is given, so a caller can treat the end of
    // the data as normal.
    if (!failure.isEmpty())
        fail(failure);
    return std::nullopt;
}

qsizetype RecordReader::available(const Header& h) const {
    return std::min<qsizetype>(qsizetype(h.length), m_data.size() - m_pos);
}

TZcDataRecord RecordReader::body(const Header& h) {
    const qsizetype n = available(h);
    const QByteArrayView bytes = m_data.sliced(m_pos, n);
    m_pos += n;
    // The declared length is passed along with the clamped bytes, so the record keeps both sizes.
    return TZcDataRecord(h.id, bytes, h.length);
}

QByteArrayView RecordReader::bodyView(const Header& h) {
    const qsizetype n = available(h);
    const QByteArrayView bytes = m_data.sliced(m_pos, n);
    m_pos += n;
    return bytes;
}

void RecordReader::skip(const Header& h) { m_pos += available(h); }

std::optional<TZcDataRecord> RecordReader::next(const QString& failure) {
    const auto h = nextHeader(failure);
    if (!h)
        return std::nullopt;
    return body(*h);
}

} // namespace quantor

/*
 * Keeps a record body inline or on the heap and reads and writes little-endian fields at byte
 * offsets in it. Reads go through has() and u8(), so every byte beyond m_size reads as zero and a
 * short body gives partial or zero values instead of failing. Writes go through writable(), which
 * grows the body zero-filled and moves it from the inline array to a heap buffer once it outgrows
 * the capacity. Appended strings start at the current end of the body. Copies duplicate the bytes;
 * moves take over the heap buffer or copy the inline bytes, and leave the source empty.
 */
#include "engine/fileformat/sheetstream/tzcdatarecord.h"

#include "engine/fileformat/sheetstream/ext80.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace quantor {

TZcDataRecord::TZcDataRecord(quint16 id, QByteArrayView body, quint32 declaredLength)
    : m_id(id), m_length(declaredLength) {
    // m_length keeps the declared length even when the body held is shorter; length() reports the
    // larger of the two.
    assign(body);
}

TZcDataRecord::TZcDataRecord(quint16 id, qsizetype fixedSize) : m_id(id) {
    // Zero-fills the fixed part at once, so appended texts start after it even when some fields
    // are never set.
    writable(0, fixedSize);
}

TZcDataRecord::TZcDataRecord(const TZcDataRecord& o)
    : m_id(o.m_id), m_aux(o.m_aux), m_length(o.m_length) {
    // m_capacity starts at its inline default here, so assign() allocates only when the source
    // body is longer than InlineSize.
    assign(o.body());
}

TZcDataRecord& TZcDataRecord::operator=(const TZcDataRecord& o) {
    if (this != &o) {
        m_id = o.m_id;
        m_aux = o.m_aux;
        m_length = o.m_length;
        // assign() resets the size first, so the copy replaces the old bytes, and the current
        // buffer is reused when it is large enough.
        assign(o.body());
    }
    return *this;
}

TZcDataRecord::TZcDataRecord(TZcDataRecord&& o) noexcept
    : m_id(o.m_id), m_aux(o.m_aux), m_size(o.m_size), m_length(o.m_length), m_capacity(o.m_capacity),
      m_heap(std::move(o.m_heap)) {
    // Without a heap buffer the bytes sit in the source's inline array and must be copied; with
    // one, the moved pointer carries them.
    if (!m_heap)
        std::memcpy(m_inline, o.m_inline, m_size);
    // The source is left as an empty inline record, so its data() and any later writes stay
    // consistent.
    o.m_size = 0;
    o.m_capacity = InlineSize;
}

TZcDataRecord& TZcDataRecord::operator=(TZcDataRecord&& o) noexcept {
    if (this != &o) {
        m_id = o.m_id;
        m_aux = o.m_aux;
        m_size = o.m_size;
        m_length = o.m_length;
        m_capacity = o.m_capacity;
        m_heap = std::move(o.m_heap);
        if (!m_heap)
            std::memcpy(m_inline, o.m_inline, m_size);
        o.m_size = 0;
        o.m_capacity = InlineSize;
    }
    return *this;
}

void TZcDataRecord::assign(QByteArrayView bytes) {
    // With the size at zero, writable() copies none of the old bytes when it reallocates.
    m_size = 0;
    if (!bytes.isEmpty())
        std::memcpy(writable(0, bytes.size()), bytes.data(), size_t(bytes.size()));
}

quint8 TZcDataRecord::u8(qsizetype at) const {
    return has(at, 1) ? quint8(data()[at]) : 0;
}

quint16 TZcDataRecord::u16(qsizetype at) const {
    // A count with only its first byte held reads as that byte, with the high byte taken as zero.
    return has(at, 2) ? qFromLittleEndian<quint16>(data() + at) : quint16(u8(at));
}

quint32 TZcDataRecord::u32(qsizetype at) const {
    if (has(at, 4))
        return qFromLittleEndian<quint32>(data() + at);
    // Partly held: the bytes held, the rest zero.
    uchar b[4] = {};
    // With two bytes held from `at`, b becomes {x, y, 0, 0}.
    for (int i = 0; i < 4; ++i)
        b[i] = u8(at + i);
    return qFromLittleEndian<quint32>(b);
}

double TZcDataRecord::f64(qsizetype at) const {
    uchar b[8] = {};
    // Always assembled byte by byte, so a partly held value reads with its missing bytes as zero.
    for (int i = 0; i < 8; ++i)
        b[i] = u8(at + i);
    return qFromLittleEndian<double>(b);
}

long double TZcDataRecord::ext80(qsizetype at) const {
    uchar b[Ext80Size] = {};
    for (int i = 0; i < Ext80Size; ++i)
        b[i] = u8(at + i);
    return decodeExt80(b);
}

namespace {
QString unitsIn(QByteArrayView body, qsizetype at, qsizetype count) {
    if (at < 0 || at >= body.size() || count <= 0)
        return QString();
    // Clamped to the whole code units held: at 10 in a 15-byte body allows (15 - 10) / 2 = 2
    // units, and the odd trailing byte is dropped.
    count = std::min(count, (body.size() - at) / 2);
    if (count <= 0)
        return QString();
    QString s(count, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(body.data() + at, count, s.data());
    return s;
}
} // namespace

QString TZcDataRecord::unitsAt(qsizetype at, qsizetype count) const {
    return unitsIn(body(), at, count);
}

// The count sits at `at` and the units start 2 bytes later; a count larger than the bytes held is
// cut by unitsIn().
QString TZcDataRecord::wideString(qsizetype at) const { return unitsAt(at + 2, u16(at)); }

QString TZcDataRecord::wideStringIn(QByteArrayView body, qsizetype at) {
    if (at < 0 || at >= body.size())
        return QString();
    const uchar* p = reinterpret_cast<const uchar*>(body.data()) + at;
    // As u16(): a count cut short is its low byte.
    const quint16 count = at + 2 <= body.size() ? qFromLittleEndian<quint16>(p) : quint16(p[0]);
    return unitsIn(body, at + 2, count);
}

QString TZcDataRecord::shortWideString(qsizetype at) const { return unitsAt(at + 1, u8(at)); }

// Grows the body, zero-filled, to hold `size` bytes at `at`.
uchar* TZcDataRecord::writable(qsizetype at, qsizetype size) {
    const quint32 end = quint32(at + size);
    if (end > m_capacity) {
        // Growing to at least double the capacity keeps repeated appends from reallocating each
        // time: a 16-byte body that needs 20 bytes moves to a 32-byte heap buffer.
        const quint32 capacity = std::max(end, m_capacity * 2);
        auto heap = std::make_unique<char[]>(capacity); // zero-filled
        // data() still points at the old buffer here, so the copy must happen before m_heap is
        // replaced.
        std::memcpy(heap.get(), data(), m_size);
        m_heap = std::move(heap);
        m_capacity = capacity;
    }
    char* base = m_heap ? m_heap.get() : m_inline;
    // Bytes between the old end and `end` are zeroed even inside the existing buffer, because
    // assign() lowers m_size without clearing the old bytes.
    if (end > m_size) {
        std::memset(base + m_size, 0, end - m_size);
        m_size = end;
    }
    return reinterpret_cast<uchar*>(base) + at;
}

void TZcDataRecord::setU8(qsizetype at, quint8 v) { *writable(at, 1) = v; }

void TZcDataRecord::setU16(qsizetype at, quint16 v) { qToLittleEndian(v, writable(at, 2)); }

void TZcDataRecord::setU32(qsizetype at, quint32 v) { qToLittleEndian(v, writable(at, 4)); }

void TZcDataRecord::setF64(qsizetype at, double v) { qToLittleEndian(v, writable(at, 8)); }

void TZcDataRecord::setExt80(qsizetype at, long double v) {
    encodeExt80(v, writable(at, Ext80Size));
}

QStringView TZcDataRecord::cut(QStringView text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype n = limit;
    // A high surrogate as the last kept unit would lose its low half, so the pair is dropped
    // whole: limit 3, with units 2 and 3 forming a pair, keeps 2 units.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.first(n);
}

void TZcDataRecord::appendWideString(QStringView text) {
    text = cut(text, MaxWideString);
    const qsizetype at = m_size;
    uchar* p = writable(at, 2 + text.size() * 2);
    // The count is the length after cutting, so it always fits in 16 bits.
    qToLittleEndian<quint16>(quint16(text.size()), p);
    if (!text.isEmpty()) // an empty text may have no data at all
        qToLittleEndian<char16_t>(text.utf16(), text.size(), p + 2);
}

void TZcDataRecord::appendShortWideString(QStringView text) {
    text = cut(text, 0xFF);
    const qsizetype at = m_size;
    uchar* p = writable(at, 1 + text.size() * 2);
    // cut() to 0xFF keeps the count within one byte.
    p[0] = uchar(text.size());
    if (!text.isEmpty())
        qToLittleEndian<char16_t>(text.utf16(), text.size(), p + 1);
}

} // namespace quantor

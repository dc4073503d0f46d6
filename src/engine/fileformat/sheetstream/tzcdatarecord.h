#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

namespace quantor {

// One record of a sheet stream: its identifier and its body exactly as
// stored. The subclasses name the fields of one kind of record and read and
// write them at fixed offsets in the body; a plain TZcDataRecord is a record
// of a kind nobody reads, kept unread.
//
// A record read from a damaged stream may hold fewer bytes than its header
// declared (length() is the declared length). Every field that lies beyond the
// bytes held reads as zero, so a short body is never an error at this level.
// Texts are cut at the bytes held.
//
// Most bodies are a few bytes (a cell record holds 16); they are kept inside
// the object, so that a sheet of a million cells does not cost a million
// allocations. Longer bodies go to the heap.
class TZcDataRecord {
public:
    TZcDataRecord() = default;
    explicit TZcDataRecord(quint16 id, QByteArrayView body = {}, quint32 declaredLength = 0);
    TZcDataRecord(const TZcDataRecord& o);
    TZcDataRecord& operator=(const TZcDataRecord& o);
    TZcDataRecord(TZcDataRecord&& o) noexcept;
    TZcDataRecord& operator=(TZcDataRecord&& o) noexcept;
    ~TZcDataRecord() = default;

    quint16 id() const { return m_id; }
    QByteArrayView body() const { return QByteArrayView(data(), m_size); }
    quint32 length() const { return m_length > m_size ? m_length : m_size; }

    quint8 u8(qsizetype at) const;
    quint16 u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;
    qint32 i32(qsizetype at) const { return qint32(u32(at)); }
    double f64(qsizetype at) const;
    long double ext80(qsizetype at) const;
    // A u16 count followed by that many UTF-16LE code units.
    QString wideString(qsizetype at) const;
    // The same with a u8 count.
    QString shortWideString(qsizetype at) const;

    // The longest text a wide string holds; longer texts are cut there.
    static constexpr qsizetype MaxWideString = 0xFFFF;
    // `text` cut at `limit` code units, never between the halves of a pair.
    static QStringView cut(QStringView text, qsizetype limit);
    // wideString() of a body held elsewhere, read in place.
    static QString wideStringIn(QByteArrayView body, qsizetype at);

protected:
    // Writing: `fixedSize` is the size of the fixed part; fields are set in
    // it and texts appended after it.
    TZcDataRecord(quint16 id, qsizetype fixedSize);
    // A small value a subclass keeps beside the body (the cell records keep
    // their worksheet's format version here), so that records stay small.
    quint16 aux() const { return m_aux; }
    void setAux(quint16 v) { m_aux = v; }
    void setU8(qsizetype at, quint8 v);
    void setU16(qsizetype at, quint16 v);
    void setU32(qsizetype at, quint32 v);
    void setI32(qsizetype at, qint32 v) { setU32(at, quint32(v)); }
    void setF64(qsizetype at, double v);
    void setExt80(qsizetype at, long double v);
    void appendWideString(QStringView text);
    void appendShortWideString(QStringView text);

private:
    // A text cell's body is 16 bytes; a record is then 40 bytes in all.
    static constexpr quint32 InlineSize = 16;

    const char* data() const { return m_heap ? m_heap.get() : m_inline; }
    uchar* writable(qsizetype at, qsizetype size);
    void assign(QByteArrayView bytes);
    bool has(qsizetype at, qsizetype size) const {
        return at >= 0 && size <= qsizetype(m_size) && at <= qsizetype(m_size) - size;
    }
    QString unitsAt(qsizetype at, qsizetype count) const;

    quint16 m_id = 0;
    quint16 m_aux = 0;
    quint32 m_size = 0;   // bytes held
    quint32 m_length = 0; // bytes declared, when read
    quint32 m_capacity = InlineSize;
    char m_inline[InlineSize] = {};
    std::unique_ptr<char[]> m_heap;
};

} // namespace quantor

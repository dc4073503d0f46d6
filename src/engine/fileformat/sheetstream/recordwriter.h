#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

class QIODevice;

namespace quantor {

class TZcDataRecord;

// Writes records onto the end of a byte buffer: u16 identifier, u16 length
// (0xFFFF followed by a u32 length for bodies of 65535 bytes and more), body.
// The buffer belongs to the caller; writing into memory cannot fail. A
// writer without a buffer only counts the bytes it would write.
//
// With a spill device the buffer is handed to the device whenever it holds
// a chunk, and by finish(): a large stream then never sits in memory whole.
// A failed device write is kept and answered by finish().
class RecordWriter {
public:
    explicit RecordWriter(QByteArray* out, QIODevice* spill = nullptr)
        : m_out(out), m_spill(spill) {}
    // Hands what is left to the spill device; false when any write to it
    // failed (the device's errorString() says why). True without a device.
    bool finish();
    void write(const TZcDataRecord& record);
    // Records already framed (headers and bodies), appended as they are.
    void writeFramed(QByteArrayView records);
    // A record whose body is one wide string, written without building it.
    void writeWideStringRecord(quint16 id, QStringView text);
    // The record with identifier 0 and no body that ends a sheet stream.
    void writeTerminator();
    qsizetype written() const { return m_written; }
    // Only counting: a record of `bodySize` bytes may be counted without
    // being built.
    bool counting() const { return m_out == nullptr; }
    void count(qsizetype bodySize) { m_written += (bodySize >= 0xFFFF ? 8 : 4) + bodySize; }
    // Only counting: records already framed, `bytes` in all.
    void countFramed(qsizetype bytes) { m_written += bytes; }

private:
    static constexpr qsizetype SpillChunk = qsizetype(1) << 20;
    void spillIfFull() {
        if (m_spill && m_out->size() >= SpillChunk)
            spill();
    }
    void spill();

    QByteArray* m_out;
    QIODevice* m_spill;
    bool m_spillFailed = false;
    qsizetype m_written = 0;
};

} // namespace quantor

#pragma once

#include <QByteArray>

namespace quantor {

class TZcDataRecord;

// Writes records onto the end of a byte buffer: u16 identifier, u16 length
// (0xFFFF followed by a u32 length for bodies of 65535 bytes and more), body.
// The buffer belongs to the caller; writing into memory cannot fail. A
// writer without a buffer only counts the bytes it would write.
class TZcWriter {
public:
    explicit TZcWriter(QByteArray* out) : m_out(out) {}
    void write(const TZcDataRecord& record);
    // The record with identifier 0 and no body that ends a sheet stream.
    void writeTerminator();
    qsizetype written() const { return m_written; }

private:
    QByteArray* m_out;
    qsizetype m_written = 0;
};

} // namespace quantor

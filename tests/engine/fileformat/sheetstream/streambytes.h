#pragma once

// Helpers for tests that look at sheet streams byte by byte: a little-endian
// byte builder, record framing, and a list of the records of a stream.

#include "engine/fileformat/sheetstream/recordreader.h"
#include "engine/fileformat/sheetstream/tzcdatarecord.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <vector>

namespace streamtest {

struct Bytes {
    QByteArray b;
    Bytes& u8(quint8 v) {
        b.append(char(v));
        return *this;
    }
    Bytes& u16(quint16 v) {
        uchar x[2];
        qToLittleEndian(v, x);
        b.append(reinterpret_cast<const char*>(x), 2);
        return *this;
    }
    Bytes& u32(quint32 v) {
        uchar x[4];
        qToLittleEndian(v, x);
        b.append(reinterpret_cast<const char*>(x), 4);
        return *this;
    }
    Bytes& i32(qint32 v) { return u32(quint32(v)); }
    Bytes& f64(double v) {
        uchar x[8];
        qToLittleEndian(v, x);
        b.append(reinterpret_cast<const char*>(x), 8);
        return *this;
    }
    Bytes& zeros(int n) {
        b.append(n, '\0');
        return *this;
    }
    Bytes& wide(const QString& s) {
        u16(quint16(s.size()));
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    Bytes& raw(const QByteArray& x) {
        b.append(x);
        return *this;
    }
    operator QByteArray() const { return b; }
};

// One record in its short form.
inline QByteArray record(quint16 id, const QByteArray& body = {}) {
    return Bytes().u16(id).u16(quint16(body.size())).raw(body);
}

inline QByteArray bof(quint16 kind, quint16 version = 0x0A00) {
    return record(0x0809, Bytes().u16(version).u16(kind).zeros(12));
}
inline QByteArray eof() { return record(0x000A); }
inline QByteArray terminator() { return QByteArray(4, '\0'); }

// A globals substream with the given records between BOF and EOF; the empty
// shared string is always there.
inline QByteArray globals(const QByteArray& records = {}, quint16 version = 0x0A00) {
    return bof(5, version) + records + record(0x200F, Bytes().u16(0)) + eof();
}

// A worksheet with `rows` x `cols`, one fixed row and column, and `records`.
inline QByteArray worksheet(int rows, int cols, const QByteArray& records = {},
                            quint16 version = 0x0A00) {
    return bof(16, version) +
           record(0x0200, Bytes().u32(1).u32(quint32(rows - 1)).u16(1).u16(quint16(cols - 1)).u16(0)) +
           records + eof();
}

inline std::vector<quantor::TZcDataRecord> records(QByteArrayView stream) {
    std::vector<quantor::TZcDataRecord> out;
    quantor::RecordReader reader(stream);
    while (auto r = reader.next())
        out.push_back(*r);
    return out;
}

inline std::vector<quint16> ids(QByteArrayView stream) {
    std::vector<quint16> out;
    for (const auto& r : records(stream))
        out.push_back(r.id());
    return out;
}

inline std::vector<quantor::TZcDataRecord> recordsWithId(QByteArrayView stream, quint16 id) {
    std::vector<quantor::TZcDataRecord> out;
    for (const auto& r : records(stream))
        if (r.id() == id)
            out.push_back(r);
    return out;
}

} // namespace streamtest

#pragma once

#include "engine/fileformat/sheetstream/tzcdatarecord.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quantor {

// Reads records one by one from a byte range owned by the caller (it must
// outlive the reader). A header needs 4 bytes (8 in the long form); when they
// are missing the reader fails with the message it was given, or just returns
// nothing when it was given none. A body that the data cuts short is read as
// far as it goes; its missing bytes read as zero (see TZcDataRecord).
class RecordReader {
public:
    struct Header {
        quint16 id = 0;
        quint32 length = 0;
    };

    explicit RecordReader(QByteArrayView data) : m_data(data) {}

    std::optional<Header> nextHeader(const QString& failure = {});
    // The body of a header just read.
    TZcDataRecord body(const Header& header);
    // The body of a header just read, in place: the bytes held.
    QByteArrayView bodyView(const Header& header);
    // Passes over the body of a header just read.
    void skip(const Header& header);
    // Header and body together.
    std::optional<TZcDataRecord> next(const QString& failure = {});

    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; }
    void fail(const QString& message);
    qsizetype position() const { return m_pos; }
    QByteArrayView data() const { return m_data; }
    qsizetype remaining() const { return m_data.size() - m_pos; }

private:
    qsizetype available(const Header& h) const;

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
    QString m_error;
};

} // namespace quantor

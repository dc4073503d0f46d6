#pragma once

#include "engine/fileformat/sheetstream/cellrecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <memory>

namespace quantor {

class RecordWriter;

// Whatever writes the cell records of a worksheet being built, straight into
// the stream: the records are decided (styles and texts registered) while
// the worksheet is built and written only when the stream is.
class CellRecordSource {
public:
    virtual ~CellRecordSource() = default;
    virtual void writeCells(RecordWriter& writer) const = 0;
};

// The cell records of one worksheet, without an object per cell: cells are
// most of a sheet, and a million small objects cost more to make and free
// than the bytes they hold.
//
// Built: a CellRecordSource that writes them, with their count and size.
// Read: a view of the worksheet's records in the caller's data, which must
// outlive the list; the other kinds of record in that range are passed over.
// Either way each cell is handed out as a TZcCellRecord made on the stack,
// whose body is held inline.
class CellRecordList {
public:
    // Building: `bytes` is what the source writes, `count` its records.
    void setSource(std::shared_ptr<const CellRecordSource> source, size_t count, qsizetype bytes);
    // Reading: the records `records` (the bytes after a worksheet's BOF up to
    // where its reading stopped), of which `count` are cell records, read as
    // format `version`.
    void setSource(QByteArrayView records, size_t count, quint16 version);

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The cell record at `index`, found by walking the list: for inspection.
    TZcCellRecord at(size_t index) const;
    TZcCellRecord operator[](size_t index) const { return at(index); }

    // Calls f(const TZcCellRecord&) for each cell record in order.
    template <typename F>
    void forEach(F&& f) const;

    void write(RecordWriter& writer) const;

private:
    template <typename F>
    void walk(F&& f) const; // f returns false to stop
    QByteArray built() const;

    std::shared_ptr<const CellRecordSource> m_source;
    qsizetype m_bytes = 0;
    QByteArrayView m_view; // read records, in the caller's data
    quint16 m_version = TZcCellRecord::WrittenVersion;
    size_t m_count = 0;
};

} // namespace quantor

#include "engine/fileformat/sheetstream/recordreader.h"

namespace quantor {

template <typename F>
void CellRecordList::walk(F&& f) const {
    const QByteArray written = built();
    RecordReader reader(m_source ? QByteArrayView(written) : m_view);
    while (const auto h = reader.nextHeader()) {
        if (!TZcCellRecord::isCellRecord(h->id)) {
            reader.skip(*h);
            continue;
        }
        if (!f(TZcCellRecord(reader.body(*h), m_version)))
            return;
    }
}

template <typename F>
void CellRecordList::forEach(F&& f) const {
    walk([&f](const TZcCellRecord& r) {
        f(r);
        return true;
    });
}

} // namespace quantor

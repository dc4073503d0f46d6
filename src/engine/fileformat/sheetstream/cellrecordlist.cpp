/*
 * Holds a worksheet's cell records in one of two forms: a source that writes them on demand, or a
 * view of bytes already read. walk handles both by producing the bytes first (built for a source)
 * and reading the cell records back from them.
 */
#include "engine/fileformat/sheetstream/cellrecordlist.h"

#include "engine/fileformat/sheetstream/recordwriter.h"

namespace quantor {

void CellRecordList::setSource(std::shared_ptr<const CellRecordSource> source, size_t count,
                            qsizetype bytes) {
    m_source = std::move(source);
    m_view = {};
    // A source writes the 12-byte header form, so its records are read back as the written
    // version.
    m_version = TZcCellRecord::WrittenVersion;
    m_count = count;
    m_bytes = bytes;
}

void CellRecordList::setSource(QByteArrayView records, size_t count, quint16 version) {
    m_source.reset();
    m_view = records;
    m_version = version;
    m_count = count;
    m_bytes = 0;
}

QByteArray CellRecordList::built() const {
    QByteArray out;
    if (m_source) {
        // m_bytes is the size the caller stated and serves here only as a reservation.
        out.reserve(m_bytes);
        RecordWriter w(&out);
        m_source->writeCells(w);
    }
    return out;
}

TZcCellRecord CellRecordList::at(size_t index) const {
    // This is returned when index is past the last cell record: a record carrying the blank
    // identifier.
    TZcCellRecord found(TZcDataRecord(TZcBlankRecord::Id), m_version);
    size_t i = 0;
    // Every call rebuilds a source's bytes and walks from the start, so each index costs a full
    // pass.
    walk([&](const TZcCellRecord& r) {
        if (i++ != index)
            return true;
        found = r;
        return false;
    });
    return found;
}

void CellRecordList::write(RecordWriter& w) const {
    if (m_source) {
        // A counting pass gets the stated size without running the source.
        if (w.counting())
            w.countFramed(m_bytes);
        else
            m_source->writeCells(w);
        return;
    }
    // Read cell records are written back one by one, and the non-cell records between them in the
    // view are not written.
    forEach([&w](const TZcCellRecord& r) { w.write(r); });
}

} // namespace quantor

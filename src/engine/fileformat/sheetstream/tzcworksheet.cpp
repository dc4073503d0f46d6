/*
 * Writes a worksheet substream in a fixed record order and reads one back. Reading sorts each
 * record into its single slot or its list by id, but cell records are only counted and skipped.
 * When reading stops, the span of data from the first of the worksheet's records up to that point
 * goes to cells, together with the count and the version. Records that address a cell are rejected
 * when their body is too short to hold a position. Unknown kinds are skipped, and 0x0225 records
 * are kept unread.
 */
#include "engine/fileformat/sheetstream/tzcworksheet.h"

#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/recordreader.h"
#include "engine/fileformat/sheetstream/recordwriter.h"

namespace quantor {

namespace {

template <typename List>
void writeAll(RecordWriter& w, const List& list) {
    for (const auto& r : list)
        w.write(r);
}

template <typename Optional>
void writeIf(RecordWriter& w, const Optional& r) {
    // An unset optional writes nothing, so a sheet read without that record is written without it.
    if (r)
        w.write(*r);
}

// Records that address a cell must at least hold more than 3 bytes.
bool addressesCell(quint16 id) {
    // All cell record kinds count, as do the cell text records and the picture index and box data
    // kinds.
    if (TZcCellRecord::isCellRecord(id))
        return true;
    switch (id) {
    case TZcTagRecord::Id:
    case TZcHintRecord::Id:
    case TZcPostilRecord::Id:
    case TZcCellNameRecord::Id:
    case TZcCellFieldNameRecord::Id:
    case zcunwritten::CellImageIndex:
    case zcunwritten::CheckBoxData:
    case zcunwritten::RadioBoxData:
    case zcunwritten::ComboBoxData:
    case zcunwritten::MultiCheckBoxData: return true;
    default: return false;
    }
}

} // namespace

void TZcWorkSheet::write(RecordWriter& w) const {
    // read() accepts these records in any order, so this sequence alone fixes their order in the
    // stream.
    w.write(bof);
    writeIf(w, sheetXF);
    writeIf(w, dimensions);
    writeIf(w, sheetNote);
    writeIf(w, pageMargin);
    writeAll(w, reportTitles);
    writeAll(w, pageHeaders);
    writeAll(w, pageFooters);
    writeIf(w, printRange);
    writeIf(w, pageSetup);
    writeAll(w, colInfos);
    writeAll(w, rows);
    cells.write(w);
    writeIf(w, merged);
    writeAll(w, tags);
    writeAll(w, hints);
    writeAll(w, postils);
    writeAll(w, cellNames);
    writeAll(w, cellFieldNames);
    writeAll(w, colNames);
    writeAll(w, colTags);
    writeAll(w, colFormulas);
    writeAll(w, colFieldNames);
    writeIf(w, viewLock);
    w.write(eof);
}

bool TZcWorkSheet::read(RecordReader& reader) {
    const QString failure = filemessages::readRecordFailed();
    // Cells are most of a sheet: they are read in place, from where the
    // worksheet's records start to where reading stops.
    const qsizetype start = reader.position();
    // keepCells() slices this view, so cells refers to the reader's data, not to a copy.
    const QByteArrayView all = reader.data();
    size_t cellCount = 0;
    auto keepCells = [&](qsizetype end) {
        // `end` is the position before the stopping header, so the slice holds every record from
        // the worksheet's first up to, but not including, the EOF or the failing record.
        cells.setSource(all.sliced(start, end - start), cellCount, version());
    };
    for (;;) {
        // Kept so that a stop leaves the header just read out of the cell span.
        const qsizetype before = reader.position();
        const auto h = reader.nextHeader(failure);
        if (!h) {
            keepCells(before);
            return false;
        }
        const quint16 id = h->id;
        // A length of 3 or less cannot hold the address; the record is rejected before any field
        // is read, and the cells counted so far are still kept.
        if (addressesCell(id) && h->length <= 3) {
            keepCells(before);
            reader.fail(filemessages::invalidRecord(id));
            return false;
        }
        // Counted only; their bytes stay in the span handed to cells.
        if (TZcCellRecord::isCellRecord(id)) {
            ++cellCount;
            reader.skip(*h);
            continue;
        }
        // The span is fixed before the EOF's body is consumed, so it ends at the EOF header.
        if (id == TZcEOFRecord::Id)
            keepCells(before);
        switch (id) {
        case TZcEOFRecord::Id: eof = TZcEOFRecord(reader.body(*h)); return true;
        // A repeated single record replaces the earlier one, since emplace() on a set optional
        // destroys it and builds anew.
        case TZcSheetXFRecord::Id: sheetXF.emplace(reader.body(*h)); break;
        case TZcDimensionsRecord::Id: dimensions.emplace(reader.body(*h)); break;
        case TZcSheetNoteRecord::Id: sheetNote.emplace(reader.body(*h)); break;
        case TZcPageMarginRecord::Id: pageMargin.emplace(reader.body(*h)); break;
        case TZcReportTitleRecord::Id: reportTitles.emplace_back(reader.body(*h)); break;
        case TZcPageHeaderRecord::Id: pageHeaders.emplace_back(reader.body(*h)); break;
        case TZcPageFooterRecord::Id: pageFooters.emplace_back(reader.body(*h)); break;
        case TZcPrintRangeRecord::Id: printRange.emplace(reader.body(*h)); break;
        case TZcPageSetupRecord::Id: pageSetup.emplace(reader.body(*h)); break;
        case TZcColInfoRecord::Id: colInfos.emplace_back(reader.body(*h)); break;
        case TZcRowRecord::Id: rows.emplace_back(reader.body(*h)); break;
        case TZcMergedCellsRecord::Id: merged.emplace(reader.body(*h)); break;
        case TZcTagRecord::Id: tags.emplace_back(reader.body(*h)); break;
        case TZcHintRecord::Id: hints.emplace_back(reader.body(*h)); break;
        case TZcPostilRecord::Id: postils.emplace_back(reader.body(*h)); break;
        case TZcCellNameRecord::Id: cellNames.emplace_back(reader.body(*h)); break;
        case TZcCellFieldNameRecord::Id: cellFieldNames.emplace_back(reader.body(*h)); break;
        case TZcColNameRecord::Id: colNames.emplace_back(reader.body(*h)); break;
        case TZcColTagRecord::Id: colTags.emplace_back(reader.body(*h)); break;
        case TZcColFormulaRecord::Id: colFormulas.emplace_back(reader.body(*h)); break;
        case TZcColFieldNameRecord::Id: colFieldNames.emplace_back(reader.body(*h)); break;
        case TZcViewLockRecord::Id: viewLock.emplace(reader.body(*h)); break;
        case zcunwritten::Kept0225: kept.push_back(reader.body(*h)); break;
        default: reader.skip(*h); break; // pictures, shapes, box cells, unknown kinds
        }
    }
}

} // namespace quantor

#pragma once

#include "engine/fileformat/sheetstream/cellrecordlist.h"
#include "engine/fileformat/sheetstream/cellrecords.h"
#include "engine/fileformat/sheetstream/globalsrecords.h"
#include "engine/fileformat/sheetstream/layoutrecords.h"
#include "engine/fileformat/sheetstream/textrecords.h"

#include <optional>
#include <vector>

namespace quantor {

class RecordReader;
class RecordWriter;

// The records of one worksheet substream: the single records (default
// style, dimensions, sheet note, page margins, print range, page setup,
// frozen pane), one list per repeated kind, and its BOF and EOF. Filled by
// the builder of SheetStream or by read(); owned by a TZcWorkbook.
class TZcWorkSheet {
public:
    QString name;
    TZcBOFRecord bof{TZcBOFRecord::Worksheet};
    TZcEOFRecord eof;

    std::optional<TZcSheetXFRecord> sheetXF;
    std::optional<TZcDimensionsRecord> dimensions;
    std::optional<TZcSheetNoteRecord> sheetNote;
    std::optional<TZcPageMarginRecord> pageMargin;
    std::vector<TZcReportTitleRecord> reportTitles;
    std::vector<TZcPageHeaderRecord> pageHeaders;
    std::vector<TZcPageFooterRecord> pageFooters;
    std::optional<TZcPrintRangeRecord> printRange;
    std::optional<TZcPageSetupRecord> pageSetup;
    // In stream order; when read, a later run overrides an earlier one for
    // the columns they share.
    std::vector<TZcColInfoRecord> colInfos;
    std::vector<TZcRowRecord> rows;
    CellRecordList cells; // row by row, column by column
    std::optional<TZcMergedCellsRecord> merged;
    std::vector<TZcTagRecord> tags;
    std::vector<TZcHintRecord> hints;
    std::vector<TZcPostilRecord> postils;
    std::vector<TZcCellNameRecord> cellNames;
    std::vector<TZcCellFieldNameRecord> cellFieldNames;
    std::vector<TZcColNameRecord> colNames;
    std::vector<TZcColTagRecord> colTags;
    std::vector<TZcColFormulaRecord> colFormulas;
    std::vector<TZcColFieldNameRecord> colFieldNames;
    std::optional<TZcViewLockRecord> viewLock;
    std::vector<TZcDataRecord> kept; // 0x0225: kept, never applied

    // The worksheet's format version; governs the cell header.
    quint16 version() const { return bof.version(); }

    // Writes BOF, every record in the order of the format, EOF.
    void write(RecordWriter& writer) const;
    // Reads the records after the worksheet's BOF up to its EOF; the cells
    // stay in the reader's data (see CellRecordList). False when the data ends first or a record that addresses a cell is too short to
    // hold its position (the reader then holds the message).
    bool read(RecordReader& reader);
};

} // namespace quantor

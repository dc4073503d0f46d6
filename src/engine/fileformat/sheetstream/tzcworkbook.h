#pragma once

#include "engine/fileformat/sheetstream/tzcworkbookglobals.h"
#include "engine/fileformat/sheetstream/tzcworksheet.h"

#include <QByteArray>

#include <vector>

namespace quantor {

class RecordReader;

// A sheet stream in memory: the globals and the worksheets in stream order.
// Lives for one save or one load inside a SheetStream.
class TZcWorkbook {
public:
    TZcWorkbookGlobals globals;
    std::vector<TZcWorkSheet> sheets;

    // Globals substream, each worksheet substream, terminator. For a large
    // sheet, reserve streamSize() more bytes in `out` first.
    void write(QByteArray& out) const;
    void write(RecordWriter& writer) const;
    // The number of bytes write() appends.
    qsizetype streamSize() const;
    // Reads up to the terminator. Chart substreams are passed over. False
    // when the data ends before the terminator, a record is too short to
    // address its cell or a substream of an unknown kind starts; what was
    // read so far stays (a worksheet that was started is kept).
    bool read(RecordReader& reader);
};

} // namespace quantor

/*
 * Writes and reads a whole sheet stream. Writing emits the globals, then each worksheet, then a
 * terminator; streamSize() runs the same sequence through a writer with no output buffer and
 * reports its written count. Reading scans for BOF records and hands each substream to the globals
 * or to a new worksheet, stopping at a record with id 0.
 */
#include "engine/fileformat/sheetstream/tzcworkbook.h"

#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/recordreader.h"
#include "engine/fileformat/sheetstream/recordwriter.h"

namespace quantor {

namespace {
void writeAll(const TZcWorkbook& book, RecordWriter& w) {
    book.globals.write(w);
    for (const TZcWorkSheet& s : book.sheets)
        s.write(w);
    w.writeTerminator();
}
} // namespace

qsizetype TZcWorkbook::streamSize() const {
    RecordWriter counter(nullptr);
    writeAll(*this, counter);
    return counter.written();
}

void TZcWorkbook::write(QByteArray& out) const {
    RecordWriter w(&out);
    writeAll(*this, w);
}

void TZcWorkbook::write(RecordWriter& writer) const { writeAll(*this, writer); }

bool TZcWorkbook::read(RecordReader& reader) {
    const QString failure = filemessages::readRecordFailed();
    for (;;) {
        const auto h = reader.nextHeader(failure);
        if (!h)
            return false;
        // A record with id 0 ends the stream; its body is skipped before returning.
        if (h->id == 0) {
            reader.skip(*h);
            return true;
        }
        // Records outside any substream, and so the records of a passed-over chart, are skipped
        // one at a time here until the next BOF.
        if (h->id != TZcBOFRecord::Id) {
            reader.skip(*h);
            continue;
        }
        TZcBOFRecord bof(reader.body(*h));
        switch (bof.kind()) {
        case TZcBOFRecord::Globals:
            globals.bof = bof;
            if (!globals.read(reader))
                return false;
            break;
        case TZcBOFRecord::Worksheet:
            // The worksheet is appended before its records are read, so a failed read still leaves
            // it in sheets.
            sheets.emplace_back().bof = bof;
            if (!sheets.back().read(reader))
                return false;
            break;
        case TZcBOFRecord::Chart: break; // its records are passed over at this level
        default: reader.fail(failure); return false;
        }
    }
}

} // namespace quantor

// Any bytes given to the rows-file reader: no crash, no undefined behaviour,
// and what was read writes a rows file that reads back and writes the same
// bytes.
#include "engine/document/sheetsetup.h"
#include "engine/fileformat/rowsfile.h"
#include "engine/sheet/sheet.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

namespace {
// A document's detail sheet and nothing else of a document: the reader
// touches no other sheet. Rows are added as the file asks.
struct Detail {
    Sheet sheet;
    Detail() { setupDetailSheet(sheet, 2); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Detail read;
    rowsfile::read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)),
                   read.sheet);
    const QByteArray saved = rowsfile::write(read.sheet);
    Detail back;
    rowsfile::read(saved, back.sheet);
    if (rowsfile::write(back.sheet) != saved)
        __builtin_trap();
    return 0;
}

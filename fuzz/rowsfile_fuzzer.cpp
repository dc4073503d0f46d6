// Any bytes given to the rows-file reader: no crash, no undefined behaviour,
// and once written, a rows file reads back and writes the same bytes. (The
// first write may still lose a little: a text that starts the file with a
// byte-order mark reads back without it.)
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
    Detail once;
    rowsfile::read(rowsfile::write(read.sheet), once.sheet);
    const QByteArray saved = rowsfile::write(once.sheet);
    Detail back;
    rowsfile::read(saved, back.sheet);
    if (rowsfile::write(back.sheet) != saved)
        __builtin_trap();
    return 0;
}

// Any bytes given to the rows-file reader: no crash, no undefined behaviour,
// and once written, a rows file reads back and writes the same bytes. (The
// first write may still lose a little: a text that starts the file with a
// byte-order mark reads back without it.)
#include "engine/document/document.h"
#include "engine/fileformat/rowsfile.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Document doc(2, 2); // rows are added as the file asks
    rowsfile::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), doc.detail);
    Document once(2, 2);
    rowsfile::read(rowsfile::write(doc.detail), once.detail);
    const QByteArray saved = rowsfile::write(once.detail);
    Document back(2, 2);
    rowsfile::read(saved, back.detail);
    if (rowsfile::write(back.detail) != saved)
        __builtin_trap();
    return 0;
}

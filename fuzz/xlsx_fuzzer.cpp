// Any bytes given to the workbook reader as a file (the format is told by
// the content, so both readers see what is not theirs too): no crash, no
// undefined behaviour, and a table or a message, never both.
#include "engine/output/excel/workbookreader.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int sheet : {0, 1}) {
        const WorkbookRead r = WorkbookReader::readBytes(bytes, sheet, QStringLiteral("fuzz.xlsx"));
        if (!r.result.ok && (r.result.message.isEmpty() || r.table.rowCount() != 0))
            __builtin_trap();
    }
    return 0;
}

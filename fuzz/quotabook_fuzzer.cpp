// Any bytes as a CSV quota book: no crash; a book brought in without
// problems writes a library that reads back with the same items.
#include "engine/libraries/quotabook.h"
#include "engine/output/excel/csvreader.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WorksheetTable table = readCsv(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const quotabook::Columns columns{.code = 0, .name = 1, .unit = 2, .price = 3, .chapter = 4};
    const quotabook::Import r = quotabook::fromTable(table, columns, QStringLiteral("fuzz"));
    if (!r.ok())
        return 0;
    QuotaLibrary lib;
    if (!lib.read(quotabook::write(r.book)) || lib.items().size() != r.book.items.size())
        __builtin_trap();
    for (size_t i = 0; i < r.book.items.size(); ++i)
        if (!(lib.items()[i].line == r.book.items[i].line))
            __builtin_trap();
    return 0;
}

// Any bytes given to the sheet stream reader (a calculation draft is just
// that): no crash, no undefined behaviour, and whatever was read writes a
// stream that reads back the same.
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/sheet.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sheet sheet;
    SheetStream::loadSheet(sheet, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray saved = SheetStream::saveSheet(sheet);
    // The stream does not hold the sheet's own font (the settings give it);
    // a sheet shown again has the font it had.
    Sheet back;
    back.setFont(sheet.font());
    if (!SheetStream::loadSheet(back, saved).ok)
        __builtin_trap();
    if (SheetStream::saveSheet(back) != saved)
        __builtin_trap();
    return 0;
}

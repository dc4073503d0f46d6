// Any bytes given to the common-items reader: no crash, and what was read
// writes a file that reads back the same.
#include "engine/libraries/commonitems.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const commonitems::ReadResult first =
        commonitems::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (first.ok() != first.error.isEmpty())
        __builtin_trap();
    // Texts GBK cannot hold become '?' once; after that the file is stable.
    const QByteArray saved = commonitems::write(commonitems::read(commonitems::write(first.roots)).roots);
    const commonitems::ReadResult again = commonitems::read(saved);
    if (!again.ok() || commonitems::write(again.roots) != saved)
        __builtin_trap();
    return 0;
}

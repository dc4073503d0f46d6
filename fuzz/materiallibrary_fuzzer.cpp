// Any bytes given to the main-material library reader: no crash, and
// whatever was read writes a file that reads back the same.
#include "engine/libraries/materiallibrary.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<MaterialNode> tree;
    if (!materiallibrary::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), tree))
        return 0;
    const QByteArray saved = materiallibrary::write(tree);
    std::vector<MaterialNode> back;
    if (!materiallibrary::read(saved, back))
        __builtin_trap();
    if (back != tree || materiallibrary::write(back) != saved)
        __builtin_trap();
    return 0;
}

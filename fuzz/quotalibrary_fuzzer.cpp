// Any bytes given to the quota library reader: no crash, no undefined
// behaviour, and the chapter tree and lookups of whatever was read hold.
#include "engine/libraries/quotalibrary.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuotaLibrary lib;
    if (!lib.read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        if (!lib.items().empty() || !lib.chapters().empty())
            __builtin_trap(); // a rejected file loads nothing
        return 0;
    }
    const ChapterTree tree = lib.chapterTree();
    if (tree.nodes.size() > lib.chapters().size())
        __builtin_trap();
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        const ChapterNode& node = tree.nodes[n];
        if (node.parent >= int(n)) // parents come first
            __builtin_trap();
        if (const auto items = lib.openChapter(tree, int(n)))
            for (int i : *items)
                if (i < 0 || size_t(i) >= lib.items().size())
                    __builtin_trap();
    }
    for (const QuotaItem& item : lib.items())
        if (lib.findCode(item.line.code) == nullptr)
            __builtin_trap();
    if (!lib.items().empty())
        (void)lib.search(lib.items().front().line.name);
    return 0;
}

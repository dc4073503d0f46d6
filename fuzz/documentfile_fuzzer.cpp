// Any bytes given to the document reader: no crash and no undefined
// behaviour, and a file that reads saves into one that reads back the same.
// A load that fails closes its window unsaved: what it left is only saved
// once, which must not fail.
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

namespace {

// The file does not hold the sheets' own fonts (the settings give them): a
// document opened again shows the fonts it had.
QByteArray saveAndReload(const QByteArray& saved, const Document& shown) {
    Document back(2, 2);
    back.detail.setFont(shown.detail.font());
    back.summary.setFont(shown.summary.font());
    if (DocumentFile::loadBytes(back, saved) != LoadCode::Loaded)
        __builtin_trap();
    return DocumentFile::toBytes(back);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Document doc(2, 2); // the reader replaces the sheets: no need of a new document's rows
    const LoadCode code = DocumentFile::loadBytes(
        doc, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray first = DocumentFile::toBytes(doc);
    if (code == LoadCode::Loaded && saveAndReload(first, doc) != first)
        __builtin_trap();
    return 0;
}

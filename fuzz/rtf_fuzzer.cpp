// The notes reader over arbitrary bytes: it must read anything, and what it
// read must survive the writer and a second reading unchanged.
#include "engine/fileformat/rtf/rtfreader.h"
#include "engine/fileformat/rtf/rtfwriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quantor;
    const StyledText text = RtfReader::read(QByteArrayView(data, qsizetype(size)));
    const QByteArray written = RtfWriter::write(text);
    if (RtfWriter::write(RtfReader::read(written)) != written)
        std::abort();
    return 0;
}

// "Quantor.Config" as a hand or a damaged disk may leave it: read into the
// settings record, written back through the key table and read again. Bytes
// that are no GBK text settle after the first writing: from then on each
// reading gives the record the one before gave. All in memory: the file
// variants read and write through the same bytes.
#include "engine/app/profilefile.h"
#include "engine/app/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quantor;

namespace {

void writeRecord(const Settings& s, ProfileFile& file) {
    s.writeOptions(file);
    s.writeKey(file, QStringLiteral("System"), QStringLiteral("StayOnTop"));
    s.writeKey(file, QStringLiteral("Skin"), QStringLiteral("Style"));
}

// Reads the bytes, writes the record back into them, and answers what was read.
QByteArray generation(const QByteArray& bytes, Settings& read) {
    ProfileFile file;
    file.setBytes(bytes);
    read = Settings::read(file);
    writeRecord(read, file);
    return file.toBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The record goes into the same lines each time: the second and third
    // generation read the same record exactly when they write the same bytes.
    Settings first, second, third;
    const QByteArray written = generation(generation(bytes, first), second);
    if (generation(written, third) != written)
        std::abort();
    return 0;
}

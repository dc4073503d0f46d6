// "Quantor.Config" as a hand or a damaged disk may leave it: read into the
// settings record, written back through the key table and read again. Bytes
// that are no GBK text settle after the first writing: from then on each
// reading gives the record the one before gave.
#include "engine/app/profilefile.h"
#include "engine/app/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quantor;

namespace {
QTemporaryDir* folder = nullptr;

bool same(const Settings& a, const Settings& b) {
    ProfileFile x, y;
    a.writeOptions(x);
    b.writeOptions(y);
    a.writeKey(x, QStringLiteral("System"), QStringLiteral("StayOnTop"));
    b.writeKey(y, QStringLiteral("System"), QStringLiteral("StayOnTop"));
    a.writeKey(x, QStringLiteral("Skin"), QStringLiteral("Style"));
    b.writeKey(y, QStringLiteral("Skin"), QStringLiteral("Style"));
    return x.lines() == y.lines();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saving syncs to disk: in memory when the system offers it, to stay fast.
    const QString shm = QStringLiteral("/dev/shm");
    folder = QFileInfo(shm).isWritable()
                 ? new QTemporaryDir(shm + QStringLiteral("/quantorconfig-XXXXXX"))
                 : new QTemporaryDir;
    return 0;
}

namespace {
// Reads the file, writes the record back into it, and answers what was read.
bool generation(const QString& path, Settings& read) {
    QString problem;
    read = Settings::load(path, &problem);
    ProfileFile file(path);
    read.writeOptions(file);
    read.writeKey(file, QStringLiteral("System"), QStringLiteral("StayOnTop"));
    read.writeKey(file, QStringLiteral("Skin"), QStringLiteral("Style"));
    return file.save();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = folder->filePath(QStringLiteral("Quantor.Config"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Settings first, second, third;
    if (!generation(path, first) || !generation(path, second) || !generation(path, third))
        return 0;
    if (!same(second, third))
        std::abort();
    return 0;
}

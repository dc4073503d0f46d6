// "Report.ini" as the user or a damaged disk may leave it: read with both
// sets of defaults, and written back as the page-setup dialog writes it. The
// file written must read back to what was written, and writing that again
// must change nothing.
#include "engine/app/profilefile.h"
#include "engine/output/report/reportini.h"

#include <cstddef>
#include <cstdint>

using namespace quantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileFile file;
    file.setBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    ReportIni::read(file);
    const ReportIni shown = ReportIni::readForDialog(file);
    shown.write(file);
    const QByteArray written = file.toBytes();

    ProfileFile again;
    again.setBytes(written);
    const ReportIni back = ReportIni::readForDialog(again);
    back.write(again);
    if (again.toBytes() != written)
        __builtin_trap();
    ProfileFile third;
    third.setBytes(written);
    if (!(ReportIni::readForDialog(third) == back))
        __builtin_trap();
    return 0;
}

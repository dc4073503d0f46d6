// "Report.ini" as the user or a damaged disk may leave it: read with both
// sets of defaults, applied to a small report and paginated. Absurd margins,
// sizes and heights must give a message or pages, never a crash or a
// pagination without end.
#include "engine/app/profilefile.h"
#include "engine/app/scriptedmessages.h"
#include "engine/document/document.h"
#include "engine/output/report/reportbuilder.h"
#include "engine/output/report/reportini.h"
#include "print/reportlayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

using namespace quantor;

namespace {

Document* document = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "reportlayout_fuzzer";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    document = new Document;
    document->setUpNew(QStringLiteral("工程.AZD"));
    document->detail.setRowCount(6);
    for (int r = 1; r < 6; ++r) {
        document->detail.setText(3, r, QStringLiteral("管道%1").arg(r));
        document->detail.setText(5, r, QStringLiteral("2*%1[外墙]").arg(r));
    }
    document->detail.setText(1, 1, QStringLiteral("*"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes "Report.ini" would hold: ReportIni::load() reads them the same way.
    ProfileFile file;
    file.setBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    ReportIni::readForDialog(file);
    ReportBuilder::Input in;
    in.ini = ReportIni::read(file);
    ScriptedMessages messages;
    if (!ReportBuilder::build(document->detail, document->print, in, messages))
        return 0;
    ReportLayout layout(document->print);
    if (!layout.paginate())
        return 0;
    QImage image(60, 85, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(60 / layout.paperSize().width(), 85 / layout.paperSize().height());
    layout.paintPage(painter, layout.pageCount() - 1);
    return 0;
}

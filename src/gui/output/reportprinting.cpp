/*
 * Sends a layout's pages to a printer chosen in the system dialog, or has writeReportPdf write
 * them to a file picked in a save dialog. exportPdf is choosePdfPath followed by writePdf, and
 * every failure other than a cancel is shown through the messages object.
 */
#include "gui/output/reportprinting.h"

#include "engine/app/messages.h"
#include "engine/output/report/reporttexts.h"
#include "gui/app/filedialogs.h"
#include "print/reportlayout.h"
#include "print/reportpdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace quantor::reportprinting {

bool print(const ReportLayout& layout, QWidget* parent, Messages& messages) {
    // This is checked before the page count, so an empty report still brings the no-printer
    // warning.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        messages.show({reporttexts::NoPrinter, reporttexts::NoPrinterCaption, Messages::Warning,
                       Messages::OkButton});
        return false;
    }
    if (layout.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reporttexts::DocumentName);
    printer.setFullPage(true);
    const QSizeF paper = layout.paperSize();
    // The orientation follows the paper's shape, while the size is set to A4 whatever the layout's
    // paper.
    const bool landscape = paper.width() > paper.height();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, layout.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog counts pages from 1 and the layout from 0. With 5 pages and a range of 3 to 9,
    // first = clamp(2, 0, 4) = 2 and last = clamp(8, 2, 4) = 4, so pages 3 to 5 are printed.
    int first = 0, last = layout.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    ReportLayout::scaleToReport(painter, printer.resolution(), printer.resolution());
    for (int i = first; i <= last; ++i) {
        // A new sheet is started only between pages, so no blank sheet comes first.
        if (i > first)
            printer.newPage();
        layout.paintPage(painter, i);
    }
    return painter.end();
}

QString choosePdfPath(QWidget* parent) {
    return filedialogs::saveFile(parent, QStringLiteral("输出PDF"), QString(), QStringLiteral("PDF 文件 (*.pdf)"),
                                 QString());
}

bool writePdf(const ReportLayout& layout, const QString& path, Messages& messages) {
    const QString failed = writeReportPdf(layout, path);
    if (!failed.isEmpty()) {
        messages.warning(failed);
        return false;
    }
    return true;
}

bool exportPdf(const ReportLayout& layout, QWidget* parent, Messages& messages) {
    const QString path = choosePdfPath(parent);
    // An empty path means the dialog was cancelled; it returns false with no message and writes
    // nothing.
    return !path.isEmpty() && writePdf(layout, path, messages);
}

} // namespace quantor::reportprinting

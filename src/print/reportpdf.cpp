/*
 * Renders every page of a paginated ReportLayout into a PDF held in a memory buffer, then hands
 * the bytes to replaceFileAtomically, so the target file is only touched once the whole document
 * exists. The page size comes from the layout's paper size in pixels at 96 to the inch, with zero
 * margins. The painter is scaled once to the writer's resolution before the pages are painted in
 * order. The function returns an empty string on success, or a message naming the file.
 */
#include "print/reportpdf.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/output/report/reporttexts.h"
#include "print/reportlayout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

namespace quantor {

QString writeReportPdf(const ReportLayout& layout, const QString& path) {
    // An empty layout writes nothing: it reports the layout's own error if there is one, else the
    // generic text.
    if (layout.pageCount() == 0)
        return layout.error().isEmpty() ? reporttexts::NothingToPrint : layout.error();
    // Built in memory and then put in place whole: a full disk never leaves
    // a PDF that looks complete but is cut short.
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setTitle(reporttexts::DocumentName);
        writer.setCreator(QStringLiteral("禾木安装算量软件"));
        const QSizeF paper = layout.paperSize();
        // 25.4 mm to the inch at 96 pixels to the inch: a 794 by 1123 pixel page gives about 210
        // by 297 mm.
        const QSizeF mm(paper.width() * 25.4 / 96.0, paper.height() * 25.4 / 96.0);
        // The layout places everything itself, margins included.
        const bool landscape = mm.width() > mm.height();
        // QPageSize gets the upright size, and the orientation turns it, so a wide paper prints as
        // landscape.
        const QSizeF portrait = landscape ? mm.transposed() : mm;
        writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setResolution(600);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("无法写入文件 %1").arg(path);
        ReportLayout::scaleToReport(painter, writer.resolution(), writer.resolution());
        for (int i = 0; i < layout.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            layout.paintPage(painter, i);
        }
        painter.end();
    }
    QString reason;
    if (!replaceFileAtomically(path, bytes, &reason))
        return QStringLiteral("无法写入文件 %1：%2").arg(path, reason);
    return QString();
}

} // namespace quantor

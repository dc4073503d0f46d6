#include "print/reportpdf.h"

#include "engine/output/report/reporttexts.h"
#include "print/reportlayout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace quantor {

QString writeReportPdf(const ReportLayout& layout, const QString& path) {
    if (layout.pageCount() == 0)
        return layout.error().isEmpty() ? reporttexts::NothingToPrint : layout.error();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(reporttexts::DocumentName);
        writer.setCreator(QStringLiteral("禾木安装算量软件"));
        const QSizeF paper = layout.paperSize();
        const QSizeF mm(paper.width() * 25.4 / 96.0, paper.height() * 25.4 / 96.0);
        // The layout places everything itself, margins included.
        const bool landscape = mm.width() > mm.height();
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
    if (!file.commit())
        return QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
    return QString();
}

} // namespace quantor

#pragma once

#include <QString>

namespace quantor {

class ReportLayout;

// Writes the pages of a paginated report as a PDF file; no printer is
// needed. The file is written through a temporary file renamed over the
// target, so a failure leaves an existing file as it was. Returns an empty
// string, or the message of what failed.
QString writeReportPdf(const ReportLayout& layout, const QString& path);

} // namespace quantor

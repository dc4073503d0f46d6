#pragma once

#include <QString>

class QWidget;

namespace quantor {

class Messages;
class ReportLayout;

// Printing a paginated report on paper through the system print dialog, and
// writing it as a PDF file chosen in a save dialog. Both answer through
// `messages`: with no printer installed, printing shows the program's
// no-printer message and stops (a PDF needs no printer); a PDF that cannot
// be written is reported.
namespace reportprinting {

// False when nothing was printed (no printer, the dialog cancelled).
bool print(const ReportLayout& layout, QWidget* parent, Messages& messages);
bool exportPdf(const ReportLayout& layout, QWidget* parent, Messages& messages);
// The save dialog of "输出PDF"; empty when cancelled.
QString choosePdfPath(QWidget* parent);
// Writes the PDF to `path`; false after the failure was shown.
bool writePdf(const ReportLayout& layout, const QString& path, Messages& messages);

} // namespace reportprinting

} // namespace quantor

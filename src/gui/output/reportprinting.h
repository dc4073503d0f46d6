#pragma once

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

} // namespace reportprinting

} // namespace quantor

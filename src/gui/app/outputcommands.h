#pragma once

#include <QString>

class QToolBar;

namespace quantor {

class DocumentWindow;
class MainWindow;
class Sheet;

// The output commands of the main window: Excel export and import, page
// setup, preview, printing and PDF, the reverse-lookup print, and the cell
// format and column settings with the 格式 toolbar. Each acts on the active
// document window (the page setup also without one) and does nothing
// without it. Failures are shown through the main window's message boxes;
// nothing in the document changes then.
namespace outputcommands {

void exportExcel(MainWindow& main);
void importExcel(MainWindow& main);
void pageSetup(MainWindow& main);
void printPreview(MainWindow& main);
void print(MainWindow& main);
void exportPdf(MainWindow& main);
void printReverseLookup(MainWindow& main);
// The preview (and from it printing and PDF) of a table with a caption row
// and a row-number column, built in `window`'s staging sheet under `caption`.
void previewTable(MainWindow& main, DocumentWindow& window, const Sheet& table,
                  const QString& caption);

void cellFormat(MainWindow& main);
void rowHeight(MainWindow& main);
void columnCaption(MainWindow& main);
void columnSetup(MainWindow& main);
void zoom(MainWindow& main);

// Fills the 格式 toolbar with its boxes and buttons, connected to the
// selection of the active sheet; the toolbar follows the current cell.
void buildFormatToolbar(MainWindow& main, QToolBar& bar);

} // namespace outputcommands

} // namespace quantor

#pragma once

#include "engine/editing/editortext.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace quantor {

class SheetGrid;

// The insert-text and wrap-selection routines on real editors. Inserting a
// text leaves it on the clipboard; wrapping leaves the clipboard empty.

// On a sheet's grid: into its open cell editor, else into the current cell
// (direct write), opening the editor afterwards where the rules say so.
void insertText(SheetGrid& grid, const QString& text, bool pair);
void wrapSelection(SheetGrid& grid, const QString& prefix, const QString& suffix);

// On a plain edit box.
void insertText(QLineEdit& edit, const QString& text, bool pair);
void insertText(QPlainTextEdit& edit, const QString& text, bool pair);
void wrapSelection(QLineEdit& edit, const QString& prefix, const QString& suffix);
void wrapSelection(QPlainTextEdit& edit, const QString& prefix, const QString& suffix);

} // namespace quantor

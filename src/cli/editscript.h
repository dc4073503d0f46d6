#pragma once

#include "engine/document/page.h"

#include <QDir>
#include <QString>
#include <QTextStream>

#include <vector>

namespace quantor {
class DocumentEditor;
}

namespace quantor::cli {

// One line of an edit script (`quantor-cli edit FILE --script ACTIONS`): a
// user action as the document window would carry it out.
struct EditAction {
    enum Kind { Set, Insert, Delete, Paste, CopyRows, Replace, Summary, Undo, Redo, Recalc };
    Kind kind = Set;
    int line = 0; // in the script, from 1
    Page page = Page::Detail;
    int col = 0, row = 0, count = 0;
    int mode = 0, sort = 0; // summary
    QString text;           // set: the text; paste: the file; replace: the find text
    QString replacement;
};

struct EditScript {
    std::vector<EditAction> actions;
    QString error; // "line N: why", when a line could not be read
};

// Reads a script: one action a line, words separated by single spaces, the
// last word taking the rest of the line; "\t", "\n" (a line break in a cell)
// and "\\" are escapes in texts. Blank lines and lines starting with "#" are
// skipped. Numbers are checked for their form here, against the document
// when the action runs.
EditScript parseEditScript(const QString& script);

// Carries the actions out one by one through `editor`, as the window would.
// An action that does not fit the document (a cell beyond the sheet or not
// the user's to type into, a file that cannot be read) ends the run with a
// message naming its line; the caller then writes nothing. What an action
// did beyond its cells (units spread to other rows) and the program's
// messages are printed to `err`, after the line's number. Paste files are
// found from `folder` (the script's). Returns an exit status.
int runEditScript(DocumentEditor& editor, const EditScript& script, const QDir& folder,
                  QTextStream& err);

} // namespace quantor::cli

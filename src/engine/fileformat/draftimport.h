#pragma once

#include "engine/sheet/twips.h"

#include <QByteArrayView>
#include <QString>

namespace quantor {

class Document;
class Messages;

struct DraftImportResult {
    bool ok = true;
    QString message; // what failed, for the general error report
};

// Imports a calculation draft (.JSG: one bare sheet stream) into a newly
// created document: the draft's rows from row 1 on become the detail rows,
// with the draft's columns mapped onto the detail columns, and the summary
// sheet and overview record are set up as for a new document. Nothing is
// evaluated: the caller runs the full recalculation afterwards. On failure
// the detail and summary sheets are not touched.
class DraftImport {
public:
    // The path the imported document takes: the documents folder
    // (ProgramFolder::documents(): the program folder, or the user's home
    // folder when installed), the draft's file name without its last four
    // characters, ".AZD".
    static QString documentPath(const QString& draftPath);

    static DraftImportResult import(Document& doc, const QString& draftPath,
                                    Messages* messages = nullptr, int ppi = DefaultPpi);
    // The same from the draft's bytes; `draftPath` only names the document.
    static DraftImportResult importBytes(Document& doc, QByteArrayView bytes,
                                         const QString& draftPath,
                                         Messages* messages = nullptr, int ppi = DefaultPpi);
};

} // namespace quantor

/*
 * Reads and writes documents for the command line, choosing the format by the file's extension:
 * rows files into and out of the detail sheet, .AZD documents through DocumentFile, .JSG drafts
 * through DraftImport and for reading only. Every problem becomes a line on err that starts with
 * quantor-cli, and a false result tells the caller to exit with failure. ErrorStreamMessages
 * stands in for the message boxes while loading.
 */
#include "cli/documentfiles.h"

#include "engine/app/messages.h"
#include "engine/document/document.h"
#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/draftimport.h"
#include "engine/fileformat/rowsfile.h"
#include "engine/fileformat/wholefile.h"

#include <QFile>

namespace quantor::cli {

namespace {

// The reader's messages, one line each on stderr; a question is answered
// as if its box had been closed.
class ErrorStreamMessages : public Messages {
public:
    ErrorStreamMessages(QTextStream& err, const QString& path) : m_err(err), m_path(path) {}
    Answer show(const Box& box) override {
        m_err << "quantor-cli: " << m_path << ": " << box.text << "\n";
        m_told.append(box.text);
        // OkButton gives Ok, YesNo gives No, any other set gives Cancel; nothing is ever
        // confirmed.
        return box.buttons == OkButton ? Ok : box.buttons == YesNo ? No : Cancel;
    }
    // Lets loadDocument tell whether the reader already printed a message, so it is not printed
    // twice.
    bool told(const QString& text) const { return m_told.contains(text); }

private:
    QTextStream& m_err;
    QString m_path;
    QStringList m_told;
};

} // namespace

// Suffixes match without regard to case, so "a.AZD" and "a.azd" are both Azd; any other ending is
// Unknown.
FileKind fileKindOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".azd"), Qt::CaseInsensitive))
        return FileKind::Azd;
    if (path.endsWith(QStringLiteral(".jsg"), Qt::CaseInsensitive))
        return FileKind::Jsg;
    if (path.endsWith(QStringLiteral(".tsv"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return FileKind::Rows;
    return FileKind::Unknown;
}

// recalculate is cleared first and set to true only for a draft that loaded; it may be null.
bool loadDocument(const QString& path, Document& doc, QTextStream& err, bool* recalculate) {
    if (recalculate)
        *recalculate = false;
    switch (fileKindOf(path)) {
    case FileKind::Rows: {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            err << "quantor-cli: cannot read " << path << ": " << f.errorString() << "\n";
            return false;
        }
        QByteArray bytes;
        if (!readWholeFile(f, bytes)) {
            err << "quantor-cli: cannot read " << path << ": " << f.errorString() << "\n";
            return false;
        }
        // The document is set up new under the rows file's path before the rows are read into its
        // detail sheet.
        doc.setUpNew(path);
        rowsfile::read(bytes, doc.detail);
        return true;
    }
    case FileKind::Azd: {
        ErrorStreamMessages messages(err, path);
        const LoadResult r = DocumentFile::load(doc, path, &messages);
        // An open error is printed as it stands; any other code but Loaded is turned into the
        // command-line message.
        if (!r.openError.isEmpty()) {
            err << "quantor-cli: " << r.openError << "\n";
            return false;
        }
        if (r.code != LoadCode::Loaded) {
            err << "quantor-cli: " << path << ": "
                << loadFailureMessage(r.code, LoadCaller::CommandLine) << "\n";
            return false;
        }
        return true;
    }
    case FileKind::Jsg: {
        ErrorStreamMessages messages(err, path);
        const DraftImportResult r = DraftImport::import(doc, path, &messages);
        if (!r.ok) {
            // Prints the result message only if no box already showed the same text.
            if (!messages.told(r.message))
                err << "quantor-cli: " << path << ": " << r.message << "\n";
            return false;
        }
        if (recalculate)
            *recalculate = true;
        return true;
    }
    case FileKind::Unknown: break;
    }
    err << "quantor-cli: " << path << ": unknown kind of file (use .AZD, .JSG, .tsv or .txt)\n";
    return false;
}

bool saveDocument(const QString& path, Document& doc, QTextStream& err) {
    switch (fileKindOf(path)) {
    case FileKind::Rows: {
        QString reason;
        // The new bytes replace the file atomically, so a failed write leaves the old file in
        // place.
        if (!replaceFileAtomically(path, rowsfile::write(doc.detail), &reason)) {
            err << "quantor-cli: cannot write " << path << ": " << reason << "\n";
            return false;
        }
        return true;
    }
    // Drafts are read, never written.
    case FileKind::Jsg:
        err << "quantor-cli: " << path << ": calculation drafts are read only\n";
        return false;
    case FileKind::Azd: {
        SaveOptions options;
        options.viaShadow = false; // no window keeps one
        const SaveResult r = DocumentFile::save(doc, path, options);
        if (!r.ok()) {
            err << "quantor-cli: " << path << ": " << r.message;
            // The reason is added only for a Failed save that gave one.
            if (r.status == SaveResult::Failed && !r.reason.isEmpty())
                err << " (" << r.reason << ")";
            err << "\n";
            return false;
        }
        return true;
    }
    case FileKind::Unknown: break;
    }
    // The hint names no .JSG, since drafts cannot be written.
    err << "quantor-cli: " << path << ": unknown kind of file (use .AZD, .tsv or .txt)\n";
    return false;
}

} // namespace quantor::cli

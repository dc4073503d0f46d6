#pragma once

#include "engine/app/backupgenerations.h"
#include "engine/sheet/twips.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quantor {

class Document;
class Messages;

// Results of loading a document file; the numbers are those the program has
// always used.
enum class LoadCode : int {
    Loaded = 0,
    BadIdentification = -1, // does not start with "KelvoXFileAZ"
    NewerVersion = 1,       // written by a newer version than 1.83
    ReadFailed = 2,         // damaged or cut short
};

struct LoadResult {
    LoadCode code = LoadCode::Loaded;
    // Set when the file could not be opened at all; no code applies then and
    // the failure goes to the general error report.
    QString openError;
    bool ok() const { return openError.isEmpty() && code == LoadCode::Loaded; }
};

// Who asked for a load: the two callers word the failure of result 2
// differently.
enum class LoadCaller { OpenCommand, CommandLine };
// The message for a failed load ("提示" box); empty for Loaded.
QString loadFailureMessage(LoadCode code, LoadCaller caller);

struct SaveResult {
    enum Status {
        Saved,
        Failed,     // report `message`; the document file is as it was
        NotCreated, // the shadow file could not be created: general error report
    };
    Status status = Saved;
    QString message; // for the user
    QString reason;  // the system's reason, for logs
    bool ok() const { return status == Saved; }
};

struct SaveOptions {
    // The CreateBak setting: run the backup rotation after a successful save.
    bool rotateBackups = false;
    // With the rotation, the dated generations kept and pruned to these.
    BackupLimits backupLimits{};
    int ppi = DefaultPpi;
    // Through the shadow file, which a document window keeps beside the
    // document. Without it (a command-line save) the container goes straight
    // to the document, as atomically.
    bool viaShadow = true;
};

// The document container (.AZD): the identification "KelvoXFileAZ V1.83",
// then the sections A1 (detail sheet stream), A2 (summary sheet stream), A3
// (number-format pattern), A4 (project overview record) and A5 (project
// notes), each a 2-byte tag, an i32 length and the bytes; texts in GBK.
//
// Saving writes the container to the shadow file (path + "~"), which stays
// beside the document, and then replaces the document atomically, so a
// failure at any point leaves the old document intact. Loading fills the
// document's detail and summary sheets, pattern, overview record and notes;
// on a failure what was read so far stays, and the caller closes the window.
// Nothing here shows anything: failures come back as values.
class DocumentFile {
public:
    static inline const QByteArray Magic = QByteArrayLiteral("KelvoXFileAZ V1.83");
    static inline const QByteArray Identification = QByteArrayLiteral("KelvoXFileAZ");

    static QString shadowPath(const QString& path) { return path + u'~'; }

    // The container bytes of `doc`.
    static QByteArray toBytes(const Document& doc, int ppi = DefaultPpi);
    // Writes `doc` to `path`. The caller closes an open cell editor first.
    static SaveResult save(const Document& doc, const QString& path,
                           const SaveOptions& options = {});

    // Loads `path` into `doc`. Reader messages are shown through `messages` when given.
    static LoadResult load(Document& doc, const QString& path, Messages* messages = nullptr,
                           int ppi = DefaultPpi);
    static LoadCode loadBytes(Document& doc, QByteArrayView bytes,
                              Messages* messages = nullptr, int ppi = DefaultPpi);
};

} // namespace quantor

#pragma once

#include <QString>

namespace quantor {

struct LockHolder;

// Every text that reading and writing document files shows to the user, in
// one place. The callers decide how to show them (message box with caption
// "提示", or a line on stderr).
namespace filemessages {

// Sheet stream reader.
QString readRecordFailed();          // "读取记录失败. 文件无效"
QString invalidRecord(quint16 id);   // "0x%x 记录无效"
QString noWorksheet();               // a stream without a worksheet substream

// Document container, by load result and caller.
QString badIdentification();         // result -1
QString newerVersion();              // result 1
QString openFailedFromCommand();     // result 2, Open command and recent-file entry
QString openFailedFromCommandLine(); // result 2, document named on the command line
QString saveFailed();                // any failure after the shadow file was created

// Failures that go to the general error report with the system's reason.
QString cannotCreate(const QString& path, const QString& reason);
QString cannotOpen(const QString& path, const QString& reason);

// The lock against editing one document in two running programs.
QString openReadOnlyQuestion(const QString& path, const LockHolder& holder);
QString readOnlyNotSaved(const QString& path);
QString targetLocked(const QString& path, const LockHolder& holder);

} // namespace filemessages
} // namespace quantor

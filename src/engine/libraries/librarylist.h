#pragma once

#include <QString>
#include <QStringList>

namespace quantor {

// The quota library folder "定额库" beside the other libraries and its list file
// "DEKList.ini": one line per library file (the name without its last four
// characters), GBK, CR LF, in the order the file system lists the folder.
namespace librarylist {

inline constexpr const char16_t* FolderName = u"定额库";
inline constexpr const char16_t* ListFileName = u"DEKList.ini";
inline constexpr const char16_t* Mask = u"*.XML";

// Lists the files matching `mask` (case-insensitive) in `folder` and writes
// the list file of every folder below it that holds any, each listing only
// its own files; folders without matches keep their old list file. Returns
// the number of files found. Symbolic links to folders are not followed, so
// a loop cannot hang the start-up. A list file that cannot be written keeps
// its old content and its message goes to `errors` (when given).
int scan(const QString& folder, const QString& mask = QString::fromUtf16(Mask),
         QStringList* errors = nullptr);

// The lines of a list file, in file order; empty when it is missing.
QStringList read(const QString& listFile);

// The file of the library named by a selector entry: folder/name.XML, or
// the same name with its extension in other letter case when only that
// exists (the scan matched it without regard to case). A name holding a
// path separator gives an empty path (nothing is loaded).
QString libraryPath(const QString& folder, const QString& name);

} // namespace librarylist
} // namespace quantor

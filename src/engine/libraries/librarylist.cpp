/*
 * Builds and reads the list files of the quota library folders and maps a listed name back to its
 * file. scan walks the folder tree depth-first. It collects a folder's matches, recurses into its
 * subfolders, and then writes that folder's list file. read turns a list file back into names.
 * libraryPath resolves one such name to a file in the same folder.
 */
#include "engine/libraries/librarylist.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/librarytexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quantor::librarylist {

int scan(const QString& folder, const QString& mask, QStringList* errors) {
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // Hidden and system entries are included, so such files count and such folders are searched.
    const QDir::Filters all = QDir::Hidden | QDir::System;
    QStringList names;
    for (const QString& file : dir.entryList({mask}, QDir::Files | all, QDir::Unsorted))
        names.append(file.chopped(std::min<qsizetype>(4, file.size())));
    int count = int(names.size());
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | all, QDir::Unsorted))
        count += scan(dir.filePath(sub), mask, errors);
    if (!names.isEmpty()) {
        const QString path = dir.filePath(QString::fromUtf16(ListFileName));
        QString reason;
        // The list is GBK text with CR LF after every line, the last one included, and it replaces
        // the old file atomically.
        if (!replaceFileAtomically(path, toGbk(names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &reason)
            && errors)
            errors->append(librarytexts::cannotSave(path, reason));
    }
    return count;
}

QStringList read(const QString& listFile) {
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = fromGbk(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    return lines;
}

QString libraryPath(const QString& folder, const QString& name) {
    // The list names files of this folder only; an edited list must not
    // reach elsewhere.
    if (name.contains(u'/') || name.contains(u'\\') || name == u".." || name.isEmpty())
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name + QStringLiteral(".XML"));
    if (QFileInfo::exists(exact))
        return exact;
    // The size and prefix checks accept only `name` plus a four-character extension, so a * or ?
    // in the name cannot select another file.
    for (const QString& file : dir.entryList({name + QStringLiteral(".XML")}, QDir::Files | QDir::Hidden | QDir::System))
        if (file.size() == name.size() + 4 && file.startsWith(name))
            return dir.filePath(file);
    // When neither exists, the exact path is still returned.
    return exact;
}

} // namespace quantor::librarylist

/*
 * Writes, checks and removes the per-user files that tie the document type to this program: a
 * desktop entry built from the packaging copy in the resources with this program's Exec line, the
 * MIME package, a 128-pixel icon, and the default in mimeapps.list. isCurrent looks only at the
 * entry's Exec line and whether the MIME file exists. renew writes everything when that check
 * fails, and withdraw deletes the three own files. The desktop's cache tools run detached
 * afterwards when found.
 */
#include "gui/settings/fileassociation.h"

#include "engine/app/programfolder.h"
#include "engine/fileformat/atomicfile.h"
#include "gui/settings/programicon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quantor {

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return replaceFileAtomically(path, bytes);
}

// One argument of a desktop entry's Exec key: quoted, with the characters
// ", `, $ and the backslash escaped by a backslash and % doubled. Then, as
// in every string value of the file, each backslash is doubled again and
// line breaks and tabs are written as escapes (readers undo that first,
// then the quoting).
QString execArgument(const QString& text) {
    // For example, a"b%c becomes "a\"b%%c" after the first pass and "a\\"b%%c" after the second.
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    QString out;
    for (QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c; break;
        }
    }
    return out;
}

QByteArray packagingFile(const char16_t* name) {
    QFile f(QStringLiteral(":/packaging/") + QString::fromUtf16(name));
    // The bytes are read from the program's resources; a missing resource gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The installed desktop entry with the command of this program and folder.
QString desktopEntry(const QString& executable, const QString& programFolder) {
    QStringList lines = QString::fromUtf8(packagingFile(FileAssociation::DesktopFile)).split(u'\n');
    for (QString& line : lines)
        if (line.startsWith(QStringLiteral("Exec=")))
            line = QStringLiteral("Exec=") + FileAssociation::execLine(executable, programFolder);
    return lines.join(u'\n');
}

// mimeapps.list with our type's default set, every other line kept.
QString withDefault(const QString& existing) {
    const QString key = QString::fromUtf16(FileAssociation::MimeType);
    const QString line = key + u'=' + QString::fromUtf16(FileAssociation::DesktopFile) + u';';
    QStringList lines = existing.split(u'\n');
    // Trailing blank lines are dropped, so the file ends with exactly one newline however often it
    // is rewritten.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    const QString heading = QStringLiteral("[Default Applications]");
    qsizetype section = -1;
    // If the file repeats the heading, the last one is used.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == heading)
            section = i;
    if (section < 0) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(heading);
        lines.append(line);
        // From an empty file this gives the heading and the line, each followed by a newline.
        return lines.join(u'\n') + u'\n';
    }
    qsizetype end = section + 1;
    // The section runs to the next line starting with [ or to the end of the file.
    while (end < lines.size() && !lines[end].trimmed().startsWith(u'['))
        ++end;
    for (qsizetype i = section + 1; i < end; ++i)
        if (lines[i].section(u'=', 0, 0).trimmed() == key) {
            lines[i] = line;
            return lines.join(u'\n') + u'\n';
        }
    // When no line has the key, the default goes directly under the heading.
    lines.insert(section + 1, line);
    return lines.join(u'\n') + u'\n';
}

void refresh(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    // A tool that is not installed is skipped, and a found one is not waited for.
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

} // namespace

FileAssociation::FileAssociation(const QString& dataHome, const QString& configHome)
    : m_data(dataHome), m_config(configHome) {}

FileAssociation FileAssociation::forUser() { return FileAssociation(userDataHome(), userConfigHome()); }

QString FileAssociation::execLine(const QString& executable, const QString& programFolder) {
    QString line = execArgument(executable);
    if (!programFolder.isEmpty())
        line += u' ' + QString::fromUtf16(ProgramFolder::Option) + u' ' + execArgument(programFolder);
    // %f lets the launcher pass one file path to the program.
    return line + QStringLiteral(" %f");
}

QString FileAssociation::desktopPath() const {
    return m_data + QStringLiteral("/applications/") + QString::fromUtf16(DesktopFile);
}
QString FileAssociation::mimePath() const {
    return m_data + QStringLiteral("/mime/packages/") + QString::fromUtf16(MimeFile);
}
QString FileAssociation::iconPath() const {
    return m_data + QStringLiteral("/icons/hicolor/128x128/apps/") + QString::fromUtf16(IconName) +
           QStringLiteral(".png");
}
QString FileAssociation::mimeAppsPath() const { return m_config + QStringLiteral("/mimeapps.list"); }

bool FileAssociation::isCurrent(const QString& executable, const QString& programFolder) const {
    QFile f(desktopPath());
    // The entry must be readable and the MIME file must exist; the icon and mimeapps.list are not
    // checked.
    if (!f.open(QIODevice::ReadOnly) || !QFileInfo::exists(mimePath()))
        return false;
    const QString expected = QStringLiteral("Exec=") + execLine(executable, programFolder);
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.trimmed() == expected)
            return true;
    return false;
}

bool FileAssociation::renew(const QString& executable, const QString& programFolder, bool refreshCaches) {
    // An empty executable writes nothing and counts as success.
    if (executable.isEmpty() || isCurrent(executable, programFolder))
        return true;
    bool ok = writeFile(desktopPath(), desktopEntry(executable, programFolder).toUtf8());
    // Each write comes before && ok, so one failure does not skip the writes after it.
    ok = writeFile(mimePath(), packagingFile(MimeFile)) && ok;
    {
        QByteArray png;
        QBuffer buffer(&png);
        // The icon is rendered to PNG in memory, then replaced atomically like the other files.
        ok = QDir().mkpath(QFileInfo(iconPath()).absolutePath()) &&
             buffer.open(QIODevice::WriteOnly) && programIconImage(128).save(&buffer, "PNG") &&
             replaceFileAtomically(iconPath(), png) && ok;
    }
    QString existing;
    // A missing or unreadable mimeapps.list is treated as empty.
    if (QFile f(mimeAppsPath()); f.open(QIODevice::ReadOnly))
        existing = QString::fromUtf8(f.readAll());
    ok = writeFile(mimeAppsPath(), withDefault(existing).toUtf8()) && ok;
    if (refreshCaches)
        refreshUserCaches();
    return ok;
}

bool FileAssociation::withdraw(bool refreshCaches) {
    bool any = false;
    bool ok = true;
    // mimeapps.list is left alone. Only files that exist count, so a second call finds none and
    // refreshes nothing.
    for (const QString& path : {desktopPath(), mimePath(), iconPath()}) {
        if (!QFileInfo::exists(path))
            continue;
        any = true;
        ok = QFile::remove(path) && ok;
    }
    if (any && refreshCaches)
        refreshUserCaches();
    return ok;
}

void FileAssociation::refreshUserCaches() const {
    refresh(QStringLiteral("update-mime-database"), m_data + QStringLiteral("/mime"));
    refresh(QStringLiteral("update-desktop-database"), m_data + QStringLiteral("/applications"));
}

} // namespace quantor

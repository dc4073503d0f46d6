/*
 * Works out the folders the process keeps its config, data, document and shipped files in, and
 * holds the chosen set in one function-local static. resolve() tries the command-line option, then
 * the environment variable, then an install prefix found from the executable's folder, and falls
 * back to that folder itself. set() replaces the held set, and the file helpers join a name onto
 * it. prepare() makes the per-user folders and copies each missing sample with copyWhole().
 */
#include "engine/app/programfolder.h"

#include "engine/libraries/commonitems.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/materiallibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quantor {

namespace {

// Built on first use from the working directory at that moment; set() assigns over it, so later
// callers see the new folders.
ProgramFolders& current() {
    static ProgramFolders folders = ProgramFolder::single(QDir::currentPath());
    return folders;
}

// With the variable unset, empty or relative such as "data", the result is the home folder plus
// the fallback, e.g. "<home>/.local/share".
QString xdgHome(const char* variable, const QString& fallback) {
    const QString v = qEnvironmentVariable(variable);
    // The base directory specification: a relative path is to be ignored.
    return !v.isEmpty() && QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : QDir::homePath() + fallback;
}

QString problem(const QString& text, const QString& path) {
    return text.arg(QDir::toNativeSeparators(path));
}

// Copies the file or folder `from` to `to` whole or not at all: into a
// name beside `to` first, renamed when everything is there.
QString copyWhole(const QString& from, const QString& to) {
    // A .part left by an earlier failed run is removed first, so the copy starts from nothing.
    const QString part = to + QStringLiteral(".part");
    if (QFileInfo(part).isDir())
        QDir(part).removeRecursively();
    else
        QFile::remove(part);
    bool ok = true;
    if (QFileInfo(from).isDir()) {
        ok = QDir().mkpath(part);
        // Hidden entries are copied too; the loop stops at the first directory or file that fails.
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (ok && it.hasNext()) {
            const QString source = it.next();
            // Keeps the tree's shape: from "S" and source "S/a/b.txt" the target is
            // "<to>.part/a/b.txt".
            const QString target = part + u'/' + QDir(from).relativeFilePath(source);
            ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        }
    } else {
        ok = QFile::copy(from, part);
    }
    // Only a complete copy is renamed into place; otherwise the partial copy is removed, so `to`
    // stays absent and the next start tries again.
    if (ok && QFile::rename(part, to))
        return {};
    if (QFileInfo(part).isDir())
        QDir(part).removeRecursively();
    else
        QFile::remove(part);
    return problem(QStringLiteral("无法把示例“%1”复制到用户文件夹。"), to);
}

} // namespace

QString userConfigHome() { return xdgHome("XDG_CONFIG_HOME", QStringLiteral("/.config")); }
QString userDataHome() { return xdgHome("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

ProgramFolders ProgramFolder::resolve(QStringList& arguments, const QString& executableFolder) {
    QString folder;
    const QString option = QString::fromUtf16(Option);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Both "--program-folder DIR" and "--program-folder=DIR" are taken, only the first
        // occurrence; the option as the last argument, with no value, stays in `arguments` and is
        // not used.
        if (a == option && i + 1 < arguments.size()) {
            folder = arguments[i + 1];
            arguments.remove(i, 2);
            break;
        }
        if (a.startsWith(option + u'=')) {
            folder = a.mid(option.size() + 1);
            arguments.remove(i);
            break;
        }
    }
    // An empty value, as in "--program-folder=", falls through to the environment variable.
    if (folder.isEmpty())
        folder = qEnvironmentVariable(EnvironmentVariable);
    if (!folder.isEmpty())
        return single(folder);
    const QString shared = installedData(executableFolder);
    return shared.isEmpty() ? single(executableFolder) : perUserFolders(shared);
}

QString ProgramFolder::installedData(const QString& executableFolder) {
    // Where the install rules put the executables and the shared data, each
    // relative to the prefix.
    const QString bin = QDir::cleanPath(QStringLiteral(QUANTOR_INSTALL_BINDIR));
    const QString share = QStringLiteral(QUANTOR_INSTALL_DATADIR);
    const QString exe = QDir::cleanPath(QDir(executableFolder).absolutePath());
    // For example, with the bin folder "bin", an executable in "/opt/q/bin" gives the prefix
    // "/opt/q", and the shared data folder under it must exist.
    if (!exe.endsWith(u'/' + bin))
        return {};
    const QString prefix = exe.chopped(bin.size() + 1);
    const QString shared = QDir::cleanPath(prefix + u'/' + share + u'/' + QString::fromUtf16(Name));
    return QFileInfo(shared).isDir() ? shared : QString();
}

ProgramFolders ProgramFolder::single(const QString& folder) {
    // A relative folder is made absolute against the working directory at this call.
    const QString path = QDir(folder).absolutePath();
    return {.config = path, .data = path, .documents = path, .shipped = path, .perUser = false};
}

ProgramFolders ProgramFolder::perUserFolders(const QString& shipped) {
    const QString name = QString::fromUtf16(Name);
    return {.config = userConfigHome() + u'/' + name,
            .data = userDataHome() + u'/' + name,
            .documents = QDir::homePath(),
            .shipped = QDir(shipped).absolutePath(),
            .perUser = true};
}

// The qualified name calls the held static above, not this member, which would call itself.
const ProgramFolders& ProgramFolder::current() { return quantor::current(); }

void ProgramFolder::set(const ProgramFolders& folders) { quantor::current() = folders; }

// QDir::filePath returns an absolute `name` unchanged.
QString ProgramFolder::configFile(const QString& name) { return QDir(current().config).filePath(name); }
QString ProgramFolder::dataFile(const QString& name) { return QDir(current().data).filePath(name); }
QString ProgramFolder::shippedFile(const QString& name) { return QDir(current().shipped).filePath(name); }
const QString& ProgramFolder::documents() { return current().documents; }

QString ProgramFolder::prepare(const ProgramFolders& folders) {
    if (!folders.perUser)
        return {};
    QStringList problems;
    for (const QString& folder : {folders.config, folders.data})
        if (!QDir().mkpath(folder))
            problems << problem(QStringLiteral("无法建立文件夹“%1”。"), folder);
    // If either folder cannot be made, no sample is copied.
    if (problems.isEmpty()) {
        for (const char16_t* name : {librarylist::FolderName, materiallibrary::FileName, commonitems::FileName}) {
            const QString from = QDir(folders.shipped).filePath(QString::fromUtf16(name));
            // exists() is false for a link whose target is gone, so the isSymLink test keeps such
            // a link from being copied over.
            const QString to = QDir(folders.data).filePath(QString::fromUtf16(name));
            // A sample the user has any of, even an emptied folder, stays the user's.
            if (!QFileInfo::exists(from) || QFileInfo::exists(to) || QFileInfo(to).isSymLink())
                continue;
            // A failed sample is reported and the other samples are still tried.
            if (const QString failed = copyWhole(from, to); !failed.isEmpty())
                problems << failed;
        }
    }
    // One line per failure; empty when everything worked.
    return problems.join(u'\n');
}

} // namespace quantor

#include "engine/app/programfolder.h"

#include <QDir>

namespace quantor {

namespace {
QString& current() {
    static QString folder = QDir::currentPath();
    return folder;
}
} // namespace

QString ProgramFolder::resolve(QStringList& arguments, const QString& executableFolder) {
    QString folder;
    const QString option = QString::fromUtf16(Option);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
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
    if (folder.isEmpty())
        folder = qEnvironmentVariable(EnvironmentVariable);
    if (folder.isEmpty())
        folder = executableFolder;
    return QDir(folder).absolutePath();
}

const QString& ProgramFolder::path() { return current(); }

void ProgramFolder::set(const QString& folder) { current() = QDir(folder).absolutePath(); }

QString ProgramFolder::file(const QString& name) { return QDir(current()).filePath(name); }

} // namespace quantor

#pragma once

#include <QString>
#include <QStringList>

namespace quantor {

// "The program folder" holds the settings, the recent-file list, the quota
// libraries and the backups. It is the folder of the executable unless the
// command-line option --program-folder DIR or the environment variable
// QUANTOR_PROGRAM_FOLDER names another (the option wins). Tests and users
// whose install folder is read-only point it elsewhere.
class ProgramFolder {
public:
    static constexpr const char* EnvironmentVariable = "QUANTOR_PROGRAM_FOLDER";
    static constexpr const char16_t* Option = u"--program-folder";

    // Takes the option (and its value) out of `arguments` if present.
    static QString resolve(QStringList& arguments, const QString& executableFolder);

    static const QString& path();
    static void set(const QString& folder);
    // `name` inside the program folder.
    static QString file(const QString& name);
};

} // namespace quantor

#pragma once

#include <QString>
#include <QStringList>

namespace quantor {

// Where the program keeps each kind of its files. Run from a folder of its
// own (the build folder, an unpacked archive), every kind is in that one
// folder, "the program folder". Installed (the executable in an install
// prefix's bin, the shared data in the prefix's share/quantor), each user's
// files are in that user's XDG folders and the shared data is read only.
struct ProgramFolders {
    QString config;     // Quantor.Config, Info.SYS, MenuBar.SYS, Report.ini
    QString data;       // 定额库, 主材库.ZCK, Source.Sys, 备份工程
    QString documents;  // where the file dialogs start and converted drafts go
    QString shipped;    // what comes with the program: the samples, Help.chm
    bool perUser = false; // installed: `data` is the user's copy of the samples in `shipped`

    bool operator==(const ProgramFolders&) const = default;
};

// The one rule of where the program's files are, and the folders of this
// process. The command-line option --program-folder DIR or the environment
// variable QUANTOR_PROGRAM_FOLDER names one folder for everything (the
// option wins); tests and users who want their files elsewhere use them.
class ProgramFolder {
public:
    static constexpr const char* EnvironmentVariable = "QUANTOR_PROGRAM_FOLDER";
    static constexpr const char16_t* Option = u"--program-folder";
    static constexpr const char16_t* Name = u"quantor";

    // The folders of an executable in `executableFolder`. Takes the option
    // (and its value) out of `arguments` if present.
    static ProgramFolders resolve(QStringList& arguments, const QString& executableFolder);
    // The shared data of an installed program ("<prefix>/share/quantor" for
    // an executable in "<prefix>/bin"), or empty when `executableFolder` is
    // not the bin folder of a prefix that holds that data.
    static QString installedData(const QString& executableFolder);
    // Every kind in `folder`.
    static ProgramFolders single(const QString& folder);
    // The current user's XDG folders, with the shared data in `shipped`.
    static ProgramFolders perUserFolders(const QString& shipped);

    static const ProgramFolders& current();
    static void set(const ProgramFolders& folders);
    static void set(const QString& folder) { set(single(folder)); }

    // `name` in the folder of its kind.
    static QString configFile(const QString& name);
    static QString dataFile(const QString& name);
    static QString shippedFile(const QString& name);
    static const QString& documents();

    // For the desktop program at start: an installed program's folders are
    // made, and each sample (the quota library folder, the main materials,
    // the common items) the user has none of is copied from the shared data;
    // nothing of the user's is replaced. A folder of its own is left as it
    // is. Returns what failed, empty when nothing did.
    static QString prepare(const ProgramFolders& folders);
};

// $XDG_CONFIG_HOME and $XDG_DATA_HOME, or their defaults under the home folder.
QString userConfigHome();
QString userDataHome();

} // namespace quantor

#pragma once

#include <QString>

namespace quantor {

// The per-user association of *.AZD documents with a program run from a
// folder of its own, the freedesktop way: the desktop entry and the
// shared-mime-info type "application/x-quantor-azd" that the package
// installs (packaging/, built into the program), the entry's command
// pointing at this program and folder, the icon, and the default
// application in mimeapps.list. An installed program has the system's
// association and withdraws a per-user one, which would hide it (the user's
// folders come first): whichever program started last opens documents.
// Nothing outside the user's own data and config folders is touched.
// Failures are silent: the program works the same without the association.
class FileAssociation {
public:
    static constexpr const char16_t* MimeType = u"application/x-quantor-azd";
    static constexpr const char16_t* DesktopFile = u"quantor.desktop";
    static constexpr const char16_t* MimeFile = u"quantor-azd.xml";
    static constexpr const char16_t* IconName = u"quantor";

    // $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their fallbacks under $HOME.
    FileAssociation(const QString& dataHome, const QString& configHome);
    static FileAssociation forUser();

    // The desktop entry's Exec line for the program at `executable` with the
    // program folder `programFolder` (--program-folder; none when empty),
    // each quoted as the desktop entry specification has it.
    static QString execLine(const QString& executable, const QString& programFolder);
    // True when the desktop entry has that Exec line already.
    bool isCurrent(const QString& executable, const QString& programFolder) const;
    // Writes every file unless isCurrent(); true when all were written.
    // The caches of the desktop are refreshed when their tools are installed.
    bool renew(const QString& executable, const QString& programFolder, bool refreshCaches = true);
    // Removes the per-user entry, type and icon if there are any (the
    // default in mimeapps.list names the same entry, the system's, and
    // stays); true when nothing is left.
    bool withdraw(bool refreshCaches = true);

    QString desktopPath() const;
    QString mimePath() const;
    QString iconPath() const;
    QString mimeAppsPath() const;

private:
    void refreshUserCaches() const;

    QString m_data;
    QString m_config;
};

} // namespace quantor

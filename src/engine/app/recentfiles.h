#pragma once

#include <QString>
#include <QStringList>

namespace quantor {

// The recent-file list of the 文件 menu (kept in "Info.SYS") and the
// open-window list of the 窗口 menu (not kept). Paths are compared without
// regard to letter case where the lists look for an existing entry.
class RecentFiles {
public:
    static constexpr int MaxEntries = 10;

    const QStringList& recent() const { return m_recent; }
    const QStringList& openWindows() const { return m_open; }
    // The open-window entry last added or renamed, shown marked.
    int markedWindow() const { return m_marked; }

    // A document was opened or saved: its entry goes to the top of the recent
    // list (the list keeps ten), and it joins the open-window list.
    void add(const QString& path);
    // Save As: the open-window entry follows; the new path is appended to the
    // recent list as it is.
    void rename(const QString& oldPath, const QString& newPath);
    void removeOpenWindow(const QString& path);

    // "Info.SYS": GBK lines ended by CR LF. A missing file leaves the list.
    bool load(const QString& file);
    bool save(const QString& file) const;

private:
    QStringList m_recent;
    QStringList m_open;
    int m_marked = -1;
};

inline const QString RecentFilesName = QStringLiteral("Info.SYS");

} // namespace quantor

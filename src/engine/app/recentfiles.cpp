/*
 * Keeps the recent list, capped in add(), and the open-window list with the index of its marked
 * entry, and reads and writes the recent list as GBK text lines.
 */
#include "engine/app/recentfiles.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/gbk.h"

#include <QFile>

namespace quantor {

namespace {
qsizetype indexOfIgnoringCase(const QStringList& list, const QString& path) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

void RecentFiles::add(const QString& path) {
    const qsizetype at = indexOfIgnoringCase(m_recent, path);
    // An entry already there moves to the top, so the list does not grow; a new one is prepended
    // and the last dropped when that makes more than MaxEntries.
    if (at >= 0) {
        m_recent.move(at, 0);
    } else {
        m_recent.prepend(path);
        if (m_recent.size() > MaxEntries)
            m_recent.removeLast();
    }
    // The mark moves only when the path joins the list.
    if (indexOfIgnoringCase(m_open, path) < 0) {
        m_open.append(path);
        m_marked = int(m_open.size()) - 1;
    }
}

void RecentFiles::rename(const QString& oldPath, const QString& newPath) {
    // Found by exact text here, unlike add().
    const qsizetype at = m_open.indexOf(oldPath);
    if (at >= 0) {
        m_open[at] = newPath;
        m_marked = int(at);
    }
    m_recent.append(newPath);
}

void RecentFiles::removeOpenWindow(const QString& path) {
    const qsizetype at = m_open.indexOf(path);
    if (at < 0)
        return;
    m_open.removeAt(at);
    // Keeps the mark on the same path: with [A, B, C] marked at 2, removing A marks 1.
    if (m_marked == at)
        m_marked = -1;
    else if (m_marked > at)
        --m_marked;
}

bool RecentFiles::load(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = fromGbk(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final CR LF leaves one empty piece: "a CR LF b CR LF" splits into a, b and an empty piece,
    // and the empty one is dropped.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    m_recent = lines;
    return true;
}

bool RecentFiles::save(const QString& file) const {
    QString text;
    for (const QString& p : m_recent)
        text += p + QStringLiteral("\r\n");
    return replaceFileAtomically(file, toGbk(text));
}

} // namespace quantor

/*
 * Reads, queries and edits an INI-style profile kept as GBK text split into lines, and writes it
 * back with CRLF endings through an atomic replace. Headings are bracketed lines and keys are
 * name=value lines; both kinds of name compare without regard to case. A cached, ascending list of
 * heading line numbers, rebuilt lazily by headings(), bounds every section. Any edit that inserts,
 * removes or turns a line into a heading must either shift that cache (lineInserted) or drop it
 * (linesReplaced), or else lookups use stale bounds.
 */
#include "engine/app/profilefile.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/gbk.h"

#include <QFile>

#include <algorithm>

namespace quantor {

namespace {

// Views, not copies: every lookup walks the lines, and the settings read a
// hundred keys from a file of as many lines.
bool isHeading(QStringView line, QStringView* name = nullptr) {
    // After trimming, a heading needs at least "[]"; e.g. "  [Print] " gives the name "Print", and
    // "[]" gives an empty name.
    const QStringView t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.sliced(1, t.size() - 2).trimmed();
    return true;
}

bool keyOf(QStringView line, QStringView* key, QStringView* value = nullptr) {
    // eq <= 0 rejects lines without '=' and lines starting with it; a key that trims to empty, as
    // in " =x", is refused below.
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = line.first(eq).trimmed();
    if (value)
        *value = line.sliced(eq + 1).trimmed();
    return !key->isEmpty();
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// The constructor already reads the file; a later load() rereads it from disk and drops any
// unsaved edits.
ProfileFile::ProfileFile(const QString& path) : m_path(path) { load(); }

bool ProfileFile::load() {
    // The lines and the heading cache are cleared first, so a missing or unreadable file leaves an
    // empty profile and load returns false.
    m_lines.clear();
    linesReplaced();
    QFile f(m_path);
    if (m_path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    setBytes(f.readAll());
    return true;
}

void ProfileFile::setBytes(QByteArrayView bytes) {
    QString text = fromGbk(bytes);
    // CRLF becomes LF before splitting, and the trailing empty lines are dropped, including the
    // one a final newline leaves, so toBytes writes the file back with a single final CRLF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    while (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
    linesReplaced();
}

const std::vector<int>& ProfileFile::headings() const {
    // The cache is built on first use after linesReplaced; headings stay in ascending line order,
    // which the binary search in sectionEnd depends on.
    if (!m_headingsKnown) {
        m_headings.clear();
        for (int i = 0; i < m_lines.size(); ++i)
            if (isHeading(m_lines[i]))
                m_headings.push_back(i);
        m_headingsKnown = true;
    }
    return m_headings;
}

void ProfileFile::lineInserted(int at, const QString& line) {
    // A new heading changes section bounds, so the cache is dropped; otherwise every cached
    // heading at or after the insertion point moves down one line.
    if (isHeading(line)) {
        linesReplaced();
        return;
    }
    if (m_headingsKnown)
        for (int& h : m_headings)
            h += h >= at;
}

QByteArray ProfileFile::toBytes() const {
    return toGbk(m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool ProfileFile::save() const { return replaceFileAtomically(m_path, toBytes()); }

// Only the first heading with that name is found, so setValue, keys and removeSection act on the
// first occurrence of a repeated section.
int ProfileFile::findSection(QStringView section) const {
    QStringView name;
    for (int h : headings())
        if (isHeading(m_lines[h], &name) && sameName(name, section))
            return h;
    return -1;
}

int ProfileFile::sectionEnd(int sectionLine) const {
    const std::vector<int>& h = headings();
    const auto next = std::upper_bound(h.begin(), h.end(), sectionLine);
    return next == h.end() ? int(m_lines.size()) : *next;
}

int ProfileFile::findKey(int sectionLine, QStringView key) const {
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(sectionLine);
    QStringView k;
    for (int i = sectionLine + 1; i < end; ++i)
        if (keyOf(m_lines[i], &k) && sameName(k, key))
            return i;
    return -1;
}

bool ProfileFile::find(QStringView section, QStringView key, QStringView* value) const {
    // Sections may repeat (a file written by hand); the first holding the key counts.
    const std::vector<int>& h = headings();
    QStringView name, k;
    for (size_t i = 0; i < h.size(); ++i) {
        if (!isHeading(m_lines[h[i]], &name) || !sameName(name, section))
            continue;
        const int end = i + 1 < h.size() ? h[i + 1] : int(m_lines.size());
        for (int line = h[i] + 1; line < end; ++line)
            if (keyOf(m_lines[line], &k, value) && sameName(k, key))
                return true;
    }
    return false;
}

bool ProfileFile::contains(QStringView section, QStringView key) const {
    QStringView v;
    return find(section, key, &v);
}

QString ProfileFile::value(QStringView section, QStringView key, const QString& fallback) const {
    QStringView v;
    return find(section, key, &v) ? v.toString() : fallback;
}

int ProfileFile::intValue(QStringView section, QStringView key, int fallback) const {
    QStringView v;
    bool ok = false;
    // A missing key and a value that is not an integer both give the fallback; e.g. " 12 " gives
    // 12, while "12px" gives the fallback.
    const int n = find(section, key, &v) ? v.toInt(&ok) : 0;
    return ok ? n : fallback;
}

void ProfileFile::setValue(QStringView section, QStringView key, QStringView value) {
    QString line = key.toString();
    line += u'=';
    line += value;
    const int s = findSection(section);
    if (s < 0) {
        // A new section goes at the end of the file with its one key, after a blank line when the
        // last line holds text.
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QStringLiteral("[") + section.toString() + u']');
        m_lines.append(line);
        linesReplaced();
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = line;
        // A key line it was; one that reads as a heading now ("[a=]") moves the sections.
        if (isHeading(line))
            linesReplaced();
        return;
    }
    // A new key goes after the section's last non-blank line, so blank lines that separate it from
    // the next section stay below the key.
    int at = sectionEnd(s);
    while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
    lineInserted(at, line);
}

QStringList ProfileFile::keys(QStringView section) const {
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    QStringView k;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (keyOf(m_lines[i], &k))
            out.append(k.toString());
    return out;
}

void ProfileFile::removeSection(QStringView section) {
    const int s = findSection(section);
    if (s >= 0) {
        // Erases the heading and every line up to the next heading, blank lines included; later
        // repeats of the section remain.
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + sectionEnd(s));
        linesReplaced();
    }
}

} // namespace quantor

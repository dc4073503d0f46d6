#include "engine/app/profilefile.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/gbk.h"

#include <QFile>

namespace quantor {

namespace {

bool isHeading(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyOf(const QString& line, QString* key, QString* value = nullptr) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

} // namespace

ProfileFile::ProfileFile(const QString& path) : m_path(path) { load(); }

bool ProfileFile::load() {
    m_lines.clear();
    QFile f(m_path);
    if (m_path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    setBytes(f.readAll());
    return true;
}

void ProfileFile::setBytes(QByteArrayView bytes) {
    QString text = fromGbk(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    while (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
}

QByteArray ProfileFile::toBytes() const {
    return toGbk(m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool ProfileFile::save() const { return replaceFileAtomically(m_path, toBytes()); }

int ProfileFile::findSection(const QString& section) const {
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isHeading(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ProfileFile::sectionEnd(int sectionLine) const {
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isHeading(m_lines[i]))
        ++i;
    return i;
}

int ProfileFile::findKey(int sectionLine, const QString& key) const {
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(sectionLine);
    QString k;
    for (int i = sectionLine + 1; i < end; ++i)
        if (keyOf(m_lines[i], &k) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ProfileFile::contains(const QString& section, const QString& key) const {
    // Sections may repeat (a file written by hand); the first holding the key counts.
    QString name, k;
    bool inSection = false;
    for (const QString& line : m_lines) {
        if (isHeading(line, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && keyOf(line, &k) && k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ProfileFile::value(const QString& section, const QString& key,
                           const QString& fallback) const {
    QString name, k, v;
    bool inSection = false;
    for (const QString& line : m_lines) {
        if (isHeading(line, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && keyOf(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return fallback;
}

int ProfileFile::intValue(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    const int v = value(section, key).toInt(&ok);
    return ok ? v : fallback;
}

void ProfileFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    const int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = line;
        return;
    }
    int at = sectionEnd(s);
    while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

QStringList ProfileFile::keys(const QString& section) const {
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    QString k;
    for (int i = s + 1; i < sectionEnd(s); ++i)
        if (keyOf(m_lines[i], &k))
            out.append(k);
    return out;
}

void ProfileFile::removeSection(const QString& section) {
    const int s = findSection(section);
    if (s >= 0)
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + sectionEnd(s));
}

} // namespace quantor

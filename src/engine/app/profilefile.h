#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace quantor {

// An INI-style profile file in the GBK code page: "[Section]" lines and
// "Key=Value" lines. Section and key names match without regard to letter
// case. Writing keeps every other line as it was.
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(const QString& path);

    const QString& path() const { return m_path; }
    // False when the file is missing or cannot be read; the content is empty then.
    bool load();
    // Writes through a temporary file renamed over the target.
    bool save() const;
    // The same content in memory: what load() reads from the file and save()
    // writes to it.
    void setBytes(QByteArrayView bytes);
    QByteArray toBytes() const;

    bool contains(QStringView section, QStringView key) const;
    // Whether the key is there, and its value (a view into this file's
    // lines, valid until the next change), in one walk over the lines.
    bool find(QStringView section, QStringView key, QStringView* value) const;
    QString value(QStringView section, QStringView key, const QString& fallback = QString()) const;
    // The fallback when the key is absent or not a decimal integer.
    int intValue(QStringView section, QStringView key, int fallback) const;
    void setValue(QStringView section, QStringView key, QStringView value);
    void setIntValue(QStringView section, QStringView key, int value) {
        setValue(section, key, QString::number(value));
    }
    QStringList keys(QStringView section) const;
    void removeSection(QStringView section);

    const QStringList& lines() const { return m_lines; }

private:
    int findSection(QStringView section) const; // line index of the heading, or -1
    int findKey(int sectionLine, QStringView key) const;
    int sectionEnd(int sectionLine) const;
    // The line indexes of the section headings, in order: a lookup walks
    // the headings and one section's lines, not every line of the file.
    const std::vector<int>& headings() const;
    void linesReplaced() { m_headingsKnown = false; }
    void lineInserted(int at, const QString& line);

    QString m_path;
    QStringList m_lines;
    mutable std::vector<int> m_headings;
    mutable bool m_headingsKnown = false;
};

} // namespace quantor

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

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

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key,
                  const QString& fallback = QString()) const;
    // The fallback when the key is absent or not a decimal integer.
    int intValue(const QString& section, const QString& key, int fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void setIntValue(const QString& section, const QString& key, int value) {
        setValue(section, key, QString::number(value));
    }
    QStringList keys(const QString& section) const;
    void removeSection(const QString& section);

    const QStringList& lines() const { return m_lines; }

private:
    int findSection(const QString& section) const; // line index of the heading, or -1
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;

    QString m_path;
    QStringList m_lines;
};

} // namespace quantor

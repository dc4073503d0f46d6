#include "engine/app/profilefile.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <optional>

using namespace quantor;
using namespace Qt::StringLiterals;

namespace {

// The lookup as the file reads to a person: the first key of that name in
// any section of that name, walking every line.
std::optional<QString> lookedUp(const QStringList& lines, QStringView section, QStringView key) {
    bool inSection = false;
    for (const QString& raw : lines) {
        const QStringView line = QStringView(raw).trimmed();
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.sliced(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = raw.indexOf(u'=');
        if (inSection && eq > 0 &&
            QStringView(raw).first(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0 &&
            !QStringView(raw).first(eq).trimmed().isEmpty())
            return QStringView(raw).sliced(eq + 1).trimmed().toString();
    }
    return std::nullopt;
}

} // namespace

TEST(ProfileFile, LookupsFollowEveryChangeOfTheLines) {
    // Repeated sections, names in other case, a key that makes its line
    // read as a heading ("[y=]"), and sections removed on the way.
    const QStringList sections{u"A"_s, u"b"_s, u"B"_s, u"C"_s};
    const QStringList keys{u"k"_s, u"K"_s, u"x"_s, u"[y"_s};
    const QStringList values{u"1"_s, u"]"_s, u"v w"_s, QString()};
    ProfileFile file;
    file.setBytes("top=0\r\n[A]\r\nk=a1\r\n\r\n[b]\r\nx=b1\r\n[a]\r\nk=a2\r\nz=3\r\n");
    QRandomGenerator random(7);
    auto pick = [&](const QStringList& from) { return from[int(random.bounded(from.size()))]; };
    for (int step = 0; step < 400; ++step) {
        if (random.bounded(10) == 0)
            file.removeSection(pick(sections));
        else
            file.setValue(pick(sections), pick(keys), pick(values));
        for (const QString& s : sections)
            for (const QString& k : keys) {
                const auto expected = lookedUp(file.lines(), s, k);
                ASSERT_EQ(file.contains(s, k), expected.has_value())
                    << "step " << step << ": [" << s.toStdString() << "] " << k.toStdString();
                if (expected) {
                    ASSERT_EQ(file.value(s, k), *expected) << "step " << step;
                }
            }
    }
}

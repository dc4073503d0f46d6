#include "engine/sheet/numberformatregistry.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <array>

namespace quantor {

namespace {

constexpr std::array<const char16_t*, NumberFormatRegistry::BuiltInCount> BuiltIn{{
    u"",
    u"0",
    u"0.00",
    u"#,##0",
    u"#,##0.00",
    u"_($#,##0_);($#,##0)",
    u"_($#,##0_);[Red]($#,##0)",
    u"_($#,##0.00_);($#,##0.00)",
    u"_($#,##0.00_);[Red]($#,##0.00)",
    u"0%",
    u"0.00%",
    u"0.00E+00",
    u"# ?/?",
    u"# ?\?/??", // "\?" keeps "??/" from reading as a trigraph
    u"m/d/yy",
    u"d-mmm-y",
    u"d-mmm",
    u"mmmm-yy",
    u"h:mm AM/PM",
    u"h:mm:ss AM/PM",
    u"h:mm",
    u"h:mm:SS",
    u"m/d/yy h:mm",
    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", // 23 to 36
    u"#,##0_);(#,##0)",
    u"#,##0_);[Red](#,##0)",
    u"#,##0.00_);(#,##0.00)",
    u"#,##0.00_);[Red](#,##0.00)",
    u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)",
    u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
    u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)",
    u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)",
    u"mm:ss",
    u"[h]:mm:ss",
    u"mm:ss.0",
    u"# #0.0E+0",
    u"@",
}};

struct Registry {
    QMutex mutex;
    QList<QString> texts; // index 50 + i
    QHash<QString, quint16> index;

    Registry() {
        for (quint16 i = 1; i < NumberFormatRegistry::BuiltInCount; ++i) {
            const QString t = QString::fromUtf16(BuiltIn[i]);
            if (!t.isEmpty())
                index.insert(t, i);
        }
        index.insert(QString(), 0);
        index.insert(QStringLiteral("General"), 0);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

QString NumberFormatRegistry::text(quint16 index) {
    if (index < BuiltInCount)
        return QString::fromUtf16(BuiltIn[index]);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const qsizetype i = index - BuiltInCount;
    return i < r.texts.size() ? r.texts[i] : QString();
}

quint16 NumberFormatRegistry::indexOf(const QString& text) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.index.constFind(text);
    if (it != r.index.constEnd())
        return it.value();
    if (BuiltInCount + r.texts.size() >= Limit)
        return 0;
    const quint16 index = quint16(BuiltInCount + r.texts.size());
    r.texts.append(text);
    r.index.insert(text, index);
    return index;
}

} // namespace quantor

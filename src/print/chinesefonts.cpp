/*
 * Makes documents that name Chinese Windows font families display with installed Chinese fonts
 * instead. installSubstitutes builds two candidate lists, one serif and one sans, through
 * standInOrder. standInOrder puts the preferred families that are installed first, then every
 * other installed Simplified Chinese family, and moves fonts that fail readsBackInPdf to the end.
 * Each Windows name that is not itself installed then gets the matching list registered as its
 * QFont substitutes.
 */
#include "print/chinesefonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>

namespace quantor::chinesefonts {

namespace {

// The Windows names, Chinese and Latin, of the serif and the sans families.
const char16_t* const SerifNames[] = {u"宋体", u"SimSun", u"新宋体", u"NSimSun", u"仿宋",
                                      u"FangSong", u"仿宋_GB2312", u"楷体", u"KaiTi", u"楷体_GB2312",
                                      u"隶书", u"LiSu"};
const char16_t* const SansNames[] = {u"黑体", u"SimHei", u"微软雅黑", u"Microsoft YaHei",
                                     u"幼圆", u"YouYuan"};

// Turns the UTF-16 literals into a QStringList, keeping their order.
QStringList names(std::initializer_list<const char16_t*> list) {
    QStringList out;
    for (const char16_t* n : list)
        out << QString::fromUtf16(n);
    return out;
}

} // namespace

bool readsBackInPdf(const QString& family) {
    QFont f(family);
    f.setPixelSize(16);
    const QRawFont raw = QRawFont::fromFont(f, QFontDatabase::SimplifiedChinese);
    // A family that cannot be loaded as a raw font counts as reading back, so it keeps its place
    // in the order.
    if (!raw.isValid())
        return true;
    // Pairs of a radical and the ideograph that shares its shape: 工, 水, 人.
    const char16_t pairs[][2] = {{0x2F2F, 0x5DE5}, {0x2F54, 0x6C34}, {0x2F08, 0x4EBA}};
    for (const auto& p : pairs) {
        const QList<quint32> radical = raw.glyphIndexesForString(QString(QChar(p[0])));
        const QList<quint32> ideograph = raw.glyphIndexesForString(QString(QChar(p[1])));
        // Glyph index 0 is the missing glyph, and two unmapped characters would share it, so that
        // case is not treated as a shared shape.
        if (radical.size() == 1 && ideograph.size() == 1 && radical[0] != 0 &&
            radical[0] == ideograph[0])
            return false;
    }
    return true;
}

QStringList standInOrder(const QStringList& preferred) {
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList order;
    for (const QString& n : preferred)
        if (installed.contains(n))
            order << n;
    for (const QString& n : installed)
        if (!order.contains(n))
            order << n;
    // stable_partition keeps the order within each group: [A bad, B good, C bad] becomes [B, A,
    // C].
    std::stable_partition(order.begin(), order.end(), readsBackInPdf);
    return order;
}

void installSubstitutes() {
    // The static flag makes every call after the first return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Holds all installed families, not only Chinese ones, so a Windows name that is itself
    // installed gets no substitutes.
    const QStringList families = QFontDatabase::families();
    const QStringList serif = standInOrder(
        names({u"AR PL UMing CN", u"Noto Serif CJK SC", u"WenQuanYi Micro Hei",
               u"Noto Sans CJK SC", u"WenQuanYi Zen Hei", u"Droid Sans Fallback"}));
    const QStringList sans = standInOrder(names({u"WenQuanYi Micro Hei", u"Noto Sans CJK SC",
                                                 u"WenQuanYi Zen Hei", u"Droid Sans Fallback"}));
    auto substitute = [&](const char16_t* name, const QStringList& by) {
        const QString n = QString::fromUtf16(name);
        // With no Chinese fonts installed the list is empty and nothing is registered.
        if (!by.isEmpty() && !families.contains(n))
            QFont::insertSubstitutions(n, by);
    };
    for (const char16_t* n : SerifNames)
        substitute(n, serif);
    for (const char16_t* n : SansNames)
        substitute(n, sans);
}

} // namespace quantor::chinesefonts

#include "gui/sheetgrid/sheetfonts.h"

#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace quantor {

namespace {

constexpr int DefaultPixelSize = 13; // 10 points at 96 dpi

// Chinese Windows fonts that documents and settings name, by their Chinese
// and their Latin names.
const char16_t* const SerifNames[] = {u"宋体", u"SimSun", u"新宋体", u"NSimSun", u"仿宋",
                                      u"FangSong", u"仿宋_GB2312", u"楷体", u"KaiTi", u"楷体_GB2312",
                                      u"隶书", u"LiSu"};
const char16_t* const SansNames[] = {u"黑体", u"SimHei", u"微软雅黑", u"Microsoft YaHei",
                                     u"幼圆", u"YouYuan"};

QStringList installedChinese(std::initializer_list<const char16_t*> preferred) {
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList found;
    for (const char16_t* name : preferred) {
        const QString n = QString::fromUtf16(name);
        if (installed.contains(n))
            found << n;
    }
    for (const QString& n : installed)
        if (!found.contains(n))
            found << n;
    return found;
}

} // namespace

SheetFonts::SheetFonts() { installChineseSubstitutes(); }

void SheetFonts::installChineseSubstitutes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList families = QFontDatabase::families();
    const QStringList serif = installedChinese({u"Noto Serif CJK SC", u"AR PL UMing CN",
                                                u"Noto Sans CJK SC", u"WenQuanYi Micro Hei",
                                                u"WenQuanYi Zen Hei", u"Droid Sans Fallback"});
    const QStringList sans = installedChinese({u"Noto Sans CJK SC", u"WenQuanYi Micro Hei",
                                               u"WenQuanYi Zen Hei", u"Droid Sans Fallback"});
    auto substitute = [&](const char16_t* name, const QStringList& by) {
        const QString n = QString::fromUtf16(name);
        if (!by.isEmpty() && !families.contains(n))
            QFont::insertSubstitutions(n, by);
    };
    for (const char16_t* n : SerifNames)
        substitute(n, serif);
    for (const char16_t* n : SansNames)
        substitute(n, sans);
}

int SheetFonts::pixelSize(int storedHeight) {
    if (storedHeight < 0)
        return -storedHeight;
    if (storedHeight > 0) // a cell height holds the internal leading as well
        return std::max(1, int(std::lround(storedHeight * 0.85)));
    return DefaultPixelSize;
}

QFont SheetFonts::font(const Sheet& sheet, const CellStyle& style, int zoomPercent) {
    return font(shownFont(sheet, style), zoomPercent);
}

QFont SheetFonts::font(const FontSpec& spec, int zoomPercent) {
    if (zoomPercent != m_cacheZoom) {
        m_cache.clear();
        m_cacheZoom = zoomPercent;
    }
    auto it = m_cache.find(spec);
    if (it != m_cache.end())
        return it.value();
    QFont f;
    if (!spec.name.isEmpty())
        f.setFamily(spec.name);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize(spec.height) * zoomPercent / 100.0))));
    f.setBold(spec.styleBits & fontstyle::Bold);
    f.setItalic(spec.styleBits & fontstyle::Italic);
    f.setUnderline(spec.styleBits & fontstyle::Underline);
    f.setStrikeOut(spec.styleBits & fontstyle::StrikeOut);
    return m_cache.insert(spec, f).value();
}

} // namespace quantor

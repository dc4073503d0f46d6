/*
 * Builds two fixed unit lists once each and hands out references to them: the full list for the
 * detail sheet's unit cells and a shorter one for the main-material tree, each kept in the order
 * written.
 */
#include "engine/libraries/units.h"

namespace quantor {

const QStringList& unitsList() {
    // A function-local static filled by an immediately called lambda is built on the first call
    // only (thread-safe under C++11), and every later call returns that same list.
    static const QStringList units = [] {
        QStringList u;
        for (const char16_t* s :
             {u"m",    u"m2",  u"m3",   u"t",    u"kg",   u"mm",   u"mm2", u"cm",   u"km",
              u"米",   u"平米", u"立米", u"千米", u"延长米", u"吨",  u"个",  u"元",   u"包",
              u"台",   u"本",  u"部",   u"层",   u"处",   u"把",   u"工日", u"台班", u"盒",
              u"户",   u"环",  u"基",   u"架",   u"发",   u"座",   u"付",  u"副",   u"扇",
              u"升",   u"束",  u"条",   u"筒",   u"头",   u"只",   u"轴",  u"项",   u"芯",
              u"系统", u"蹲位", u"套",  u"组",   u"排",   u"樘",   u"面",  u"棵",   u"株"})
            u.append(QString::fromUtf16(s));
        return u;
    }();
    return units;
}

const QStringList& materialUnitsList() {
    static const QStringList units = [] {
        QStringList u;
        for (const char16_t* s :
             {u"m",  u"m2", u"m3", u"t",  u"kg", u"mm", u"mm2", u"cm", u"km", u"米", u"平米", u"立米", u"吨",
              u"个", u"元", u"套", u"台", u"只", u"层", u"户",  u"付", u"副", u"包", u"本",  u"部",  u"项",
              u"处", u"把", u"盒", u"环", u"基", u"架", u"发",  u"座", u"扇", u"升", u"束",  u"条",  u"筒",
              u"头", u"轴", u"芯", u"系统", u"蹲位", u"组", u"排", u"樘", u"面", u"棵"})
            u.append(QString::fromUtf16(s));
        return u;
    }();
    return units;
}

} // namespace quantor

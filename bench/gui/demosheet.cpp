/*
 * Fills a detail sheet with fixed text laid out in a 30-row pattern that starts at row 1, after
 * the sheet has been set up and given its look. Within each block of 30, the rows are picked by k
 * = (r - 1) % 30: row 0 of the block names a system, cycling through four; rows 1 and 15 are "**"
 * sections and row 8 is a "***" section; rows 14 and 28 are ∑ rows with two-line texts; and row 29
 * is a SUJ row. All other rows take an entry from Items. No calculation runs, and every result and
 * colour is written directly.
 */
#include "demosheet.h"

#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"
#include "engine/document/sheetsetup.h"

#include <QStringList>

namespace quantor {

namespace {

// `value` is the result written into Subtotal. `multiplier` is parsed as a number, and value times
// multiplier gives Quantity.
struct Item {
    const char16_t* code;
    const char16_t* location;
    const char16_t* name;
    const char16_t* unit;
    const char16_t* formula;
    const char16_t* multiplier;
    double value;
};

// Nine entries, the last one empty. Item rows take entry k % 9, so k = 17 and k = 26 land on the
// empty entry and stay blank.
constexpr Item Items[] = {
    {u"8-1-23", u"一层卫生间", u"镀锌钢管 DN25 螺纹连接", u"m", u"3.5*2+4.2[卫生间立管]", u"1", 11.2},
    {u"8-1-24", u"一层厨房", u"镀锌钢管 DN32 螺纹连接", u"m", u"(2.4+1.8)*2", u"2", 8.4},
    {u"8-2-105", u"二层", u"PP-R给水管 De20 热熔连接，含管件及支架制作安装", u"m",
     u"12.6+3.3*4[支管]+0.8*6", u"1", 30.6},
    {u"8-3-7", u"", u"螺纹阀门 DN25", u"个", u"2+1+1", u"1", 4},
    {u"8-4-15", u"屋面", u"塑料排水管 De110 粘接", u"m", u"18.6[立管]+2.4*3[横管]", u"1", 25.8},
    {u"11-1-6", u"", u"管道刷防锈漆一遍", u"m2", u"3.14*0.033*11.2", u"1", 1.161},
    {u"8-6-2", u"一层", u"洗脸盆安装 冷热水", u"组", u"4", u"1", 4},
    {u"9-2-12", u"机房", u"镀锌薄钢板矩形风管 δ=0.75mm 周长≤2000mm，咬口连接", u"m2",
     u"(0.5+0.32)*2*14.5[主管]", u"1", 23.78},
    {u"", u"", u"", u"", u"", u"", 0},
};

QString str(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

void fillDemoDetailSheet(Sheet& sheet, int rows, const ColourSettings& colours) {
    setupDetailSheet(sheet, rows);
    applySheetLook(sheet, SheetLook{});
    BulkUpdate bulk(sheet);
    const QStringList systems = {QStringLiteral("给水系统"), QStringLiteral("排水系统"),
                                 QStringLiteral("通风系统"), QStringLiteral("电气照明")};
    int block = 0;
    for (int r = 1; r < rows; ++r) {
        // k is the row's place inside its 30-row block. For example, r = 31 gives k = 0 and starts
        // the second block.
        const int k = (r - 1) % 30;
        using namespace detailcol;
        if (k == 0) {
            sheet.setText(Code, r, QStringLiteral("*"));
            sheet.setText(Name, r, systems[block % systems.size()]);
            ++block;
            continue;
        }
        if (k == 1 || k == 15) {
            sheet.setText(Code, r, QStringLiteral("**"));
            sheet.setText(Location, r, k == 1 ? QStringLiteral("一层") : QStringLiteral("二层"));
            sheet.setText(Name, r, QStringLiteral("管道安装"));
            continue;
        }
        if (k == 8) {
            sheet.setText(Code, r, QStringLiteral("***"));
            sheet.setText(Name, r, QStringLiteral("阀门及附件"));
            continue;
        }
        if (k == 14 || k == 28) {
            sheet.setText(Code, r, QStringLiteral("∑"));
            sheet.setText(Location, r, QStringLiteral("按名称汇总"));
            sheet.setText(Name, r, QStringLiteral("小计"));
            sheet.setText(Unit, r, QStringLiteral("m\r\n个"));
            sheet.setText(Formula, r,
                          QStringLiteral("镀锌钢管 DN25 螺纹连接：11.2\r\n螺纹阀门 DN25：4"));
            continue;
        }
        if (k == 29) {
            sheet.setText(Location, r, QStringLiteral("∑"));
            sheet.setText(Name, r, QStringLiteral("统筹小计"));
            sheet.setText(Formula, r, QStringLiteral("SUJ[统筹小计]"));
            sheet.setText(Subtotal, r, QStringLiteral("96.6"));
            continue;
        }
        // For example, k = 10 picks Items[1] and k = 21 picks Items[3].
        const Item& it = Items[size_t(k) % std::size(Items)];
        if (!*it.name)
            continue; // an empty row now and then
        sheet.setText(Code, r, str(it.code));
        sheet.setText(Location, r, str(it.location));
        sheet.setText(Name, r, str(it.name));
        sheet.setText(Unit, r, str(it.unit));
        sheet.setText(Formula, r, str(it.formula));
        sheet.setText(Multiplier, r, str(it.multiplier));
        // Six significant digits, so 1.161 and 23.78 are written exactly as listed.
        const QString value = QString::number(it.value, 'g', 6);
        sheet.setText(Subtotal, r, value);
        sheet.setBackground(Subtotal, r, colours.amount);
        // For example, Items[1] (reached at k = 10) gives 8.4 × 2 = 16.8.
        sheet.setText(Quantity, r, QString::number(it.value * QString(str(it.multiplier)).toDouble(), 'g', 6));
        sheet.setBackground(Quantity, r, colours::Yellow);
        // `block` has already been incremented at the block's first row, so the first block's
        // variable is L1, the second's L2, and so on.
        if (k == 3) {
            sheet.setText(Variable, r, QStringLiteral("L%1").arg(block));
            sheet.setBackground(Variable, r, colours.variable);
        }
        if (k == 5)
            sheet.setComment(Formula, r, QStringLiteral("按图纸 S-03 量取"));
        if (k == 6)
            sheet.setText(Remark, r, QStringLiteral("甲供材"));
        // Runs after the normal fill of Items[3], so only the formula and the Subtotal change,
        // while Quantity keeps its number.
        if (k == 12) {
            sheet.setText(Formula, r, QStringLiteral("2*3[未完"));
            sheet.setText(Subtotal, r, QStringLiteral("公式错误"));
            sheet.setBackground(Subtotal, r, colours::Red);
        }
        // Only the formula text changes, and the written Subtotal stays as it is.
        if (k == 20)
            sheet.setText(Formula, r, QStringLiteral("4.5+3.2["));
    }
}

} // namespace quantor

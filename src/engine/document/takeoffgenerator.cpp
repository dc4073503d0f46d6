/*
 * Fills a detail sheet with a generated take-off. generateTakeOff opens one bulk update, widens
 * the sheet to the detail columns if needed, and runs one of two writers chosen by the shape. Both
 * writers share RowWriter, which holds the sheet, a Mersenne Twister seeded from the options, the
 * last row to fill and the next row to write; line() puts one row's texts into columns 1 to 10 and
 * moves on. The output depends only on the seed and on the order of the pick() calls, so the same
 * options give the same sheet.
 */
#include "engine/document/takeoffgenerator.h"

#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <random>

namespace quantor {

namespace {

// One quota line as UTF-16 literals that live for the whole program.
struct Item {
    const char16_t* code;
    const char16_t* name;
    const char16_t* unit;
};

// Item rows draw one entry of this table with pick(16).
constexpr std::array<Item, 16> Items{{
    {u"8-89", u"镀锌钢管 DN25 螺纹连接", u"m"},
    {u"8-90", u"镀锌钢管 DN32 螺纹连接", u"10m"},
    {u"8-91", u"镀锌钢管 DN50 螺纹连接", u"100m"},
    {u"8-230", u"PPR给水管 De25 热熔连接", u"m"},
    {u"8-231", u"PPR给水管 De32 热熔连接", u"m"},
    {u"8-155", u"UPVC排水管 De110 粘接", u"10m"},
    {u"8-156", u"UPVC排水管 De75 粘接", u"m"},
    {u"8-241", u"截止阀 DN25", u"个"},
    {u"8-246", u"闸阀 DN50", u"个"},
    {u"8-364", u"水表 DN20", u"组"},
    {u"8-401", u"洗脸盆 冷热水", u"组"},
    {u"8-420", u"坐便器 连体水箱", u"套"},
    {u"8-447", u"地漏 DN50", u"个"},
    {u"11-1", u"管道刷防锈漆一遍", u"10m2"},
    {u"11-2", u"管道刷银粉漆两遍", u"10m2"},
    {u"8-490", u"铸铁散热器 柱型", u"片"},
}};

// Chosen in turn by a running chapter counter, not at random, so chapter 4 is 给水系统 again.
constexpr std::array<const char16_t*, 4> Chapters{u"给水系统", u"排水系统", u"采暖系统",
                                                   u"消防系统"};
// Estimators name variables by trade: one prefix per system.
constexpr std::array<const char16_t*, 4> Prefixes{u"GS", u"PS", u"CN", u"XF"};
// Indexed by the section number within a chapter, so the first section is always 一层.
constexpr std::array<const char16_t*, 6> Floors{u"一层", u"二层", u"三层", u"四层", u"五层",
                                                 u"屋面"};
constexpr std::array<const char16_t*, 5> Places{u"1~3轴", u"A~C轴", u"卫生间", u"厨房",
                                                 u"管井"};
// Appended to the first measured formula shape as a bracketed remark.
constexpr std::array<const char16_t*, 5> Remarks{u"[外墙]", u"[立管]", u"[支管]", u"[DN25]",
                                                  u"[图号S-03]"};

// Turns a zero-terminated UTF-16 literal from the tables into a QString.
QString s(const char16_t* t) { return QString::fromUtf16(t); }

// Rows written from the top, with the random numbers both shapes draw.
class RowWriter {
public:
    // Rows 1 to o.rows are filled, so m_last is the number of the last row written.
    RowWriter(Sheet& d, const TakeOffOptions& o) : m_d(d), m_rng(o.seed), m_last(o.rows) {}

protected:
    // Yields 0 to n-1 and moves the generator once; n must be positive. For example, pick(6) gives
    // 0 to 5.
    int pick(int n) { return int(m_rng() % quint32(n)); }
    // An integer from lo to hi, then one decimal digit if decimals is non-zero. For example,
    // number(2, 4, 1) draws pick(3) and pick(10) and may give "3.7".
    QString number(int lo, int hi, int decimals) {
        QString v = QString::number(lo + pick(hi - lo + 1));
        if (decimals)
            v += u'.' + QString::number(pick(10));
        return v;
    }

    // One row; returns its number.
    int line(const char16_t* code, const QString& location, const QString& name,
             const QString& unit = {}, const QString& formula = {}, const QString& multiplier = {},
             const QString& variable = {}, const QString& remark = {}) {
        // Past the last row nothing is written and m_row stays past m_last, which ends every loop
        // that checks it. The caller's arguments have still drawn their random numbers.
        if (m_row > m_last)
            return m_row;
        // Grows by at least 1000 rows, or enough to reach m_last. With 1001 rows and m_last 5000,
        // it appends 4000 rows, so row 5000 exists.
        if (m_row >= m_d.rowCount())
            m_d.appendRows(std::max(1000, m_last + 1 - m_d.rowCount()));
        // Element c goes to column c + 1. The code is in column 1 and the variable and remark are
        // in columns 9 and 10; the two empty entries leave columns 7 and 8 alone.
        const QString values[] = {s(code), location, name, unit, formula, multiplier,
                                  QString(), QString(), variable, remark};
        for (int c = 0; c < 10; ++c)
            if (!values[c].isEmpty())
                m_d.setText(c + 1, m_row, values[c]);
        // Returns the row just written, then moves on.
        return m_row++;
    }

    // One of six shapes chosen by pick(6). The cases draw different numbers of values, so the
    // choice shifts everything drawn after it.
    QString measuredFormula() {
        switch (pick(6)) {
        // Perimeter times height with a remark, for example "(3.2+4.5)*2*2.8[立管]".
        case 0: return u'(' + number(1, 9, 1) + u'+' + number(1, 9, 1) + QStringLiteral(")*2*") +
                       number(2, 4, 1) + s(Remarks[size_t(pick(int(Remarks.size())))]);
        case 1: return number(2, 60, 1) + QStringLiteral("×") + number(1, 4, 0);
        case 2: return number(10, 300, 1) + u'+' + number(10, 300, 1) + u'+' + number(1, 20, 1);
        case 3: return number(1, 8, 0) + QStringLiteral("*0.5*pi");
        case 4: return number(5, 90, 2) + QStringLiteral("[图示]");
        default: return number(1, 30, 0);
        }
    }

    Sheet& m_d;
    std::mt19937 m_rng;
    int m_last;
    int m_row = 1;
};

// Writes chapters that cycle through the four systems, each with two to four floor sections, and
// each section is one block().
class TradesWriter : public RowWriter {
public:
    TradesWriter(Sheet& d, const TakeOffOptions& o) : RowWriter(d, o), m_dressed(o.dressed) {}

    void run() {
        int chapter = 0;
        while (m_row <= m_last) {
            // The prefix follows the chapter before it is counted up, so chapters 0 and 4 both use
            // GS.
            m_prefix = s(Prefixes[size_t(chapter % int(Prefixes.size()))]);
            // The list of variables that can be referenced is emptied per chapter, so references
            // stay within one chapter.
            m_defined.clear();
            // A "*" heading row naming the chapter.
            line(u"*", QString(), s(Chapters[size_t(chapter++ % Chapters.size())]));
            // Gives two to four floor sections per chapter.
            const int floors = 2 + pick(3);
            for (int f = 0; f < floors && m_row <= m_last; ++f) {
                line(u"**", s(Floors[size_t(f % int(Floors.size()))]), QStringLiteral("管道安装"));
                block();
            }
        }
    }

private:
    // A section body: a SUB row, items (some defining variables, some using
    // them), a SUJ group and aggregate calls.
    void block() {
        // Each block opens with a SUB row.
        line(u"", QString(), QStringLiteral("本层小计"), {}, QStringLiteral("SUB"));
        // Gives 12 to 21 item rows per block.
        const int items = 12 + pick(10);
        for (int i = 0; i < items && m_row <= m_last; ++i) {
            const Item& it = Items[size_t(pick(int(Items.size())))];
            QString variable;
            // Drawn for every row, even when a later case replaces it, so each row consumes its
            // draws.
            QString formula = measuredFormula();
            // Kinds 0 to 19: 0–4 define, 5–7 combine two variables, 8 sums one, 9 is SUMU, and 10
            // may sum a range. The remaining kinds, and the cases whose conditions fail, keep the
            // measured formula.
            const int kind = pick(20);
            if (kind < 5) { // a fifth of the rows define a variable
                // The counter runs on across chapters, for example "GS3", then "PS4" in the next
                // chapter, so no two variables share a name.
                variable = m_prefix + QString::number(++m_variables);
                // m_defined holds the whole chapter's variables, so the SUMJ row closes each block
                // from the first one defined in its chapter onwards.
                m_defined.append(variable);
            } else if (kind < 8 && m_defined.size() > 2) {
                formula = m_defined[pick(int(m_defined.size()))] + QStringLiteral("*2+") +
                          m_defined[pick(int(m_defined.size()))];
            } else if (kind == 8 && m_defined.size() > 2) {
                // Sums the variable defined last.
                formula = QStringLiteral("SUM(") + m_defined.back() + u')';
            } else if (kind == 9) {
                formula = QStringLiteral("SUMU(3)");
            } else if (kind == 10 && m_defined.size() > 5 && pick(2) == 0) {
                // Spans the last four numbers. With m_variables at 7 and prefix GS this gives
                // "SUM(GS4:GS7)".
                formula = QStringLiteral("SUM(%1%2:%3)")
                              .arg(m_prefix)
                              .arg(m_variables - 3)
                              .arg(m_variables);
            }
            // One row in four gets a multiplier of 2 to 6, sometimes with the unit 台, for example
            // "4台".
            const QString multiplier =
                pick(4) == 0 ? number(2, 6, 0) + (pick(2) ? QStringLiteral("台") : QString())
                             : QString();
            // The remark "见图" falls to about one row in five.
            line(it.code, s(Places[size_t(pick(int(Places.size())))]), s(it.name), s(it.unit),
                 formula, multiplier, variable, pick(5) == 0 ? QStringLiteral("见图") : QString());
        }
        // dressing() draws no random numbers, so the plain rows get the same values with or
        // without it; their row numbers do shift.
        if (m_dressed)
            dressing();
        // A SUJ item with its unnamed parts and an aside row.
        line(u"9-12", QString(), QStringLiteral("镀锌薄钢板通风管道"), QStringLiteral("10m2"),
             QStringLiteral("SUJ"));
        // Gives two to four parts under the SUJ row. Only the second part is marked "&".
        const int parts = 2 + pick(3);
        // This loop does not check the last row itself; line() stops writing once it is past
        // m_last.
        for (int p = 0; p < parts; ++p)
            line(p == 1 ? u"&" : u"", QStringLiteral("风管"), QString(), {},
                 QStringLiteral("(0.5+0.3)*2*") + number(3, 12, 1));
        // SUMJ over the variables of the block.
        if (!m_defined.isEmpty())
            line(u"", QString(), QStringLiteral("管道合计"), QStringLiteral("m"),
                 QStringLiteral("SUMJ(") + m_prefix + u')');
    }

    // Rows that draw nothing from the random numbers, so that the plain rows
    // stay as they are.
    void dressing() {
        // A "***" subheading row.
        line(u"***", QString(), QStringLiteral("阀门及附件"));
        // A long name that wraps and a remark with a CRLF line break inside.
        const int named = line(u"9-26", QStringLiteral("机房"),
                               QStringLiteral("镀锌薄钢板矩形风管 δ=0.75mm 周长≤2000mm，咬口连接，"
                                              "含法兰、加固框及吊托支架制作安装"),
                               QStringLiteral("10m2"), QStringLiteral("(0.5+0.32)*2*14.5[主管]"), {},
                               {}, QStringLiteral("甲供材\r\n见设计说明"));
        // line() returns a row past m_last when nothing was written, so the comment goes only onto
        // a written row.
        if (named <= m_last)
            m_d.setComment(detailcol::Formula, named, QStringLiteral("按图纸 S-03 量取"));
        // The bracket is left open, as in a formula the user has not finished.
        line(u"8-7", QString(), QStringLiteral("螺纹阀门 DN25"), QStringLiteral("个"),
             QStringLiteral("2*3[未完"));
    }

    bool m_dressed;
    // Never reset, so variable numbers keep rising over the whole sheet.
    int m_variables = 0;
    QString m_prefix;
    QStringList m_defined; // variables of the current chapter
};

// The letters shape: every variable is one of a few letters and a number
// counted per letter, so SUM over a letter takes thousands of rows.
class LetterWriter : public RowWriter {
public:
    using RowWriter::RowWriter;

    // Unlike the trades writer, there is no prefix and no per-chapter reset: every variable stays
    // available to later rows. Each chapter has three to five sections.
    void run() {
        int chapter = 0;
        while (m_row <= m_last) {
            line(u"*", QString(), s(Chapters[size_t(chapter++ % Chapters.size())]));
            const int sections = 3 + pick(3);
            for (int f = 0; f < sections && m_row <= m_last; ++f) {
                line(u"**", s(Floors[size_t(f % int(Floors.size()))]), QStringLiteral("管道安装"));
                block();
            }
        }
    }

private:
    static constexpr std::array<char16_t, 6> Letters{u'A', u'B', u'G', u'I', u'L', u'W'};

    // One letter from Letters as a QString.
    QString letter() { return QString(QChar(Letters[size_t(pick(int(Letters.size())))])); }
    // A random variable already defined; callers check first that the list is not empty.
    const QString& defined() { return m_defined[pick(int(m_defined.size()))]; }

    void block() {
        line(u"", QString(), QStringLiteral("本节小计"), {}, QStringLiteral("SUB"));
        // Gives 15 to 30 item rows per block.
        const int items = 15 + pick(16);
        for (int i = 0; i < items && m_row <= m_last; ++i) {
            const Item& it = Items[size_t(pick(int(Items.size())))];
            QString variable;
            QString formula = measuredFormula();
            // Kinds 0 to 39: 0–7 define a variable, 8–15 read variables, 16 sums letters and 17 is
            // SUMU. The others keep the measured formula.
            const int kind = pick(40);
            if (kind < 8) { // a fifth of the rows define a variable
                const QString l = letter();
                // QHash::operator[] starts a new letter at 0, so the first B variable is "B1" and
                // the next is "B2".
                variable = l + QString::number(++m_count[l]);
                m_defined.append(variable);
            } else if (kind < 16 && !m_defined.isEmpty()) { // a fifth read one to three
                formula = defined();
                // Adds 0 to 2 more references, for example "A3*2+L1+I7".
                const int more = pick(3);
                for (int k = 0; k < more; ++k)
                    formula += (pick(2) ? QStringLiteral("*2+") : QStringLiteral("+")) + defined();
            } else if (kind == 16) {
                const QString x = letter();
                switch (pick(3)) {
                case 0: formula = QStringLiteral("SUM(%1)").arg(x); break;
                case 1: formula = QStringLiteral("SUM(%1)*2").arg(x); break;
                // The second letter is drawn separately and may equal x.
                default: formula = QStringLiteral("SUM(%1)+SUM(%2)").arg(x, letter()); break;
                }
            } else if (kind == 17) {
                // The argument runs from 3 to 8.
                formula = QStringLiteral("SUMU(%1)").arg(3 + pick(6));
            }
            // One row in five gets a bare multiplier; these rows have no remark.
            line(it.code, s(Places[size_t(pick(int(Places.size())))]), s(it.name), s(it.unit),
                 formula, pick(5) == 0 ? number(2, 6, 0) : QString(), variable);
        }
    }

    QHash<QString, int> m_count; // the last number of each letter
    QStringList m_defined;
};

} // namespace

void generateTakeOff(Sheet& detail, const TakeOffOptions& options) {
    // All writes happen inside one bulk update, so nothing is evaluated while rows are filled.
    BulkUpdate bulk(detail);
    // Only widens the sheet; a sheet with more columns keeps them.
    if (detail.columnCount() < detailcol::Count)
        detail.setColumnCount(detailcol::Count);
    if (options.shape == TakeOffShape::Letters)
        LetterWriter(detail, options).run();
    else
        TradesWriter(detail, options).run();
}

} // namespace quantor

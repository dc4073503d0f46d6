/*
 * Builds the fixed tables behind the formula input aids, plus two rules: inserting text at a
 * keypad caret and listing a detail sheet's headings. Each table function builds a fresh list on
 * every call, in display order. headings scans the sheet once to collect the chapter and section
 * rows, their contexts and how often each name occurs. A second pass then prefixes repeated names
 * with their context.
 */
#include "engine/calculators/inputaids.h"

#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quantor::inputaids {

QList<SymbolButton> toolbarButtons() {
    // Full-width captions insert their ASCII forms, and pair marks the three bracket buttons that
    // insert both halves at once.
    QList<SymbolButton> b = {
        {u"（"_s, u"("_s},         {u"）"_s, u")"_s},         {u"（）"_s, u"()"_s, true},
        {u"[ ]"_s, u"[]"_s, true}, {u"{ }"_s, u"{}"_s, true}, {u"＋"_s, u"+"_s},
        {u"－"_s, u"-"_s},         {u"×"_s, u"*"_s},          {u"÷"_s, u"/"_s},
    };
    // Padded captions are inserted trimmed, so " m " inserts "m"; the digit captions below are
    // padded the same way. The finished list holds 44 buttons.
    for (const QString& unit : {u" m "_s, u"m2"_s, u"m3"_s, u"Kg"_s, u" t "_s})
        b.push_back({unit, unit.trimmed()});
    for (const QString& arrow : {u"↑"_s, u"↓"_s, u"←"_s, u"→"_s})
        b.push_back({arrow, arrow});
    for (int d = 0; d <= 9; ++d)
        b.push_back({u" "_s + QString::number(d) + u" "_s, QString::number(d)});
    for (const QString& unit :
         {u"台"_s, u"个"_s, u"只"_s, u"套"_s, u"部"_s, u"付"_s, u"副"_s, u"组"_s, u"根"_s, u"处"_s,
          u"块"_s, u"条"_s, u"芯"_s, u"层"_s, u"户"_s, u"系统"_s})
        b.push_back({unit, unit});
    return b;
}

QList<KeypadKey> keypadKeys() {
    QList<KeypadKey> k;
    // Ten digits, the point, six operators and brackets, the space, two bracket pairs and four
    // action keys make the 24 keys. The two "←" keys differ only in hint and action.
    for (const char16_t* c : {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0"})
        k.push_back({QString::fromUtf16(c), QString(), KeypadKey::Insert, QString::fromUtf16(c)});
    k.push_back({u"."_s, u"小数点"_s, KeypadKey::Insert, u"."_s});
    for (const char16_t* c : {u"+", u"-", u"(", u")"})
        k.push_back({QString::fromUtf16(c), QString(), KeypadKey::Insert, QString::fromUtf16(c)});
    k.push_back({u"×"_s, QString(), KeypadKey::Insert, u"*"_s});
    k.push_back({u"÷"_s, QString(), KeypadKey::Insert, u"/"_s});
    k.push_back({u"空格"_s, QString(), KeypadKey::Insert, u" "_s});
    k.push_back({u"( )"_s, QString(), KeypadKey::Insert, u"()"_s});
    k.push_back({u"[ ]"_s, QString(), KeypadKey::Insert, u"[]"_s});
    k.push_back({u"←"_s, u"退格键"_s, KeypadKey::Backspace, QString()});
    k.push_back({u"←"_s, u"向左键"_s, KeypadKey::Left, QString()});
    k.push_back({u"→"_s, u"向右键"_s, KeypadKey::Right, QString()});
    k.push_back({u"Enter"_s, u"回车键"_s, KeypadKey::Enter, QString()});
    return k;
}

QStringList symbolTable() {
    // One line per grid row; entries separated by single spaces. Two entries
    // are not one character: "KL", and "∩ " opening the twelfth row.
    const QString rows = QString::fromUtf8(R"(① ② ③ ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩ Ⅰ Ⅱ Ⅲ Ⅳ Ⅴ Ⅵ Ⅶ
Ⅷ Ⅷ Ⅹ Ⅺ Ⅻ Ⅷ ⑴ ⑵ ⑶ ⑷ ⑸ ⑹ ⑺ ⑻ ⑼ ⑽ ⑾
⑿ ⒀ ⒁ ⒂ ⒃ ⒄ ⒅ ⒆ ⒇ ～ - ∕ ℉ ㏒ ㏑ ㏕ ℡
㏎ ㏄ ㎞ ㎝ ㎜ ㎎ ¤ ￡ ￠ ＄ ㊣ ◎ … ♂ ♀ ‰ №
≦ ≧ ≡ ≒ ≌ ∽ ∝ ∞ ∈ √ ∟ ∠ ∣ ∥ ∧ ∨ ∩
∪ ∫ ∮ ∴ ∵ ∷ ⊙ ⊥ ⊿ ∏ % § KL δ θ Φ Ω
ㄈ ￥ ℃ ‰ π Σ ψ ＆ μ φ × ÷ ± ≤ ≥ ≈ ≠
∽ ≮ ≯ № ∠ √ 《 》 〈 〉 Ⅰ Ⅱ Ⅲ Ⅳ Ⅴ Ⅵ Ⅶ
Ⅷ Ⅸ Ⅹ Ⅺ Ⅻ ㈠ ㈡ ㈢ ㈣ ㈤ ㈥ ㈦ ㈧ ㈨ ㈩ 零 壹
贰 叁 肆 伍 陆 柒 扒 玖 拾 佰 仟 万 亿 分 厘 毫 微
☆ ★ ○ ● ◎ ◇ ◆ □ ■ △ ▲ ※ → ← ↑ ↓ ∪
∩ 『 』 〖 〗 【 】 ㏒ ㏑ ※ § ∑ ∏ 梁 板 柱 墙
层 轴 砼 桩 厚 长 宽 高 洞 洞 厚 内 增 轴)");
    // Each text line becomes one grid row of entries.
    QStringList cells;
    for (const QString& line : rows.split(u'\n'))
        cells += line.split(u' ');
    // Splitting on single spaces cannot keep a trailing space, so the "∩ " entry is written over
    // cell 187 (row 11, column 0) after the split.
    cells[11 * SymbolColumns] = u"∩ "_s;
    // The last text line yields only 14 entries, so empty cells fill the grid up to 221.
    while (cells.size() < SymbolColumns * SymbolRows)
        cells.push_back(QString());
    return cells;
}

QList<SpecialSymbol> specialSymbols() {
    return {{u"长划线"_s, u"—"_s},
            {u"短划线"_s, u"–"_s},
            {u"全角空格"_s, QString(QChar(0x3000))},
            {u"半角空格"_s, u" "_s},
            {u"不间断空格"_s, QString(3, QChar(0x3000))},
            {u"小节"_s, u"§"_s},
            {u"省略号"_s, u"…"_s},
            {u"左单引号"_s, u"‘"_s},
            {u"右单引号"_s, u"’"_s},
            {u"左双引号"_s, u"\""_s},
            {u"右双引号"_s, u"\""_s},
            {u"加号"_s, u"+"_s},
            {u"减号"_s, u"-"_s},
            {u"乘号"_s, u"×"_s},
            {u"除号"_s, u"÷"_s}};
}

// The caret is clamped first: -3 becomes 0, and 9 in "ab" becomes 2. For "a+b", caret 1 and "()",
// the result is "a()+b" with caret 3.
KeypadInsertion keypadInsert(const QString& editorText, int caret, const QString& text) {
    const int at = std::clamp(caret, 0, int(editorText.size()));
    return {editorText.left(at) + text + editorText.mid(at), at + int(text.size())};
}

namespace {

// A "*" or "**" row without an item name is left out of the drop-down.
bool isListedHeading(const Sheet& detail, int row) {
    const QString mark = detail.text(detailcol::Code, row);
    return (mark == u"*"_s || mark == u"**"_s) && !detail.text(detailcol::Name, row).isEmpty();
}

} // namespace

QList<Heading> headings(const Sheet& detail) {
    QList<Heading> list;
    QStringList contexts;
    QHash<QString, int> uses;
    QString chapter;
    // Row 0 is never considered.
    for (int row = 1; row < detail.rowCount(); ++row) {
        if (!isListedHeading(detail, row))
            continue;
        const QString& name = detail.text(detailcol::Name, row);
        const bool isChapter = detail.text(detailcol::Code, row) == u"*"_s;
        if (isChapter)
            chapter = name;
        const QString& place = detail.text(detailcol::Location, row);
        // A chapter row without a location gets an empty context and is never prefixed. A section
        // row falls back to the name of the last chapter above it, or to nothing before the first
        // chapter.
        contexts.push_back(!place.isEmpty() ? place : isChapter ? QString() : chapter);
        list.push_back({name, row});
        ++uses[name];
    }
    // The prefix needs the total count of each name, so it cannot be added in the first loop. A
    // context equal to the name is skipped: "给水支管" under chapter "给水支管" stays as it is.
    for (qsizetype i = 0; i < list.size(); ++i) {
        Heading& h = list[i];
        if (uses.value(h.text) > 1 && !contexts[i].isEmpty() && contexts[i] != h.text)
            h.text = contexts[i] + u' ' + h.text;
    }
    return list;
}

} // namespace quantor::inputaids

/*
 * Reads note text into StyledText, as RTF when it starts with "{\rtf" and as plain text otherwise.
 * Parser::run walks the bytes once, splitting them into groups, control words, control symbols,
 * hex escapes and text bytes. Each '{' pushes a copy of the current State and its '}' pops it, so
 * format and destination end with their group. Characters go through put into runText_ and become
 * a run in out_ at every flush, which each control word and brace triggers. High bytes and \'hh
 * escapes gather in bytes_ and are decoded together with the current font's code page, or the
 * document's. The font and colour tables fill fonts_ and colours_ as read, for \f and \cf to use.
 */
#include "engine/fileformat/rtf/rtfreader.h"

#include "engine/fileformat/gbk.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantor {

namespace {

// Text feeds the output; Skip drops everything until its group closes; FontTable and ColourTable
// collect table entries instead of text.
enum class Destination { Text, Skip, FontTable, ColourTable };

struct Font {
    QString name;
    int codePage = 0; // 0: the document's
};

// One per open group; groupOpen copies the top, so a nested group starts with its parent's
// settings and its changes vanish at its '}'.
struct State {
    TextFormat format;
    Alignment alignment = Alignment::Left;
    int unicodeSkip = 1;
    int codePage = 0; // 0: the document's
    // After \dbch the associated properties (\af, \afs, \ab, \ai) are those
    // of the double-byte text, which is what Chinese notes are made of.
    bool doubleByte = false;
    Destination destination = Destination::Text;
};

// Control words the parser acts on; a word not in wordOf's table is Unknown and controlWord
// ignores it.
enum class Word {
    Unknown, Bin, FontTable, ColourTable, SkippedDestination, AnsiCodePage, DefaultFont, Font,
    FontCharset, FontCodePage, Red, Green, Blue, DoubleByte, SingleByte, AssociatedFont,
    AssociatedSize, AssociatedBold, AssociatedItalic, FontSize, Bold, Italic, UnderlineNone,
    Underline, Plain, ColourIndex, ParagraphDefault, AlignLeft, AlignCentre, AlignRight,
    AlignJustify, Paragraph, Line, Tab, Unicode, UnicodeSkip, Character,
};

// The table is built once, on the first call. The word is looked up without its parameter: "\fs24"
// is looked up as "fs".
Word wordOf(QByteArrayView w) {
    static const std::unordered_map<std::string_view, Word> words = [] {
        std::unordered_map<std::string_view, Word> m{
            {"bin", Word::Bin}, {"fonttbl", Word::FontTable}, {"colortbl", Word::ColourTable},
            {"ansicpg", Word::AnsiCodePage}, {"deff", Word::DefaultFont}, {"f", Word::Font},
            {"fcharset", Word::FontCharset}, {"cpg", Word::FontCodePage}, {"red", Word::Red},
            {"green", Word::Green}, {"blue", Word::Blue}, {"dbch", Word::DoubleByte},
            {"loch", Word::SingleByte}, {"hich", Word::SingleByte}, {"rtlch", Word::SingleByte},
            {"ltrch", Word::SingleByte}, {"af", Word::AssociatedFont},
            {"afs", Word::AssociatedSize}, {"ab", Word::AssociatedBold},
            {"ai", Word::AssociatedItalic}, {"fs", Word::FontSize}, {"b", Word::Bold},
            {"i", Word::Italic}, {"ulnone", Word::UnderlineNone}, {"plain", Word::Plain},
            {"cf", Word::ColourIndex}, {"pard", Word::ParagraphDefault}, {"ql", Word::AlignLeft},
            {"qc", Word::AlignCentre}, {"qr", Word::AlignRight}, {"qj", Word::AlignJustify},
            {"qd", Word::AlignJustify}, {"par", Word::Paragraph}, {"sect", Word::Paragraph},
            {"row", Word::Paragraph}, {"line", Word::Line}, {"tab", Word::Tab},
            {"cell", Word::Tab}, {"u", Word::Unicode}, {"uc", Word::UnicodeSkip}};
        // Every kind of underline reads as underline.
        for (const char* u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                              "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                              "ulthldash", "ululdbwave", "ulw", "ulwave"})
            m.emplace(u, Word::Underline);
        // These become a single character through characterOf; emspace, enspace and qmspace have
        // no entry there and become a plain space.
        for (const char* c : {"emdash", "endash", "bullet", "lquote", "rquote", "ldblquote",
                              "rdblquote", "emspace", "enspace", "qmspace"})
            m.emplace(c, Word::Character);
        // Destinations whose content is no text of the notes.
        for (const char* d :
             {"stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
              "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
              "listtable", "listoverridetable", "rsidtbl", "generator", "pgdsctbl", "revtbl",
              "filetbl", "template", "nonshppict", "shpinst", "bkmkstart", "bkmkend", "xe", "tc",
              "private", "annotation", "atnid", "atnauthor", "userprops", "mmathPr"})
            m.emplace(d, Word::SkippedDestination);
        return m;
    }();
    // The view is only used for the lookup; no copy of the word is made.
    const auto it = words.find(std::string_view(w.data(), size_t(w.size())));
    return it == words.end() ? Word::Unknown : it->second;
}

char16_t characterOf(QByteArrayView w) {
    if (w == QByteArrayView("emdash")) return 0x2014;
    if (w == QByteArrayView("endash")) return 0x2013;
    if (w == QByteArrayView("bullet")) return 0x2022;
    if (w == QByteArrayView("lquote")) return 0x2018;
    if (w == QByteArrayView("rquote")) return 0x2019;
    if (w == QByteArrayView("ldblquote")) return 0x201C;
    if (w == QByteArrayView("rdblquote")) return 0x201D;
    return u' ';
}

// Maps a font table's \fcharset number to a Windows code page; an unlisted charset gives 0, so
// that font falls back to the document's code page.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 0: case 2: case 77: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

// Gives a name QStringDecoder understands; the single-byte pages 1250 to 1258 and 874 are built
// from the number, e.g. 1251 gives "windows-1251", and any other unlisted page falls back to
// "GBK".
QByteArray encodingName(int codePage) {
    switch (codePage) {
    case 936: return QByteArrayLiteral("GBK");
    case 950: return QByteArrayLiteral("Big5");
    case 932: return QByteArrayLiteral("Shift_JIS");
    case 949: return QByteArrayLiteral("windows-949");
    case 65001: return QByteArrayLiteral("UTF-8");
    default:
        if ((codePage >= 1250 && codePage <= 1258) || codePage == 874)
            return "windows-" + QByteArray::number(codePage);
        return QByteArrayLiteral("GBK");
    }
}

// The calling thread's stateless decoder of an encoding (GBK when the name
// is unknown). Opening one costs more than decoding a note, and the names
// are few (encodingName).
QStringDecoder& decoderFor(const QByteArray& name) {
    // GBK uses the shared decoder of gbk.cpp instead of a second entry in this map.
    if (name == "GBK")
        return gbkDecoder();
    thread_local std::map<QByteArray, std::unique_ptr<QStringDecoder>> decoders;
    // operator[] adds an empty entry the first time a name is seen; std::map nodes do not move, so
    // references handed out stay valid as the map grows.
    std::unique_ptr<QStringDecoder>& decoder = decoders[name];
    if (!decoder) {
        decoder = std::make_unique<QStringDecoder>(name.constData(),
                                                   QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            return gbkDecoder();
    }
    return *decoder;
}

// Built and run once per read: its members carry the half-read run, pending bytes and table entry
// between tokens.
class Parser {
public:
    explicit Parser(QByteArrayView data) : data_(data) {}

    StyledText run();

private:
    // Tokens
    void groupOpen();
    bool groupClose(); // false when the outermost group ends
    void controlWord(QByteArrayView word, bool hasParam, qint64 param);
    void controlSymbol(char c);
    void textByte(char c);
    void codeByte(char byte);

    void flush();
    void flushBytes();
    void endParagraph();
    void put(QChar c);
    void putText(const QString& s);
    QString decode(const QByteArray& bytes, int codePage);
    int effectiveCodePage(int codePage) const { return codePage ? codePage : documentCodePage_; }
    TextFormat plainFormat() const;
    void commitFont();
    void commitColour();

    State& top() { return stack_.back(); }

    QByteArrayView data_;
    qsizetype pos_ = 0;
    std::vector<State> stack_;
    // While nonzero, braces neither push nor pop, so text in the groups beyond the limit takes the
    // state of the deepest kept group.
    int overflow_ = 0; // groups opened beyond MaxDepth
    int pendingSkip_ = 0; // fallback characters still to skip after \uN

    StyledText out_;
    QString runText_;
    TextFormat runFormat_;
    // The two bytes of a double-byte character can arrive as two separate \'hh escapes, so they
    // are decoded only together, at the next flushBytes.
    QByteArray bytes_; // \'hh and raw high bytes waiting for their decoding

    // Used until \ansicpg sets another; it is only replaced by a positive value, so
    // effectiveCodePage never gives 0.
    int documentCodePage_ = 936;
    // -1 until \deff: plainFormat and \plain then find no font and keep the default family.
    int defaultFont_ = -1;
    QHash<qint64, Font> fonts_;
    // Number, code page and name of the font table entry being read; commitFont stores them
    // together.
    qint64 fontNumber_ = -1; // the font being read in the font table
    int fontCodePage_ = 0;
    QString fontName_;
    std::vector<Colour> colours_;
    // Components of the colour table entry being read; colourSet_ tells an entry with components
    // from an empty one (a bare ';').
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;
    // True right after a paragraph ends and cleared by the next kept character; run uses it to
    // drop the empty paragraph a final \par leaves.
    bool endedWithParagraph_ = false;
    // Runs added to out_ so far, counted against MaxRuns.
    qsizetype runs_ = 0;
    // Starts at 1 to count the paragraph out_ begins with, so MaxParagraphs includes it.
    qsizetype paragraphs_ = 1;
    // Caches decoderFor per code page, so encodingName and the name lookup run once per page in a
    // read.
    std::map<int, QStringDecoder*> decoders_; // of decoderFor()
};

StyledText Parser::run() {
    // The base state; the first '{' pushes a second, and groupClose ends the parse when the stack
    // is down to these two.
    stack_.push_back(State{});
    const qsizetype n = data_.size();
    while (pos_ < n) {
        const char c = data_[pos_++];
        if (c == '{') {
            pendingSkip_ = 0;
            groupOpen();
        } else if (c == '}') {
            pendingSkip_ = 0;
            if (!groupClose())
                break;
        } else if (c == '\\') {
            if (pos_ >= n)
                break;
            const char d = data_[pos_];
            // A control word is its letters, an optional '-' and digits as parameter, then at most
            // one space that belongs to the word and is not text.
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype start = pos_;
                while (pos_ < n &&
                       ((data_[pos_] >= 'a' && data_[pos_] <= 'z') ||
                        (data_[pos_] >= 'A' && data_[pos_] <= 'Z')))
                    ++pos_;
                const QByteArrayView word = data_.sliced(start, pos_ - start);
                bool negative = false, hasParam = false;
                qint64 param = 0;
                if (pos_ < n && data_[pos_] == '-') {
                    negative = true;
                    ++pos_;
                }
                int digits = 0;
                while (pos_ < n && data_[pos_] >= '0' && data_[pos_] <= '9') {
                    // Only the first ten digits count, so param stays at most 9,999,999,999 and
                    // cannot overflow; further digits are consumed and ignored.
                    if (digits < 10)
                        param = param * 10 + (data_[pos_] - '0');
                    ++digits;
                    ++pos_;
                }
                hasParam = digits > 0;
                if (negative)
                    param = -param;
                if (pos_ < n && data_[pos_] == ' ')
                    ++pos_;
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                    if (word == QByteArrayView("bin") && hasParam && param > 0)
                        pos_ += std::min<qint64>(param, n - pos_);
                    continue;
                }
                controlWord(word, hasParam, param);
            } else {
                ++pos_;
                if (d == '\'') {
                    // Reads up to two hex digits; each counts as a fallback character even if
                    // broken, as the next check shows.
                    int value = 0, digits = 0;
                    while (digits < 2 && pos_ < n) {
                        const int h = QChar::fromLatin1(data_[pos_]).isDigit()
                                          ? data_[pos_] - '0'
                                          : (data_[pos_] >= 'a' && data_[pos_] <= 'f') ? data_[pos_] - 'a' + 10
                                          : (data_[pos_] >= 'A' && data_[pos_] <= 'F') ? data_[pos_] - 'A' + 10
                                                                                       : -1;
                        if (h < 0)
                            break;
                        value = value * 16 + h;
                        ++digits;
                        ++pos_;
                    }
                    if (pendingSkip_ > 0) {
                        --pendingSkip_;
                        continue;
                    }
                    // A broken escape is dropped; what follows reads as text.
                    if (digits == 2)
                        codeByte(char(value));
                    continue;
                }
                // An escaped line end is not taken as a fallback character: it goes on to
                // controlSymbol and can still end a paragraph.
                if (pendingSkip_ > 0 && d != '\r' && d != '\n') {
                    --pendingSkip_;
                    continue;
                }
                controlSymbol(d);
            }
        } else if (c == '\r' || c == '\n') {
            continue; // line ends of the file are no text
        } else if (pendingSkip_ > 0) {
            --pendingSkip_;
        } else {
            textByte(c);
        }
    }
    flush();
    // A trailing empty paragraph left by a last \par is removed, keeping at least one: "{\rtf1
    // A\par}" gives one paragraph "A", not "A" and an empty one. Otherwise the last paragraph
    // takes the alignment in force at the end.
    if (endedWithParagraph_ && out_.paragraphs().size() > 1 && out_.paragraphs().last().runs.isEmpty())
        out_.paragraphs().removeLast();
    else
        out_.setLastAlignment(top().alignment);
    return out_;
}

// Flushes first so text before the brace keeps its format. Groups past MaxDepth are only counted
// in overflow_, and closing braces count them down before any pop.
void Parser::groupOpen() {
    flush();
    if (overflow_ > 0 || int(stack_.size()) > RtfReader::MaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(top());
}

bool Parser::groupClose() {
    flush();
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    // A font table entry whose ';' is missing before the '}' is still stored.
    if (top().destination == Destination::FontTable && !fontName_.isEmpty())
        commitFont();
    if (stack_.size() <= 2)
        return false; // the outermost group ends the text
    stack_.pop_back();
    return true;
}

// What \plain resets to: a default TextFormat whose family is the \deff font's when the table has
// it.
TextFormat Parser::plainFormat() const {
    TextFormat f;
    if (const auto it = fonts_.constFind(defaultFont_); it != fonts_.cend())
        f.family = it->name;
    return f;
}

// Flushes first, so text read so far ends its run under the old format. Destination words act
// everywhere; then skipped groups and unknown words stop; header and table words act in any
// destination left; the rest act only in text.
void Parser::controlWord(QByteArrayView w, bool hasParam, qint64 param) {
    flush();
    State& s = top();
    const int p = int(std::clamp<qint64>(param, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    const Word word = wordOf(w);
    switch (word) {
    case Word::Bin:
        // \bin's data is raw bytes, stepped over as a whole and clamped to what is left, so none
        // of it is read as tokens.
        if (hasParam && param > 0)
            pos_ += std::min<qint64>(param, data_.size() - pos_);
        return;
    case Word::FontTable:
        s.destination = Destination::FontTable;
        return;
    case Word::ColourTable:
        s.destination = Destination::ColourTable;
        return;
    case Word::SkippedDestination:
        s.destination = Destination::Skip;
        return;
    default:
        break;
    }
    if (s.destination == Destination::Skip || word == Word::Unknown)
        return;

    // Words of the tables and the document header.
    switch (word) {
    case Word::AnsiCodePage:
        if (hasParam && p > 0)
            documentCodePage_ = p;
        return;
    case Word::DefaultFont:
        defaultFont_ = p;
        return;
    case Word::Font:
        if (s.destination == Destination::FontTable) {
            // A new \f inside the table also ends the previous entry when its ';' was missing.
            if (!fontName_.isEmpty())
                commitFont();
            fontNumber_ = param;
            fontCodePage_ = 0;
        } else if (const auto it = fonts_.constFind(param); it != fonts_.cend()) {
            s.format.family = it->name;
            s.codePage = it->codePage;
        }
        return;
    case Word::FontCharset:
        if (s.destination == Destination::FontTable)
            fontCodePage_ = codePageOfCharset(p);
        return;
    case Word::FontCodePage:
        if (s.destination == Destination::FontTable && p > 0)
            fontCodePage_ = p;
        return;
    case Word::Red:
        red_ = p, colourSet_ = true;
        return;
    case Word::Green:
        green_ = p, colourSet_ = true;
        return;
    case Word::Blue:
        blue_ = p, colourSet_ = true;
        return;
    case Word::Unicode: // in the text and in font names
        if (hasParam) {
            put(QChar(char16_t(param & 0xFFFF)));
            pendingSkip_ = s.unicodeSkip;
        }
        return;
    case Word::UnicodeSkip:
        s.unicodeSkip = hasParam ? std::clamp(p, 0, 16) : 1;
        return;
    default:
        break;
    }
    if (s.destination != Destination::Text)
        return;

    switch (word) {
    case Word::DoubleByte:
        s.doubleByte = true;
        break;
    case Word::SingleByte:
        s.doubleByte = false;
        break;
    case Word::AssociatedFont:
    case Word::AssociatedSize:
    case Word::AssociatedBold:
    case Word::AssociatedItalic:
        // Dropping the leading 'a' turns the associated word into its plain one ("af" to "f",
        // "afs28" to "fs28"), applied only after \dbch.
        if (s.doubleByte)
            controlWord(w.sliced(1), hasParam, param);
        break;
    case Word::FontSize:
        // Half points: \fs20 is 10 pt; a missing, zero or negative value gives 24, and values are
        // capped at 3276.
        s.format.halfPoints = hasParam && p > 0 ? std::min(p, 3276) : 24;
        break;
    case Word::Bold:
        // \b and \b1 turn bold on, \b0 turns it off; italic and underline read the same way.
        s.format.bold = !hasParam || p != 0;
        break;
    case Word::Italic:
        s.format.italic = !hasParam || p != 0;
        break;
    case Word::UnderlineNone:
        s.format.underline = false;
        break;
    case Word::Underline:
        s.format.underline = !hasParam || p != 0;
        break;
    case Word::Plain:
        s.format = plainFormat();
        if (const auto it = fonts_.constFind(defaultFont_); it != fonts_.cend())
            s.codePage = it->codePage;
        else
            s.codePage = 0;
        break;
    case Word::ColourIndex:
        // \cf0 and indexes past the table give colour 0.
        s.format.colour = p > 0 && size_t(p) < colours_.size() ? colours_[size_t(p)] : 0;
        break;
    // \pard resets only the alignment here; other paragraph properties are not read.
    case Word::ParagraphDefault:
    case Word::AlignLeft:
        s.alignment = Alignment::Left;
        break;
    case Word::AlignCentre:
        s.alignment = Alignment::Centre;
        break;
    case Word::AlignRight:
        s.alignment = Alignment::Right;
        break;
    case Word::AlignJustify:
        s.alignment = Alignment::Justify;
        break;
    case Word::Paragraph:
        endParagraph();
        break;
    case Word::Line:
        // \line breaks the line within the paragraph as U+2028; \par, \sect and \row end the
        // paragraph, and \cell gives a tab.
        put(QChar(0x2028));
        break;
    case Word::Tab:
        put(u'\t');
        break;
    case Word::Character:
        put(QChar(characterOf(w)));
        break;
    default:
        break;
    }
}

void Parser::controlSymbol(char c) {
    flush();
    State& s = top();
    // \* makes the rest of the group a skipped destination, whether or not the word after it is
    // known.
    if (c == '*') {
        s.destination = Destination::Skip;
        return;
    }
    switch (c) {
    // Escaped braces and backslash go on as ordinary text bytes, so they also reach font names.
    case '\\': case '{': case '}':
        textByte(c);
        break;
    case '~':
        put(QChar(0x00A0));
        break;
    case '_':
        put(u'-');
        break;
    // A backslash before a line end breaks the paragraph, but only in text.
    case '\r': case '\n':
        if (s.destination == Destination::Text)
            endParagraph();
        break;
    case '\t':
        put(u'\t');
        break;
    default:
        break; // \- optional hyphen, \| \: index marks and others carry no text
    }
}

// Bytes from 0x80 up are kept for decoding; every ASCII byte first flushes the pending bytes, so
// decoded text stays in order before it.
void Parser::textByte(char c) {
    const State& s = top();
    if (s.destination == Destination::Skip)
        return;
    if (uchar(c) >= 0x80) {
        codeByte(c);
        return;
    }
    flushBytes();
    if (s.destination == Destination::FontTable) {
        // In the font table ';' ends the entry; in the colour table only ';' matters, since the
        // components come as control words.
        if (c == ';')
            commitFont();
        else if (uchar(c) >= 0x20)
            fontName_ += QLatin1Char(c);
    } else if (s.destination == Destination::ColourTable) {
        if (c == ';')
            commitColour();
    } else if (c == '\t') {
        put(u'\t');
    } else if (uchar(c) >= 0x20) {
        put(QLatin1Char(c));
    }
}

// Collected only where text or a font name is being read; in the colour table and skipped groups
// high bytes are dropped.
void Parser::codeByte(char byte) {
    if (top().destination == Destination::Text || top().destination == Destination::FontTable)
        bytes_ += byte;
}

void Parser::put(QChar c) {
    // Inside the font table characters build the font name instead, without control characters or
    // line breaks.
    if (top().destination == Destination::FontTable) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x2028)
            fontName_ += c;
        return;
    }
    if (top().destination != Destination::Text)
        return;
    if (c.unicode() < 0x20 && c != u'\t')
        return; // control characters (from \uN) are no text
    // Every change of format flushes the run first.
    if (runText_.isEmpty())
        runFormat_ = top().format;
    endedWithParagraph_ = false;
    runText_ += c;
}

void Parser::putText(const QString& s) {
    for (QChar c : s)
        put(c);
}

void Parser::flushBytes() {
    if (bytes_.isEmpty())
        return;
    // Takes the bytes and empties the buffer in one step.
    const QByteArray b = std::exchange(bytes_, {});
    // Through put: decoded bytes may hold control characters too, which
    // neither a name nor a text keeps.
    putText(decode(b, effectiveCodePage(top().destination == Destination::FontTable
                                            ? fontCodePage_
                                            : top().codePage)));
}

// Past the caps, text joins the last run and paragraph breaks become line
// breaks: the text stays, the memory stays in proportion to it.
constexpr qsizetype MaxRuns = 200000;
constexpr qsizetype MaxParagraphs = 100000;

void Parser::flush() {
    flushBytes();
    if (runText_.isEmpty())
        return;
    QList<TextRun>& runs = out_.paragraphs().last().runs;
    // Past MaxRuns text joins the current paragraph's last run and takes its format; a paragraph
    // without runs still gets a new one. The count grows by how much the run list grew.
    if (runs_ >= MaxRuns && !runs.isEmpty()) {
        runs.last().text += runText_;
    } else {
        const qsizetype before = runs.size();
        out_.append(runText_, runFormat_);
        runs_ += runs.size() - before;
    }
    runText_.clear();
}

void Parser::endParagraph() {
    // Past the cap the break becomes a line break within the current paragraph, and no new
    // paragraph is made.
    if (paragraphs_ >= MaxParagraphs) {
        put(QChar(0x2028));
        return;
    }
    flush();
    // The ended paragraph takes the alignment in force at the break.
    out_.endParagraph(top().alignment);
    ++paragraphs_;
    endedWithParagraph_ = true;
}

QString Parser::decode(const QByteArray& bytes, int codePage) {
    // operator[] leaves a null pointer the first time a code page is seen.
    QStringDecoder*& decoder = decoders_[codePage];
    if (!decoder)
        decoder = &decoderFor(encodingName(codePage));
    return decoder->decode(bytes);
}

// Pending bytes are decoded into the name first. An entry before any \f number is dropped, and a
// repeated number replaces the earlier font.
void Parser::commitFont() {
    flushBytes();
    if (fontNumber_ >= 0)
        fonts_.insert(fontNumber_, Font{fontName_.trimmed(), fontCodePage_});
    fontName_.clear();
}

void Parser::commitColour() {
    // Each ';' adds one entry, so the \cf number is the index: "{\colortbl;\red255\green0\blue0;}"
    // gives 0 at index 0 and red at index 1.
    colours_.push_back(colourSet_ ? rgbColour(red_, green_, blue_) : Colour(0));
    red_ = green_ = blue_ = 0;
    colourSet_ = false;
}

// A UTF-8 byte-order mark marks UTF-8 and is dropped; text without one is read as GBK.
StyledText readPlain(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return StyledText::fromPlainText(QString::fromUtf8(bytes.sliced(3)));
    return StyledText::fromPlainText(fromGbk(bytes));
}

} // namespace

// Only the prefix is checked; anything else is read as plain text.
bool RtfReader::isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

StyledText RtfReader::read(QByteArrayView bytes) {
    if (!isRtf(bytes))
        return readPlain(bytes);
    return Parser(bytes).run();
}

} // namespace quantor

// .xlsx workbooks: the zip container through libzip, the small parts through
// QXmlStreamReader, the worksheet and its shared strings (nearly all of the
// bytes) through libxml2's SAX parser, which is several times faster.
#include "engine/output/excel/exceltexts.h"
#include "engine/output/excel/workbookreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <zip.h>

#include <cstring>

#include <optional>

namespace quantor {

namespace {

// No part of a workbook we read may unpack to more than this: a small file
// that claims gigabytes is refused instead of exhausting the memory.
constexpr zip_uint64_t MaxPartSize = 256u * 1024 * 1024;

class Package {
public:
    // The archive reads the caller's buffer in place (freep is 0, so nothing is copied or freed),
    // so the QByteArray must outlive the Package.
    explicit Package(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            // zip_open_from_source takes ownership of the source only when it succeeds, so on
            // failure the source is freed here.
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Package() {
        // zip_discard closes without writing anything back, which suits an archive opened
        // read-only.
        if (m_zip)
            zip_discard(m_zip);
    }
    // Copies are refused because two copies would each discard the same handle.
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString& name) const { return index(name) >= 0; }

    // The unpacked part, or nothing when it is missing or damaged.
    std::optional<QByteArray> part(const QString& name) const {
        const zip_int64_t i = index(name);
        if (i < 0)
            return std::nullopt;
        zip_stat_t st;
        // The size is checked before anything is allocated. Parts with an unknown size, or over
        // MaxPartSize, count as damaged.
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > MaxPartSize)
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(i), 0);
        if (!f)
            return std::nullopt;
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // A short read means truncated or corrupt data. It yields nothing rather than a partial
        // part.
        if (n != zip_int64_t(st.size))
            return std::nullopt;
        return data;
    }

private:
    zip_int64_t index(const QString& name) const {
        // The lookup ignores case. It returns -1 when no entry matches, which has() and part()
        // treat as missing.
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }
    zip_t* m_zip = nullptr;
};




bool isDateCode(QString code) {
    // Quoted literals, bracketed sections, backslash escapes and the two-character _x and *x
    // padding codes are removed first. Letters left over then decide. "dd/mm/yyyy" is a date;
    // "[Red]0;\"days\"" reduces to "0;" and is not; "[h]:mm" keeps ":mm" and is.
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    code.remove(quoted);
    for (QChar c : code) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'h' || l == u's' || l == u'm')
            return true;
    }
    return false;
}

bool isBuiltInDate(int id) {
    // Used only for numFmtId values that have no numFmt entry in the styles part.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// For each cell style, whether its number format shows a date.
std::vector<bool> dateStyles(const QByteArray& styles) {
    // Custom formats found so far, keyed by numFmtId. An entry here overrides the built-in ranges
    // for the same id.
    QHash<int, bool> custom;
    std::vector<bool> dates;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"numFmt") {
                const auto a = xml.attributes();
                custom.insert(a.value(QStringLiteral("numFmtId")).toInt(), isDateCode(a.value(QStringLiteral("formatCode")).toString()));
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == u"xf") {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                dates.push_back(custom.contains(id) ? custom.value(id) : isBuiltInDate(id));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return dates;
}


// ----- SAX reading of the large parts

bool is(const xmlChar* name, const char* literal) {
    // SAX2 passes local names without their prefix, so "c" matches whatever prefix the file uses.
    return std::strcmp(reinterpret_cast<const char*>(name), literal) == 0;
}

// The value of attribute `name` (SAX2 gives five pointers per attribute:
// name, prefix, namespace, value start, value end).
QByteArrayView attribute(int count, const xmlChar** attributes, const char* name) {
    for (int i = 0; i < count; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (is(a[0], name))
            return QByteArrayView(reinterpret_cast<const char*>(a[3]), a[4] - a[3]);
    }
    return {};
}

int columnOfBytes(QByteArrayView ref) {
    int col = 0;
    qsizetype i = 0;
    // Letters are read as a bijective base-26 number, at most four of them, and |0x20 folds case.
    // "AB12" gives A=1, then 1*26+2=28, so column 27 zero-based. A ref with no leading letter
    // gives -1.
    for (; i < ref.size() && i < 4 && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i)
        col = col * 26 + ((ref[i] | 0x20) - 'a' + 1);
    return i == 0 ? -1 : col - 1;
}

// Swallows libxml2's diagnostics. A parse failure still shows in the return value of
// xmlSAXUserParseMemory.
void silent(void*, const char*, ...) {}

bool parseSax(const QByteArray& part, xmlSAXHandler& handler, void* context) {
    // The SAX2 magic makes libxml2 call the namespace-aware startElementNs and endElementNs
    // callbacks set by the callers.
    handler.initialized = XML_SAX2_MAGIC;
    handler.warning = silent;
    handler.error = silent;
    handler.fatalError = silent;
    // The int cast holds because no part is larger than MaxPartSize. A return of 0 means the
    // document parsed.
    return xmlSAXUserParseMemory(&handler, context, part.constData(), int(part.size())) == 0;
}

// The texts of <si> elements, less their phonetic hints.
struct StringsSax {
    QStringList strings;
    QByteArray current;
    bool inText = false;
    // Depth of nested rPh elements. The t elements inside them hold phonetic hints and are
    // skipped.
    int phonetic = 0;

    static void start(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                      int, const xmlChar**) {
        auto* s = static_cast<StringsSax*>(ctx);
        if (is(name, "si"))
            s->current.clear();
        else if (is(name, "rPh"))
            ++s->phonetic;
        else if (is(name, "t"))
            s->inText = s->phonetic == 0;
    }
    static void end(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
        auto* s = static_cast<StringsSax*>(ctx);
        if (is(name, "si"))
            s->strings.push_back(QString::fromUtf8(s->current));
        else if (is(name, "rPh"))
            --s->phonetic;
        else if (is(name, "t"))
            s->inText = false;
    }
    static void characters(void* ctx, const xmlChar* text, int length) {
        auto* s = static_cast<StringsSax*>(ctx);
        if (s->inText)
            s->current.append(reinterpret_cast<const char*>(text), length);
    }
};

std::optional<QStringList> sharedStringsSax(const QByteArray& part) {
    StringsSax s;
    xmlSAXHandler h;
    // Callbacks left unset must be null, so libxml2 skips those events.
    std::memset(&h, 0, sizeof h);
    h.startElementNs = StringsSax::start;
    h.endElementNs = StringsSax::end;
    h.characters = StringsSax::characters;
    if (!parseSax(part, h, &s))
        return std::nullopt;
    return s.strings;
}

// The cells of a worksheet into a table.
struct SheetSax {
    // Inputs the caller sets before parsing. They are borrowed, not owned.
    const QStringList* strings = nullptr;
    const std::vector<bool>* dates = nullptr;
    bool date1904 = false;
    WorksheetTable* table = nullptr;

    // row stays -1 until the first row element. nextCol is the column given to a cell that has no
    // r attribute.
    int row = -1, nextCol = 0;
    bool inCell = false, inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    int col = 0, style = 0;
    QByteArray type, value, inlineText;

    static void start(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                      int count, int, const xmlChar** attributes) {
        auto* s = static_cast<SheetSax*>(ctx);
        if (is(name, "c")) {
            const QByteArrayView ref = attribute(count, attributes, "r");
            s->inCell = true;
            // A cell without a reference goes just after the last stored cell. A malformed
            // reference gives -1, and finishCell drops that cell.
            s->col = ref.isEmpty() ? s->nextCol : columnOfBytes(ref);
            s->type = attribute(count, attributes, "t").toByteArray();
            s->style = attribute(count, attributes, "s").toInt();
            s->value.clear();
            s->inlineText.clear();
        } else if (is(name, "row")) {
            // r is 1-based. When it is missing or 0, toInt gives 0, so the row follows the
            // previous one; the first such row becomes 0.
            const int given = attribute(count, attributes, "r").toInt() - 1;
            s->row = given >= 0 ? given : s->row + 1;
            s->nextCol = 0;
        } else if (s->inCell) {
            // v, is, rPh and t only count inside a cell, so the same names elsewhere in the sheet
            // are ignored.
            if (is(name, "v"))
                s->inValue = true;
            else if (is(name, "is"))
                s->inInline = true;
            else if (is(name, "rPh"))
                ++s->phonetic;
            else if (is(name, "t"))
                s->inText = s->inInline && s->phonetic == 0;
        }
    }
    static void end(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
        auto* s = static_cast<SheetSax*>(ctx);
        if (is(name, "c"))
            s->finishCell();
        else if (is(name, "v"))
            s->inValue = false;
        else if (is(name, "is"))
            s->inInline = false;
        else if (is(name, "rPh"))
            --s->phonetic;
        else if (is(name, "t"))
            s->inText = false;
    }
    static void characters(void* ctx, const xmlChar* text, int length) {
        auto* s = static_cast<SheetSax*>(ctx);
        if (s->inValue)
            s->value.append(reinterpret_cast<const char*>(text), length);
        else if (s->inText)
            s->inlineText.append(reinterpret_cast<const char*>(text), length);
    }

    void finishCell() {
        // All per-cell flags are reset, so a cell left open by odd nesting cannot carry text into
        // the next one.
        inCell = inValue = inInline = inText = false;
        phonetic = 0;
        // Rows and columns beyond the xlsx sheet limits are dropped, and nextCol does not move for
        // them.
        if (row < 0 || row >= 1048576 || col < 0 || col >= 16384)
            return;
        nextCol = col + 1;
        QString text;
        // t="s" is an index into the shared strings. An index that is unparsable or out of range
        // leaves text empty, so no cell is stored.
        if (type == "s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (ok && i >= 0 && i < strings->size())
                text = (*strings)[i];
        } else if (type == "inlineStr") {
            text = QString::fromUtf8(inlineText);
        } else if (type == "str" || type == "e") {
            text = QString::fromUtf8(value);
        } else if (type == "b") {
            text = value == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                text = QString::fromUtf8(value);
            else if (style >= 0 && size_t(style) < dates->size() && (*dates)[size_t(style)])
                text = WorkbookReader::dateText(number, date1904);
            else
                text = WorkbookReader::numberText(number);
        }
        // Empty results are never stored, so blank cells leave the table untouched.
        if (!text.isEmpty())
            table->setText(row, col, text);
    }
};


WorkbookRead failed(const QString& message) {
    WorkbookRead r;
    r.result = ExcelResult::failure(message);
    return r;
}

} // namespace

WorkbookRead readXlsxBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName) {
    const Package zip(bytes);
    if (!zip.isOpen())
        return failed(exceltexts::damaged(displayName));
    const auto workbook = zip.part(QStringLiteral("xl/workbook.xml"));
    const auto rels = zip.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    // When xl/workbook.xml exists but it or the relationships part cannot be read, the file is
    // reported damaged. When it is absent, the file is reported as not a workbook.
    if (!workbook || !rels)
        return failed(zip.has(QStringLiteral("xl/workbook.xml")) ? exceltexts::damaged(displayName)
                                                                : exceltexts::notAWorkbook(displayName));

    WorkbookRead r;
    QStringList sheetRels;
    bool date1904 = false;
    {
        QXmlStreamReader xml(*workbook);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == u"sheet") {
                r.sheetNames.push_back(a.value(QStringLiteral("name")).toString());
                // The relationship id is namespaced; its prefix may be any.
                QString id;
                for (const QXmlStreamAttribute& attr : a)
                    if (attr.name() == u"id")
                        id = attr.value().toString();
                // An id is pushed for every sheet, even an empty one, so sheetRels stays aligned
                // with sheetNames.
                sheetRels.push_back(id);
            } else if (xml.name() == u"workbookPr") {
                const auto v = a.value(QStringLiteral("date1904"));
                date1904 = v == u"1" || v == u"true";
            }
        }
        if (xml.hasError())
            return failed(exceltexts::damaged(displayName));
    }
    // sheetIndex is 0-based; the message shows it 1-based. The sheet names are kept in the failure
    // so a caller can still list them.
    if (sheetIndex < 0 || sheetIndex >= sheetRels.size()) {
        const QStringList names = r.sheetNames;
        r = failed(exceltexts::noSuchSheet(sheetIndex + 1, int(names.size())));
        r.sheetNames = names;
        return r;
    }
    QString target;
    {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            // When several Relationship entries carry the same Id, the last one wins.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship" &&
                xml.attributes().value(QStringLiteral("Id")) == sheetRels[sheetIndex])
                target = xml.attributes().value(QStringLiteral("Target")).toString();
        }
    }
    // A leading slash means the path is from the package root. Other targets are relative to xl/,
    // so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(u'/'))
        target = target.mid(1);
    else if (!target.isEmpty())
        target.prepend(QStringLiteral("xl/"));
    const auto sheet = target.isEmpty() ? std::nullopt : zip.part(target);
    if (!sheet)
        return failed(exceltexts::damaged(displayName));

    QStringList strings;
    // The shared strings part is optional. When it is present but does not parse, the whole file
    // counts as damaged.
    if (const auto part = zip.part(QStringLiteral("xl/sharedStrings.xml"))) {
        const auto read = sharedStringsSax(*part);
        if (!read)
            return failed(exceltexts::damaged(displayName));
        strings = *read;
    }
    std::vector<bool> dates;
    // Without a styles part no style is a date, and every number is shown as a number.
    if (const auto part = zip.part(QStringLiteral("xl/styles.xml")))
        dates = dateStyles(*part);

    SheetSax cells;
    // These point at locals and at r.table, all of which outlive the parse below.
    cells.strings = &strings;
    cells.dates = &dates;
    cells.date1904 = date1904;
    cells.table = &r.table;
    xmlSAXHandler h;
    std::memset(&h, 0, sizeof h);
    h.startElementNs = SheetSax::start;
    h.endElementNs = SheetSax::end;
    h.characters = SheetSax::characters;
    // On a parse failure the partly filled table is dropped along with r.
    if (!parseSax(*sheet, h, &cells))
        return failed(exceltexts::damaged(displayName));
    return r;
}

} // namespace quantor

// .xlsx workbooks: the zip container through libzip, the parts through
// QXmlStreamReader.
#include "engine/output/excel/exceltexts.h"
#include "engine/output/excel/workbookreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <optional>

namespace quantor {

namespace {

// No part of a workbook we read may unpack to more than this: a small file
// that claims gigabytes is refused instead of exhausting the memory.
constexpr zip_uint64_t MaxPartSize = 256u * 1024 * 1024;

class Package {
public:
    explicit Package(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Package() {
        if (m_zip)
            zip_discard(m_zip);
    }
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
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > MaxPartSize)
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(i), 0);
        if (!f)
            return std::nullopt;
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(st.size))
            return std::nullopt;
        return data;
    }

private:
    zip_int64_t index(const QString& name) const {
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }
    zip_t* m_zip = nullptr;
};

// "AB12" -> column 27 (from 0); -1 when there are no letters.
int columnOf(QStringView ref) {
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter() && i < 4; ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : col - 1;
}


// The text of an element with rich runs: its <t> parts, leaving out the
// phonetic hints (<rPh>). The reader stands on the start element.
QString richText(QXmlStreamReader& xml) {
    QString text;
    const QStringView end = xml.name();
    const QString endName = end.toString();
    int skip = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++skip;
            else if (xml.name() == u"t" && skip == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --skip;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

bool isDateCode(QString code) {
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
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// For each cell style, whether its number format shows a date.
std::vector<bool> dateStyles(const QByteArray& styles) {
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

QStringList sharedStrings(const QByteArray& part) {
    QStringList strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.push_back(richText(xml));
    }
    return strings;
}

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
                sheetRels.push_back(id);
            } else if (xml.name() == u"workbookPr") {
                const auto v = a.value(QStringLiteral("date1904"));
                date1904 = v == u"1" || v == u"true";
            }
        }
        if (xml.hasError())
            return failed(exceltexts::damaged(displayName));
    }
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
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship" &&
                xml.attributes().value(QStringLiteral("Id")) == sheetRels[sheetIndex])
                target = xml.attributes().value(QStringLiteral("Target")).toString();
        }
    }
    if (target.startsWith(u'/'))
        target = target.mid(1);
    else if (!target.isEmpty())
        target.prepend(QStringLiteral("xl/"));
    const auto sheet = target.isEmpty() ? std::nullopt : zip.part(target);
    if (!sheet)
        return failed(exceltexts::damaged(displayName));

    QStringList strings;
    if (const auto part = zip.part(QStringLiteral("xl/sharedStrings.xml")))
        strings = sharedStrings(*part);
    std::vector<bool> dates;
    if (const auto part = zip.part(QStringLiteral("xl/styles.xml")))
        dates = dateStyles(*part);

    QXmlStreamReader xml(*sheet);
    int row = -1, nextCol = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const int given = xml.attributes().value(QStringLiteral("r")).toInt() - 1;
            row = given >= 0 ? given : row + 1;
            nextCol = 0;
            continue;
        }
        if (xml.name() != u"c" || row < 0)
            continue;
        // The attributes are read before the reader moves on.
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView ref = a.value(QLatin1StringView("r"));
        const int col = ref.isEmpty() ? nextCol : columnOf(ref);
        const QStringView type = a.value(QLatin1StringView("t"));
        const int style = a.value(QLatin1StringView("s")).toInt();
        QString value, inlineText;
        bool inValue = false, isIndex = false, isNumber = false;
        int sharedIndex = 0;
        double number = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                inValue = xml.name() == u"v";
                if (xml.name() == u"is")
                    inlineText = richText(xml);
            } else if (token == QXmlStreamReader::Characters && inValue) {
                // Shared-string indexes and numbers are read from the view
                // itself: most cells need no text of their own.
                if (type == u"s") {
                    sharedIndex = xml.text().toInt(&isIndex);
                } else if (type.isEmpty() || type == u"n") {
                    number = xml.text().toDouble(&isNumber);
                    if (!isNumber)
                        value += xml.text();
                } else {
                    value += xml.text();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == u"c")
                    break;
                inValue = false;
            }
        }
        if (col < 0 || col >= 16384 || row >= 1048576)
            continue;
        nextCol = col + 1;
        QString text;
        if (type == u"s") {
            if (isIndex && sharedIndex >= 0 && sharedIndex < strings.size())
                text = strings[sharedIndex];
        } else if (type == u"inlineStr") {
            text = inlineText;
        } else if (type == u"str" || type == u"e") {
            text = value;
        } else if (type == u"b") {
            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (isNumber) {
            if (style >= 0 && size_t(style) < dates.size() && dates[size_t(style)])
                text = WorkbookReader::dateText(number, date1904);
            else
                text = WorkbookReader::numberText(number);
        } else {
            text = value;
        }
        if (!text.isEmpty())
            r.table.setText(row, col, text);
    }
    if (xml.hasError())
        return failed(exceltexts::damaged(displayName));
    return r;
}

} // namespace quantor

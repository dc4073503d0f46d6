// Excel 97 workbooks: the compound file through libgsf's reader, the BIFF8
// records of the "Workbook" stream read here, every length checked against
// the bytes that are there.
#include "engine/output/excel/exceltexts.h"
#include "engine/output/excel/workbookreader.h"

#include <QHash>
#include <QtEndian>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace quantor {

namespace {

// A workbook stream larger than this is not read (the format's 65,536 rows
// of 256 columns fit well below it).
constexpr gsf_off_t MaxStream = 512 * 1024 * 1024;

// Initialises libgsf once per process, however many threads read workbooks. It also silences
// critical and warning log output from the "libgsf:msole" domain and the default domain, since a
// damaged file is reported through the returned Container instead.
void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged container is an answer here, not a fault to print.
        // libgsf is the only user of GLib's log here; some of its notices
        // come without a domain.
        for (const char* domain : {"libgsf:msole", static_cast<const char*>(nullptr)})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

// How workbookStream judged the container. Workbook means the stream was read, Encrypted means an
// encrypted package, Other means a compound file with neither stream, and Damaged means the
// container or the stream could not be read.
enum class Container { Workbook, Encrypted, Other, Damaged };

// The "Workbook" stream of a compound file.
Container workbookStream(const QByteArray& bytes, QByteArray& stream) {
    initGsf();
    // FALSE means the input does not free the buffer, so `bytes` must stay alive until the input
    // is released at the end of this function.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                           gsf_off_t(bytes.size()), FALSE);
    if (!input)
        return Container::Damaged;
    Container result = Container::Damaged;
    // A buffer that is not a readable compound file gives no infile, and the result stays Damaged.
    if (GsfInfile* ole = gsf_infile_msole_new(input, nullptr)) {
        if (GsfInput* child = gsf_infile_child_by_name(ole, "Workbook")) {
            const gsf_off_t size = gsf_input_size(child);
            // An empty stream, or one above MaxStream, is not read and counts as damaged.
            if (size > 0 && size <= MaxStream) {
                stream.resize(qsizetype(size));
                if (gsf_input_read(child, size_t(size), reinterpret_cast<guint8*>(stream.data())))
                    result = Container::Workbook;
            }
            g_object_unref(child);
        } else if (GsfInput* encrypted = gsf_infile_child_by_name(ole, "EncryptedPackage")) {
            // An encrypted .xlsx is a compound file that holds the package.
            result = Container::Encrypted;
            g_object_unref(encrypted);
        } else {
            result = Container::Other;
        }
        g_object_unref(ole);
    }
    g_object_unref(input);
    return result;
}

// One BIFF record: a 16-bit type and a 16-bit length, then that many data bytes. `data` views the
// stream it came from, so the stream must outlive the record.
struct Record {
    quint16 type = 0;
    QByteArrayView data;
    qsizetype next = 0; // offset of the following record
};

std::optional<Record> recordAt(const QByteArray& s, qsizetype at) {
    // Both the 4-byte header and the data must lie inside the stream. A record running past the
    // end gives nullopt, which the reading loops treat as a damaged stream.
    if (at < 0 || at + 4 > s.size())
        return std::nullopt;
    const quint16 type = qFromLittleEndian<quint16>(s.constData() + at);
    const quint16 size = qFromLittleEndian<quint16>(s.constData() + at + 2);
    if (at + 4 + size > s.size())
        return std::nullopt;
    return Record{type, QByteArrayView(s.constData() + at + 4, size), at + 4 + size};
}

// These readers give 0 for a value that runs past the end of the data instead of reading outside
// it, so a short record yields zeros rather than a failure.
quint16 u16(QByteArrayView d, qsizetype at) {
    return at + 2 <= d.size() ? qFromLittleEndian<quint16>(d.data() + at) : 0;
}
quint32 u32(QByteArrayView d, qsizetype at) {
    return at + 4 <= d.size() ? qFromLittleEndian<quint32>(d.data() + at) : 0;
}
double f64(QByteArrayView d, qsizetype at) {
    if (at + 8 > d.size())
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(d.data() + at);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// An RK value packs a number into 32 bits. With bit 1 set, the upper 30 bits are a signed integer;
// otherwise they are the top 30 bits of a double whose other bits are zero. Bit 0 divides by 100,
// so 0x4F holds 19 with both bits set and reads 0.19.
double rkValue(quint32 rk) {
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 1) ? v / 100 : v;
}

// Reads texts that may run on over CONTINUE records: the record's data and
// those of the CONTINUE records right after it, each of which restarts a
// text's characters with an option byte.
class TextReader {
public:
    // Starts at offset 0 of `first`'s data. Callers skip the record's fixed fields with skipTo
    // before reading texts.
    TextReader(const QByteArray& stream, const Record& first) : m_stream(stream), m_data(first.data), m_next(first.next) {}

    // True only when the current data is used up and the next record is not a CONTINUE.
    bool atEnd() { return m_pos >= m_data.size() && !advance(); }
    qsizetype pos() const { return m_pos; }
    void skipTo(qsizetype pos) { m_pos = pos; }
    QByteArrayView data() const { return m_data; }

    // An XLUnicodeString: length (16 bits, or 8 for short ones), options,
    // optional rich-text and phonetic sizes, characters, then those runs.
    std::optional<QString> text(bool shortLength = false) {
        if (m_pos >= m_data.size() && !advance())
            return std::nullopt;
        const int lengthBytes = shortLength ? 1 : 2;
        // The length and the option byte must lie in the current record; they are never split over
        // a CONTINUE.
        if (m_pos + lengthBytes + 1 > m_data.size())
            return std::nullopt;
        const int length = shortLength ? quint8(m_data[m_pos]) : u16(m_data, m_pos);
        m_pos += lengthBytes;
        const quint8 flags = quint8(m_data[m_pos++]);
        quint32 runs = 0, phonetic = 0;
        // Bit 0x08 adds a 16-bit count of formatting runs, and bit 0x04 adds a 32-bit size of the
        // phonetic block. Both blocks are skipped after the characters.
        if (flags & 0x08) {
            runs = u16(m_data, m_pos);
            m_pos += 2;
        }
        if (flags & 0x04) {
            phonetic = u32(m_data, m_pos);
            m_pos += 4;
        }
        // The 16-bit and 32-bit readers give 0 past the end, so a header that is cut short is
        // caught here by the position.
        if (m_pos > m_data.size())
            return std::nullopt;
        QString text;
        text.reserve(length);
        bool wide = flags & 0x01;
        while (text.size() < length) {
            // Characters continue in the next CONTINUE record. Its first byte restates only
            // whether the characters are one or two bytes wide, and that width may differ from the
            // one before.
            if (m_pos >= m_data.size()) {
                if (!advance() || m_pos >= m_data.size())
                    return std::nullopt;
                wide = quint8(m_data[m_pos++]) & 0x01;
            }
            const qsizetype charSize = wide ? 2 : 1;
            const qsizetype n = std::min<qsizetype>(length - text.size(), (m_data.size() - m_pos) / charSize);
            // n is 0 when one byte remains but the characters are two bytes wide; the text is then
            // cut, and the whole text counts as unreadable.
            if (n == 0)
                return std::nullopt;
            for (qsizetype i = 0; i < n; ++i)
                text.append(wide ? QChar(u16(m_data, m_pos + 2 * i)) : QChar(char16_t(quint8(m_data[m_pos + i]))));
            m_pos += n * charSize;
        }
        // Each formatting run takes 4 bytes. A text whose trailing runs or phonetic block are cut
        // off is treated as unreadable as a whole.
        return skip(qint64(runs) * 4 + phonetic) ? std::optional<QString>(text) : std::nullopt;
    }

private:
    // Moves into the next record only when it is a CONTINUE, restarting the position at its first
    // byte; m_next then points past that record.
    bool advance() {
        const auto r = recordAt(m_stream, m_next);
        if (!r || r->type != 0x003C) // CONTINUE
            return false;
        m_data = r->data;
        m_next = r->next;
        m_pos = 0;
        return true;
    }
    // Skips n bytes, crossing into CONTINUE records as needed. Returns false when the bytes run
    // out first.
    bool skip(qint64 n) {
        while (n > 0) {
            const qint64 here = std::min<qint64>(n, m_data.size() - m_pos);
            m_pos += here;
            n -= here;
            if (n > 0 && !advance())
                return false;
        }
        return true;
    }

    const QByteArray& m_stream;
    QByteArrayView m_data;
    qsizetype m_next;
    qsizetype m_pos = 0;
};

// Decides whether a custom number format shows dates or times. Quoted parts, bracketed parts and
// each character after a backslash, underscore or star are dropped first. Then any y, d, h, s or
// m, in either case, marks a date. So yyyy-mm-dd and [h]:mm count, while 0.00"d" does not.
bool isDateCode(QString code) {
    // Quoted texts, bracketed colours and conditions, escaped and padding
    // characters say nothing about dates.
    bool quoted = false;
    QString plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[') {
            // A bracket with no closing partner drops the rest of the code.
            const qsizetype end = code.indexOf(u']', i);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else {
            plain += c.toLower();
        }
    }
    for (QChar c : plain)
        if (c == u'y' || c == u'd' || c == u'h' || c == u's' || c == u'm')
            return true;
    return false;
}

// Built-in format ids in these ranges show dates or times; all other built-in ids read as plain
// numbers.
bool isBuiltInDate(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

struct SheetEntry {
    quint32 offset;
    QString name;
};

// The parts of the workbook globals that reading a sheet needs. xfFormats is indexed by XF number,
// in the order the XF records appear, and gives the format id each XF uses.
struct Globals {
    bool encrypted = false;
    bool date1904 = false;
    QStringList strings;
    std::vector<quint16> xfFormats;
    // Maps a format id to whether its code shows a date. An id listed here overrides the built-in
    // ranges.
    QHash<int, bool> customDates;
    // Holds worksheets only, in workbook order, so a sheet index counts worksheets and skips other
    // sheet types.
    std::vector<SheetEntry> sheets;

    bool isDate(int xf) const {
        if (xf < 0 || size_t(xf) >= xfFormats.size())
            return false;
        const int id = xfFormats[size_t(xf)];
        return customDates.contains(id) ? customDates.value(id) : isBuiltInDate(id);
    }
};

// Reads the globals substream from the stream's first record up to its EOF. The first record must
// be a BOF of version 0x0600, and any record running past the end of the stream makes the whole
// read fail.
bool readGlobals(const QByteArray& s, Globals& g) {
    auto bof = recordAt(s, 0);
    if (!bof || bof->type != 0x0809 || u16(bof->data, 0) != 0x0600)
        return false;
    for (qsizetype at = bof->next;;) {
        const auto r = recordAt(s, at);
        if (!r)
            return false;
        at = r->next;
        switch (r->type) {
        case 0x000A: // EOF
            return true;
        case 0x002F: // FILEPASS
            // Everything after FILEPASS is encrypted, so reading stops here with the flag set, and
            // the caller reports encryption.
            g.encrypted = true;
            return true;
        case 0x0022: // DATEMODE
            g.date1904 = u16(r->data, 0) == 1;
            break;
        case 0x00E0: // XF
            // The format id sits at byte 2 of each XF.
            g.xfFormats.push_back(u16(r->data, 2));
            break;
        case 0x041E: { // FORMAT
            TextReader t(s, *r);
            // The format id takes bytes 0 to 1, and the code text starts at byte 2.
            t.skipTo(2);
            if (const auto code = t.text())
                g.customDates.insert(u16(r->data, 0), isDateCode(*code));
            break;
        }
        case 0x0085: { // BOUNDSHEET: worksheets only
            TextReader t(s, *r);
            t.skipTo(6);
            const auto name = t.text(true);
            // Bytes 0 to 3 hold the sheet's stream offset. A nonzero high byte of the word at byte
            // 4 marks a sheet type other than a worksheet, and such sheets are left out.
            if (name && ((u16(r->data, 4) >> 8) & 0xFF) == 0)
                g.sheets.push_back({u32(r->data, 0), *name});
            break;
        }
        case 0x00FC: { // SST
            TextReader t(s, *r);
            // Bytes 0 to 3 hold the total count of string uses and bytes 4 to 7 the number of
            // distinct strings. The strings follow from byte 8.
            const quint32 unique = u32(r->data, 4);
            t.skipTo(8);
            for (quint32 i = 0; i < unique && !t.atEnd(); ++i) {
                auto text = t.text();
                // An unreadable string ends the table; LABELSST cells that point past the strings
                // read stay empty.
                if (!text)
                    break;
                g.strings.push_back(*text);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Reads one worksheet substream, starting at `offset`, into `table` until its EOF. Every cell
// record starts with row, column and XF index at bytes 0, 2 and 4. These are decoded for every
// record but used only by the cell cases.
bool readSheet(const QByteArray& s, const Globals& g, quint32 offset, WorksheetTable& table) {
    const auto bof = recordAt(s, offset);
    if (!bof || bof->type != 0x0809)
        return false;
    // A number cell becomes a date when its XF's format shows one, and plain number text
    // otherwise.
    auto number = [&](int row, int col, int xf, double v) {
        table.setText(row, col, g.isDate(xf) ? WorkbookReader::dateText(v, g.date1904) : WorkbookReader::numberText(v));
    };
    int formulaRow = -1, formulaCol = -1; // a formula whose text result follows in a STRING record
    for (qsizetype at = bof->next;;) {
        const auto r = recordAt(s, at);
        if (!r)
            return false;
        at = r->next;
        const QByteArrayView d = r->data;
        const int row = u16(d, 0), col = u16(d, 2), xf = u16(d, 4);
        switch (r->type) {
        case 0x000A: // EOF
            return true;
        case 0x00FD: // LABELSST
            // The string index sits at bytes 6 to 9; an index beyond the strings read leaves the
            // cell empty.
            if (d.size() >= 10 && u32(d, 6) < quint32(g.strings.size()))
                table.setText(row, col, g.strings[qsizetype(u32(d, 6))]);
            break;
        case 0x0204:   // LABEL
        case 0x00D6: { // RSTRING
            TextReader t(s, *r);
            t.skipTo(6);
            if (const auto text = t.text())
                table.setText(row, col, *text);
            break;
        }
        case 0x0203: // NUMBER
            if (d.size() >= 14)
                number(row, col, xf, f64(d, 6));
            break;
        case 0x027E: // RK
            if (d.size() >= 10)
                number(row, col, xf, rkValue(u32(d, 6)));
            break;
        // Traced: 18 data bytes leave room for two cells (4 + 12 + 2 = 18), since a third would
        // need 24. The cells take consecutive columns from the first column.
        case 0x00BD: { // MULRK: six bytes per cell, then the last column
            for (qsizetype i = 0; 4 + 6 * (i + 1) + 2 <= d.size(); ++i)
                number(row, col + int(i), u16(d, 4 + 6 * i), rkValue(u32(d, 4 + 6 * i + 2)));
            break;
        }
        case 0x0205: // BOOLERR
            // Byte 7 zero marks a boolean whose value is in byte 6; error values leave the cell
            // empty.
            if (d.size() >= 8 && d[7] == 0)
                table.setText(row, col, d[6] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        case 0x0006: // FORMULA: the cached result
            // When bytes 12 to 13 are 0xFFFF, the result is not a number, and byte 6 tells its
            // kind. Kind 0 is a text in the following STRING record, kind 1 is a boolean in byte
            // 8, and other kinds leave the cell empty. Otherwise bytes 6 to 13 hold the number.
            if (d.size() >= 20) {
                if (u16(d, 12) != 0xFFFF)
                    number(row, col, xf, f64(d, 6));
                else if (d[6] == 0)
                    formulaRow = row, formulaCol = col;
                else if (d[6] == 1)
                    table.setText(row, col, d[8] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            }
            break;
        case 0x0207: { // STRING: the text result of the formula before
            // The text goes to the formula remembered last. A STRING with no pending formula is
            // dropped, and the pending formula is cleared either way.
            TextReader t(s, *r);
            if (const auto text = t.text(); text && formulaRow >= 0)
                table.setText(formulaRow, formulaCol, *text);
            formulaRow = -1;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// Reads worksheet `sheetIndex` of an Excel 97 workbook, turning each failure of container,
// version, globals or sheet into its own message. Sheet names are filled before the index is
// checked, so a caller gets the names even when the sheet is missing.
WorkbookRead readXlsBytes(const QByteArray& bytes, int sheetIndex, const QString& displayName) {
    WorkbookRead r;
    QByteArray stream;
    switch (workbookStream(bytes, stream)) {
    case Container::Workbook:
        break;
    case Container::Encrypted:
        r.result = ExcelResult::failure(exceltexts::encrypted(displayName));
        return r;
    case Container::Other:
        r.result = ExcelResult::failure(exceltexts::notAWorkbook(displayName));
        return r;
    case Container::Damaged:
        r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        return r;
    }
    // Workbooks older than Excel 97 (BIFF5 and before) are not read.
    if (const auto bof = recordAt(stream, 0);
        bof && (bof->type == 0x0809 || bof->type == 0x0409 || bof->type == 0x0209) && u16(bof->data, 0) != 0x0600) {
        // A BOF of any of these types with a version other than 0x0600 is an older stream. It is
        // reported as not a workbook rather than as damaged.
        r.result = ExcelResult::failure(exceltexts::notAWorkbook(displayName));
        return r;
    }
    Globals g;
    if (!readGlobals(stream, g)) {
        r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        return r;
    }
    if (g.encrypted) {
        r.result = ExcelResult::failure(exceltexts::encrypted(displayName));
        return r;
    }
    for (const SheetEntry& e : g.sheets)
        r.sheetNames.push_back(e.name);
    if (sheetIndex < 0 || size_t(sheetIndex) >= g.sheets.size()) {
        r.result = ExcelResult::failure(exceltexts::noSuchSheet(sheetIndex + 1, int(g.sheets.size())));
        return r;
    }
    if (!readSheet(stream, g, g.sheets[size_t(sheetIndex)].offset, r.table)) {
        r.result = ExcelResult::failure(exceltexts::damaged(displayName));
        // A sheet that fails partway keeps none of the rows already read, but the sheet names
        // stay.
        r.table = WorksheetTable();
    }
    return r;
}

} // namespace quantor

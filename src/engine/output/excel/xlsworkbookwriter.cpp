/*
 * Writes a WorkbookModel as an Excel 97 (.xls) file. Each worksheet is first serialised into its
 * own BIFF8 substream, which numbers its texts in a shared StringTable. Then the globals are built
 * (fonts, XF styles, sheet entries and the shared string table), each sheet entry's stream offset
 * is patched in, and the sheets are appended. The stream is padded, wrapped as the "Workbook"
 * stream of a compound file through libgsf, and written to the path atomically. Cell format i of
 * the model becomes XF StyleXfCount + i, so the XF records must follow the sixteen fixed ones in
 * model order.
 */
#include "engine/output/excel/xlsworkbookwriter.h"

#include "engine/fileformat/atomicfile.h"
#include "engine/output/excel/exceltexts.h"

#include <QHash>
#include <QtEndian>

#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>

namespace quantor {

namespace {

// Record types.
namespace rec {
inline constexpr quint16 Bof = 0x0809, Eof = 0x000A, Codepage = 0x0042, Window1 = 0x003D,
                         Font = 0x0031, Xf = 0x00E0, Style = 0x0293, BoundSheet = 0x0085,
                         Sst = 0x00FC, Continue = 0x003C, ExtSst = 0x00FF, DateMode = 0x0022,
                         Dimensions = 0x0200, Row = 0x0208, LabelSst = 0x00FD, Blank = 0x0201, Number = 0x0203,
                         ColInfo = 0x007D, DefColWidth = 0x0055, DefaultRowHeight = 0x0225,
                         Window2 = 0x023E, MergedCells = 0x00E5, VerticalPageBreaks = 0x001A,
                         Header = 0x0014, Footer = 0x0015, LeftMargin = 0x0026,
                         RightMargin = 0x0027, TopMargin = 0x0028, BottomMargin = 0x0029,
                         Setup = 0x00A1, PrintHeaders = 0x002A, PrintGridlines = 0x002B,
                         GridSet = 0x0082, WsBool = 0x0081;
}

// SstWriter keeps each record's data at or below this size and moves the rest into CONTINUE
// records.
constexpr int MaxRecordData = 8224;
// Cell format i is XF StyleXfCount + i. XF StyleXfCount - 1 (15) is the XF for cells, rows and
// columns without a format.
constexpr int StyleXfCount = 16; // 15 style XFs and the default cell XF
constexpr quint16 AutoColour = 64;
constexpr quint16 TextFormatId = 49; // the built-in "@"
constexpr double CmPerInch = 2.54;

// Appends little-endian values to a byte array.
class Out {
public:
    // Writes into a byte array owned by the caller, which must outlive this object.
    explicit Out(QByteArray& b) : m_b(b) {}
    void u8(quint8 v) { m_b.append(char(v)); }
    void u16(quint16 v) {
        char d[2];
        qToLittleEndian(v, d);
        m_b.append(d, 2);
    }
    void u32(quint32 v) {
        char d[4];
        qToLittleEndian(v, d);
        m_b.append(d, 4);
    }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char d[8];
        qToLittleEndian(bits, d);
        m_b.append(d, 8);
    }
    void raw(const QByteArray& d) { m_b.append(d); }
    qsizetype size() const { return m_b.size(); }

private:
    QByteArray& m_b;
};

// True when every character is at most 0xFF, so the text can be stored one byte per character.
bool fitsOneByte(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The characters of a text, one byte each when they allow it, else UTF-16LE.
void appendChars(Out& o, const QString& s, qsizetype from, qsizetype count, bool wide) {
    for (qsizetype i = from; i < from + count; ++i) {
        if (wide)
            o.u16(s[i].unicode());
        else
            o.u8(quint8(s[i].unicode()));
    }
}

// A short text with a one-byte length (font and sheet names).
void shortString(Out& o, const QString& s) {
    // Texts longer than 255 characters are cut, as the length takes only one byte.
    const QString t = s.left(255);
    const bool wide = !fitsOneByte(t);
    o.u8(quint8(t.size()));
    o.u8(wide ? 1 : 0);
    appendChars(o, t, 0, t.size(), wide);
}

// A record is its 16-bit type, then its data length as 16 bits, then the data.
void recordData(QByteArray& out, quint16 type, const QByteArray& data) {
    Out o(out);
    o.u16(type);
    o.u16(quint16(data.size()));
    o.raw(data);
}

// Builds the record's data through `fill` in a separate array first, because the length in the
// header must come before the data.
template <typename F>
void record(QByteArray& out, quint16 type, F&& fill) {
    QByteArray data;
    Out d(data);
    fill(d);
    recordData(out, type, data);
}

// The globals pass kind 0x0005 and worksheets pass 0x0010; the other fields are the same for both.
void bof(QByteArray& out, quint16 kind) {
    record(out, rec::Bof, [&](Out& o) {
        o.u16(0x0600);
        o.u16(kind);
        o.u16(0x0DBB);
        o.u16(0x07CC);
        o.u32(0);
        o.u32(6);
    });
}

void font(QByteArray& out, const WorkbookModel::FontFace& f) {
    record(out, rec::Font, [&](Out& o) {
        // The font height is in twentieths of a point, so 10 points gives 200.
        o.u16(quint16(f.points * 20));
        o.u16(0);      // not italic, not struck out
        o.u16(0x7FFF); // automatic colour
        o.u16(400);    // normal weight
        o.u16(0);
        o.u8(0);
        o.u8(0);
        o.u8(134); // GB2312 character set
        o.u8(0);
        shortString(o, f.name);
    });
}

// One XF record: font index, number-format id, the flags word, the alignment byte and the
// used-attributes byte. With `border`, the first border word puts style 1 in each of four 4-bit
// line fields and the automatic colour in two colour fields. The second word puts the automatic
// colour in two more fields.
void xf(QByteArray& out, quint16 font, quint16 format, quint16 flags, quint8 align, quint8 used,
        bool border) {
    record(out, rec::Xf, [&](Out& o) {
        o.u16(font);
        o.u16(format);
        o.u16(flags);
        o.u8(align);
        o.u8(0);
        o.u8(0);
        o.u8(used);
        const quint32 thin = 1;
        o.u32(border ? thin | thin << 4 | thin << 8 | thin << 12 | quint32(AutoColour) << 16 |
                           quint32(AutoColour) << 23
                     : 0);
        o.u32(border ? quint32(AutoColour) | quint32(AutoColour) << 7 : 0);
        o.u16(quint16(AutoColour | 65 << 7));
    });
}

// Default-font cells use index 0, the first of the four identical default fonts.
quint16 fontIndex(CellFormat::Font f) {
    // Font index 4 does not exist in the format: the fifth FONT record is index 5.
    return f == CellFormat::Font::Title ? 5 : f == CellFormat::Font::Table ? 6 : 0;
}

void cellXf(QByteArray& out, const CellFormat& f) {
    // The alignment byte holds the horizontal code in bits 0 to 2, wrap at 0x08 and the vertical
    // code from bit 4. A centred, wrapped, vertically centred cell gives 2 | 0x08 | 0x10 = 0x1A;
    // without vCentre the vertical code is 2.
    const quint8 h = f.hAlign == CellFormat::HAlign::Centre  ? 2
                     : f.hAlign == CellFormat::HAlign::Right ? 3
                                                             : 0;
    const quint8 v = f.vCentre ? 1 : 2;
    const quint8 align = quint8(h | (f.wrap ? 0x08 : 0) | v << 4);
    // Text-format cells take built-in format id 49, and all others take format id 0.
    xf(out, fontIndex(f.font), f.textFormat ? TextFormatId : 0, 0x0001, align, 0xFC, f.thinBorder);
}

// The shared string table, split into CONTINUE records where it outgrows one
// record. A text's characters may continue in the next record, which then
// starts with the text's option byte again; its length and options are never
// split. EXTSST points at every bucket's first text.
class SstWriter {
public:
    // m_recordStart is taken from out.size(), so the writer must be built exactly where the SST
    // record starts in `out`.
    SstWriter(QByteArray& out, const QStringList& strings, quint32 total)
        : m_out(out), m_strings(strings), m_total(total), m_recordStart(out.size()) {}

    void write() {
        Out d(m_data);
        d.u32(m_total);
        d.u32(quint32(m_strings.size()));
        // One EXTSST bucket covers `bucket` strings, at least 8: 2000 strings give 2000 / 128 + 1
        // = 16, and 500 strings give 8.
        const int bucket = std::max<int>(8, int(m_strings.size() / 128 + 1));
        for (qsizetype i = 0; i < m_strings.size(); ++i) {
            const QString& s = m_strings[i];
            const bool wide = !fitsOneByte(s);
            const int charSize = wide ? 2 : 1;
            // A string's 2-byte length, its option byte and its first character must fit in the
            // current record; otherwise the record is closed first, so a header is never split.
            if (m_data.size() + 3 + charSize > MaxRecordData)
                flush();
            if (i % bucket == 0)
                m_buckets.push_back({quint32(m_recordStart + 4 + m_data.size()), quint16(4 + m_data.size())});
            d.u16(quint16(s.size()));
            d.u8(wide ? 1 : 0);
            qsizetype done = 0;
            while (done < s.size()) {
                // Writes as many whole characters as the rest of this record holds. The remainder
                // continues in a CONTINUE record that starts with the option byte again.
                const qsizetype room = (MaxRecordData - m_data.size()) / charSize;
                const qsizetype n = std::min(room, s.size() - done);
                appendChars(d, s, done, n, wide);
                done += n;
                if (done < s.size()) {
                    flush();
                    d.u8(wide ? 1 : 0);
                }
            }
        }
        // Writes the last, possibly partial record; with no strings, this is an SST holding only
        // its two counts.
        flush();
        // EXTSST follows the SST and its CONTINUE records directly. Each entry is the position,
        // the offset and a zero word.
        record(m_out, rec::ExtSst, [&](Out& o) {
            o.u16(quint16(bucket));
            for (const Bucket& b : m_buckets) {
                o.u32(b.position);
                o.u16(b.offset);
                o.u16(0);
            }
        });
    }

private:
    struct Bucket {
        quint32 position;
        quint16 offset;
    };
    // The first flushed record is the SST and every later one is a CONTINUE; the next record
    // begins at the current end of the output.
    void flush() {
        recordData(m_out, m_first ? rec::Sst : rec::Continue, m_data);
        m_first = false;
        m_data.clear();
        m_recordStart = m_out.size();
    }

    QByteArray& m_out;
    const QStringList& m_strings;
    quint32 m_total;
    qsizetype m_recordStart;
    QByteArray m_data;
    bool m_first = true;
    std::vector<Bucket> m_buckets;
};

// The cells of a worksheet with their strings already numbered.
struct StringTable {
    QHash<QString, quint32> index;
    QStringList strings;
    quint32 total = 0;
    // Counts every use in `total`, duplicates included, and gives each distinct text the index of
    // its first use, so a second "x" returns the index the first one got.
    quint32 add(const QString& s) {
        ++total;
        auto it = index.constFind(s);
        if (it != index.constEnd())
            return it.value();
        const quint32 i = quint32(strings.size());
        index.insert(s, i);
        strings.push_back(s);
        return i;
    }
};

// Margins are stored in inches, so 2.54 cm becomes 1.0.
void margin(QByteArray& out, quint16 type, double cm) {
    record(out, type, [&](Out& o) { o.f64(cm / CmPerInch); });
}

// Builds one worksheet substream in this record order: settings, page breaks, print setup, column
// widths, dimensions, rows and cells, window, merges, EOF. Texts are numbered into `sst`, which
// the globals write afterwards.
QByteArray worksheetStream(const WorksheetModel& ws, bool first, StringTable& sst) {
    QByteArray out;
    bof(out, 0x0010);
    record(out, rec::PrintHeaders, [](Out& o) { o.u16(0); });
    record(out, rec::PrintGridlines, [](Out& o) { o.u16(0); });
    record(out, rec::GridSet, [](Out& o) { o.u16(1); });
    record(out, rec::DefaultRowHeight, [](Out& o) {
        o.u16(0);
        o.u16(270);
    });
    record(out, rec::WsBool, [](Out& o) { o.u16(0x04C1); });
    if (!ws.verticalBreaks.empty()) {
        record(out, rec::VerticalPageBreaks, [&](Out& o) {
            o.u16(quint16(ws.verticalBreaks.size()));
            for (const VerticalBreak& b : ws.verticalBreaks) {
                o.u16(quint16(b.column));
                o.u16(quint16(b.firstRow));
                o.u16(quint16(b.lastRow));
            }
        });
    }
    recordData(out, rec::Header, QByteArray());
    recordData(out, rec::Footer, QByteArray());
    margin(out, rec::LeftMargin, ws.print.left);
    margin(out, rec::RightMargin, ws.print.right);
    margin(out, rec::TopMargin, ws.print.top);
    margin(out, rec::BottomMargin, ws.print.bottom);
    record(out, rec::Setup, [&](Out& o) {
        o.u16(ws.print.a4 ? 9 : 0);
        o.u16(quint16(ws.print.scale));
        o.u16(1);                              // first page number
        o.u16(1);                              // fit to 1 page wide
        o.u16(1);                              // and 1 high (not switched on)
        o.u16(ws.print.portrait ? 0x0002 : 0); // the settings above are valid
        o.u16(600);
        o.u16(600);
        o.f64(ws.print.header / CmPerInch);
        o.f64(ws.print.footer / CmPerInch);
        o.u16(1);
    });
    record(out, rec::DefColWidth, [](Out& o) { o.u16(8); });
    // Writes one COLINFO per column, with its width, the default cell XF and the hidden flag.
    for (int c = 0; c < ws.columnCount(); ++c) {
        record(out, rec::ColInfo, [&](Out& o) {
            o.u16(quint16(c));
            o.u16(quint16(c));
            o.u16(quint16(ws.columnWidths[size_t(c)]));
            o.u16(StyleXfCount - 1);
            o.u16(ws.hiddenColumns[size_t(c)] ? 0x0001 : 0);
            o.u16(0);
        });
    }
    // The widest row sets the column extent, counted over all rows before the MaxRows and
    // MaxColumns limits below.
    int lastCol = 0;
    for (const WorksheetRow& r : ws.rows)
        lastCol = std::max(lastCol, int(r.cells.size()));
    // The row and column ends are one past the last, so three rows of up to five cells give 3 and
    // 5.
    record(out, rec::Dimensions, [&](Out& o) {
        o.u32(0);
        o.u32(quint32(ws.rows.size()));
        o.u16(0);
        o.u16(quint16(lastCol));
        o.u16(0);
    });

    // Rows past MaxRows and columns past MaxColumns are not written.
    const int rowCount = std::min<int>(int(ws.rows.size()), XlsWorkbookWriter::MaxRows);
    const int cols = std::min(lastCol, XlsWorkbookWriter::MaxColumns);
    Out o(out);
    // Rows go in blocks of 32: first the ROW records of the block, then the cells of those rows.
    for (int block = 0; block < rowCount; block += 32) {
        const int end = std::min(rowCount, block + 32);
        for (int r = block; r < end; ++r) {
            const WorksheetRow& row = ws.rows[size_t(r)];
            // A row with no cells and the default height gets no ROW record.
            if (row.cells.empty() && row.heightTwips < 0)
                continue;
            o.u16(rec::Row);
            o.u16(16);
            o.u16(quint16(r));
            o.u16(0);
            // A row's column end is one past its last cell, capped at the column limit.
            o.u16(quint16(std::min<int>(int(row.cells.size()), cols)));
            o.u16(quint16(row.heightTwips < 0 ? 270 : row.heightTwips));
            o.u32(0);
            o.u16(row.heightTwips < 0 ? 0x0100 : 0x0140); // 0x40: the height was set
            o.u16(StyleXfCount - 1);
        }
        for (int r = block; r < end; ++r) {
            const WorksheetRow& row = ws.rows[size_t(r)];
            const int n = std::min<int>(int(row.cells.size()), cols);
            for (int c = 0; c < n; ++c) {
                const WorksheetCell& cell = row.cells[size_t(c)];
                // Format -1 with no text means there is no cell, so nothing is written.
                if (cell.format < 0 && cell.text.isEmpty())
                    continue;
                // An unformatted cell with text uses XF 15, and format i uses XF 16 + i.
                const quint16 ixfe = quint16(cell.format < 0 ? StyleXfCount - 1 : StyleXfCount + cell.format);
                // A number cell stores only the value; its shown text is not written.
                if (cell.number) {
                    o.u16(rec::Number);
                    o.u16(14);
                    o.u16(quint16(r));
                    o.u16(quint16(c));
                    o.u16(ixfe);
                    o.f64(*cell.number);
                } else if (cell.text.isEmpty()) {
                    // An empty text with a format keeps the cell's format through a BLANK record.
                    o.u16(rec::Blank);
                    o.u16(6);
                    o.u16(quint16(r));
                    o.u16(quint16(c));
                    o.u16(ixfe);
                } else {
                    // Other texts go through the shared string table and are written by their
                    // index.
                    o.u16(rec::LabelSst);
                    o.u16(10);
                    o.u16(quint16(r));
                    o.u16(quint16(c));
                    o.u16(ixfe);
                    o.u32(sst.add(cell.text));
                }
            }
        }
    }

    record(out, rec::Window2, [&](Out& o) {
        o.u16(first ? 0x06B6 : 0x00B6); // the first sheet is the selected one
        o.u16(0);
        o.u16(0);
        o.u16(AutoColour);
        o.u16(0);
        o.u16(0);
        o.u16(0);
        o.u32(0);
    });
    // At most 1026 ranges fit one record.
    for (qsizetype at = 0; at < ws.merges.size(); at += 1026) {
        // Traced: 2100 merges make records of 1026, 1026 and 48 ranges, each range taking 8 bytes.
        const qsizetype n = std::min<qsizetype>(1026, ws.merges.size() - at);
        record(out, rec::MergedCells, [&](Out& o) {
            o.u16(quint16(n));
            for (qsizetype i = at; i < at + n; ++i) {
                const CellRange& m = ws.merges[i];
                o.u16(quint16(m.top));
                o.u16(quint16(m.bottom));
                o.u16(quint16(m.left));
                o.u16(quint16(m.right));
            }
        });
    }
    recordData(out, rec::Eof, QByteArray());
    return out;
}

} // namespace

// Sheets are serialised before the globals, because the globals end with the shared string table
// that the sheets fill.
QByteArray XlsWorkbookWriter::workbookStream(const WorkbookModel& book) {
    StringTable sst;
    std::vector<QByteArray> sheets;
    for (size_t i = 0; i < book.sheets.size(); ++i)
        sheets.push_back(worksheetStream(book.sheets[i], i == 0, sst));

    QByteArray globals;
    bof(globals, 0x0005);
    record(globals, rec::Codepage, [](Out& o) { o.u16(1200); });
    record(globals, rec::Window1, [](Out& o) {
        o.u16(0);
        o.u16(0);
        o.u16(0x3A00);
        o.u16(0x2000);
        o.u16(0x0038);
        o.u16(0);
        o.u16(0);
        o.u16(1);
        o.u16(600);
    });
    record(globals, rec::DateMode, [](Out& o) { o.u16(0); });
    // Four copies of the default font fill indexes 0 to 3, so the title font is index 5 and the
    // table font is index 6, as fontIndex expects.
    for (int i = 0; i < 4; ++i)
        font(globals, book.defaultFont);
    font(globals, book.titleFont);
    font(globals, book.tableFont);
    // XF 0 and XFs 1 to 14 are style XFs. The next is the default cell XF at index 15, followed by
    // one XF per model format.
    xf(globals, 0, 0, 0xFFF5, 0x20, 0x00, false);
    for (int i = 1; i < 15; ++i)
        xf(globals, 0, 0, 0xFFF5, 0x20, 0xF4, false);
    xf(globals, 0, 0, 0x0001, 0x20, 0x00, false);
    for (const CellFormat& f : book.formats)
        cellXf(globals, f);
    record(globals, rec::Style, [](Out& o) {
        o.u16(0x8000); // built-in style "Normal" on XF 0
        o.u8(0);
        o.u8(0xFF);
    });
    // The sheet positions are known once the globals are complete; the
    // BOUNDSHEET records get placeholders patched below.
    std::vector<qsizetype> positionAt;
    for (const WorksheetModel& ws : book.sheets) {
        // The offset field starts 4 bytes into the BOUNDSHEET record, right after its header; it
        // is written as 0 here.
        positionAt.push_back(globals.size() + 4);
        record(globals, rec::BoundSheet, [&](Out& o) {
            o.u32(0);
            o.u16(0);
            shortString(o, ws.name);
        });
    }
    SstWriter writer(globals, sst.strings, sst.total);
    writer.write();
    recordData(globals, rec::Eof, QByteArray());

    QByteArray stream = globals;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Each sheet's offset is the stream size just before that sheet is appended, which is
        // where its BOF starts.
        qToLittleEndian(quint32(stream.size()), stream.data() + positionAt[i]);
        stream.append(sheets[i]);
    }
    return stream;
}

// Wraps `stream` as the single stream `streamName` of a compound file built in memory. The child
// must be closed before the container, whose close completes the file; any failed step gives an
// empty array.
QByteArray XlsWorkbookWriter::compoundFile(const QString& streamName, const QByteArray& stream) {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    GsfOutput* child = gsf_outfile_new_child(ole, streamName.toUtf8().constData(), FALSE);
    bool ok = child && gsf_output_write(child, size_t(stream.size()),
                                        reinterpret_cast<const guint8*>(stream.constData()));
    if (child) {
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    QByteArray bytes;
    if (ok) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        // The bytes are copied out before the memory output is released.
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(gsf_output_size(memory)));
    }
    g_object_unref(memory);
    return bytes;
}

QByteArray XlsWorkbookWriter::fileBytes(const WorkbookModel& book, QString* error) {
    QByteArray stream = workbookStream(book);
    // Streams under 4096 bytes go to the container's mini stream, which some
    // spreadsheet programs do not look for a workbook in.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const QByteArray bytes = compoundFile(QStringLiteral("Workbook"), stream);
    // The only failure this reports is the container step.
    if (bytes.isEmpty() && error)
        *error = QStringLiteral("compound file");
    return bytes;
}

ExcelResult XlsWorkbookWriter::write(const WorkbookModel& book, const QString& path) {
    // Every sheet's row count is checked before anything is built, so a sheet with too many rows
    // writes no file.
    for (const WorksheetModel& ws : book.sheets)
        if (int(ws.rows.size()) > MaxRows)
            return ExcelResult::failure(exceltexts::tooManyRowsForXls(int(ws.rows.size())));
    QString reason;
    const QByteArray bytes = fileBytes(book, &reason);
    // The file at `path` is replaced only by the complete bytes; on failure, the reason goes into
    // the write-failed message.
    if (bytes.isEmpty() || !replaceFileAtomically(path, bytes, &reason))
        return ExcelResult::failure(exceltexts::writeFailed(path, reason));
    return {};
}

} // namespace quantor

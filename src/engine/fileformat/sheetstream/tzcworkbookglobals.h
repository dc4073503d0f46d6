#pragma once

#include "engine/fileformat/sheetstream/globalsrecords.h"
#include "engine/fileformat/sheetstream/sharedstrings.h"

#include <QHash>

#include <map>
#include <optional>
#include <vector>

namespace quantor {

class RecordReader;
class RecordWriter;

// The shared tables of one sheet stream: fonts, cell styles, pictures, sheet
// names, number formats (kept at the slot of their index), shared strings and
// the workbook text. Indices into these tables are local to the stream.
// Owned by a TZcWorkbook for one save or one load.
class TZcWorkbookGlobals {
public:
    TZcBOFRecord bof{TZcBOFRecord::Globals};
    TZcEOFRecord eof;
    std::vector<TZcFontRecord> fonts;
    std::vector<TZcXFRecord> styles;
    std::vector<TZcImageRecord> pictures;
    std::vector<TZcBoundSheetRecord> sheetNames;
    // By index: a single record may name any index up to 65535, and a
    // table of that many empty slots per stream would cost more than the rest.
    std::map<quint16, TZcFormatRecord> formats;
    SharedStrings strings;
    QString workbookText;

    // The format version the globals were read with; governs style records.
    quint16 version() const { return bof.version(); }

    // Building: the index of an equal record (same bytes), appending the
    // record when there is none. A full table (65536 entries) answers 0.
    quint16 addFont(const TZcFontRecord& font);
    // Registers the style's number format first, then finds or adds the
    // style record built from the style, font index and font colour.
    quint16 addStyle(const CellStyle& style, quint16 fontIndex, Colour fontColour);
    // Puts a format record at `index` unless that slot is taken.
    void registerFormat(quint16 index, const QString& text);

    const TZcFontRecord* font(quint32 index) const;
    const TZcXFRecord* style(quint32 index) const;
    // The text of the format record at `index`; empty when there is none.
    QString formatText(quint32 index) const;

    void write(RecordWriter& writer) const;
    // Reads the records after the globals' BOF up to their EOF. False when
    // the data ends first (the reader then holds the message).
    bool read(RecordReader& reader);

private:
    QHash<QByteArray, quint16> m_fontIndex;
    QHash<QByteArray, quint16> m_styleIndex;
};

} // namespace quantor

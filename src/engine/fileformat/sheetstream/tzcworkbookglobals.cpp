/*
 * Builds and reads the globals substream. While saving, addFont() and addStyle() find equal
 * records by their body bytes through two hashes keyed on those bytes and hand out table indices;
 * registerFormat() keeps the first text given for each format index. write() emits BOF, workbook
 * text, the tables and the shared strings, then EOF; read() fills the same tables record by record
 * until EOF. Only the add methods fill the hashes, so records read from a stream are not found by
 * them.
 */
#include "engine/fileformat/sheetstream/tzcworkbookglobals.h"

#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/recordreader.h"
#include "engine/fileformat/sheetstream/recordwriter.h"
#include "engine/sheet/numberformatregistry.h"

#include <algorithm>

namespace quantor {

namespace {
// 65536 entries, because the indices handed out are quint16.
constexpr size_t TableLimit = 0x10000;
}

namespace {
// A lookup key over the record's own bytes, without a copy.
QByteArray keyOf(const TZcDataRecord& r) {
    // fromRawData() does not copy, so the key is valid only while the record's bytes stay put; it
    // serves lookups, and inserts store a real copy.
    return QByteArray::fromRawData(r.body().data(), r.body().size());
}
} // namespace

quint16 TZcWorkbookGlobals::addFont(const TZcFontRecord& font) {
    const auto it = m_fontIndex.constFind(keyOf(font));
    if (it != m_fontIndex.constEnd())
        return it.value();
    // When the table is full the new font is not added and shares index 0.
    if (fonts.size() >= TableLimit)
        return 0;
    const quint16 index = quint16(fonts.size());
    fonts.push_back(font);
    // Copied with toByteArray() because keyOf() only borrows bytes that move when the vector
    // reallocates.
    m_fontIndex.insert(font.body().toByteArray(), index);
    return index;
}

quint16 TZcWorkbookGlobals::addStyle(const CellStyle& style, quint16 fontIndex,
                                     Colour fontColour) {
    // The format is registered even when an equal style already exists; try_emplace makes a repeat
    // a no-op.
    registerFormat(style.numberFormat, NumberFormatRegistry::text(style.numberFormat));
    TZcXFRecord record(style, fontIndex, fontColour);
    const auto it = m_styleIndex.constFind(keyOf(record));
    if (it != m_styleIndex.constEnd())
        return it.value();
    if (styles.size() >= TableLimit)
        return 0;
    const quint16 index = quint16(styles.size());
    // The key is taken before the move, while `record` still holds its bytes.
    m_styleIndex.insert(record.body().toByteArray(), index);
    styles.push_back(std::move(record));
    return index;
}

void TZcWorkbookGlobals::registerFormat(quint16 index, const QString& text) {
    // try_emplace builds TZcFormatRecord(index, text) only when the slot is free, so the first
    // text registered for an index wins.
    formats.try_emplace(index, index, text);
}

const TZcFontRecord* TZcWorkbookGlobals::font(quint32 index) const {
    return index < fonts.size() ? &fonts[index] : nullptr;
}

const TZcXFRecord* TZcWorkbookGlobals::style(quint32 index) const {
    return index < styles.size() ? &styles[index] : nullptr;
}

QString TZcWorkbookGlobals::formatText(quint32 index) const {
    // Indices above 0xFFFF read as missing instead of wrapping: 0x10001 does not find slot 1.
    const auto it = index <= 0xFFFF ? formats.find(quint16(index)) : formats.end();
    return it != formats.end() ? it->second.text() : QString();
}

void TZcWorkbookGlobals::write(RecordWriter& w) const {
    w.write(bof);
    if (!workbookText.isEmpty())
        w.write(TZcGlobalCustomDataRecord(workbookText));
    for (const auto& r : fonts)
        w.write(r);
    for (const auto& r : styles)
        w.write(r);
    for (const auto& r : pictures)
        w.write(r);
    for (const auto& r : sheetNames)
        w.write(r);
    // The map iterates by ascending index, so formats go out in index order whatever order they
    // were registered in.
    for (const auto& [index, r] : formats)
        w.write(r);
    for (const QString& s : strings.texts())
        w.writeWideStringRecord(TZcShareStringRecord::Id, s);
    w.write(eof);
}

bool TZcWorkbookGlobals::read(RecordReader& reader) {
    const QString failure = filemessages::readRecordFailed();
    for (;;) {
        const auto h = reader.nextHeader(failure);
        if (!h)
            return false;
        switch (h->id) {
        case TZcEOFRecord::Id:
            eof = TZcEOFRecord(reader.body(*h));
            strings.dropLookup(); // a read table is only looked into by index
            return true;
        case TZcFontRecord::Id: fonts.emplace_back(reader.body(*h)); break;
        case TZcXFRecord::Id: styles.emplace_back(reader.body(*h)); break;
        case TZcImageRecord::Id: pictures.emplace_back(reader.body(*h)); break;
        case TZcBoundSheetRecord::Id: sheetNames.emplace_back(reader.body(*h)); break;
        case TZcFormatRecord::Id: {
            TZcFormatRecord r(reader.body(*h));
            const quint16 index = r.index();
            // A later record for the same index replaces the earlier one.
            formats.insert_or_assign(index, std::move(r));
            break;
        }
        case TZcShareStringRecord::Id:
            // The text is read from the body in place, without building a record.
            strings.findOrAdd(TZcDataRecord::wideStringIn(reader.bodyView(*h), 0));
            break;
        case TZcGlobalCustomDataRecord::Id:
            workbookText = TZcGlobalCustomDataRecord(reader.body(*h)).text();
            break;
        default: reader.skip(*h); break;
        }
    }
}

} // namespace quantor

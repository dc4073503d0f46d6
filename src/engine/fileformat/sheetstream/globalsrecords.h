#pragma once

#include "engine/fileformat/sheetstream/tzcdatarecord.h"
#include "engine/sheet/cellstyle.h"

namespace quantor {

// The framing and globals records of a sheet stream: substream start and
// end, fonts, cell styles, pictures, sheet names, number formats, shared
// strings and the workbook text. Each class builds its body for writing and
// reads its fields from a body that was read (constructor from a plain
// record); fields beyond a short body read as zero.

// Opens every substream: u16 format version, u16 kind, 12 zero bytes.
class TZcBOFRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x0809;
    static constexpr quint16 Globals = 5, Worksheet = 16, Chart = 32;
    static constexpr quint16 CurrentVersion = 0x0A00;

    explicit TZcBOFRecord(quint16 kind, quint16 version = CurrentVersion);
    explicit TZcBOFRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 version() const { return u16(0); }
    quint16 kind() const { return u16(2); }
};

// Closes every substream; no body.
class TZcEOFRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x000A;
    TZcEOFRecord() : TZcDataRecord(Id) {}
    explicit TZcEOFRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
};

// A font: height, pitch, style bits, character set and face name in 72 bytes.
// The font colour is not here; the style record carries it.
class TZcFontRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x0031;
    static constexpr qsizetype Size = 72;
    static constexpr qsizetype MaxName = 32; // code units; longer names are cut

    explicit TZcFontRecord(const FontSpec& font);
    explicit TZcFontRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    FontSpec font() const;
};

// A cell style in 80 bytes: font index, number-format index, borders,
// alignments, options, the further value, background, font colour, set mask
// and image alignment.
class TZcXFRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x00E0;
    static constexpr qsizetype Size = 80;

    // The font itself is not part of the body: the font index stands for it.
    TZcXFRecord(const CellStyle& style, quint16 fontIndex, Colour fontColour);
    explicit TZcXFRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}

    quint16 fontIndex() const { return u16(0); }
    quint16 numberFormat() const { return u16(2); }
    Colour borderColour(int slot) const { return u32(4 + 4 * slot); }
    quint8 borderLine(int slot) const { return u8(44 + slot); }
    quint8 hAlign() const { return u8(54); }
    quint8 vAlign() const { return u8(55); }
    quint8 options() const { return quint8(u32(56)); }
    quint32 extra() const { return u32(60); }
    Colour background() const { return u32(64); }
    Colour fontColour() const { return u32(68); }
    quint8 setMask() const { return u8(75); }
    quint16 imageAlign() const { return u16(76); }
};

// A picture of the sheet's picture list. Never written; kept unread.
class TZcImageRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2000;
    explicit TZcImageRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
};

// A sheet name: u32 zero, two zero bytes, short wide string.
class TZcBoundSheetRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x0085;
    explicit TZcBoundSheetRecord(const QString& name);
    explicit TZcBoundSheetRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    QString name() const { return shortWideString(6); }
};

// A number format: u16 index, wide string.
class TZcFormatRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x041E;
    TZcFormatRecord(quint16 index, const QString& text);
    explicit TZcFormatRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 index() const { return u16(0); }
    QString text() const { return wideString(2); }
};

// One entry of the shared-string table: a wide string.
class TZcShareStringRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x200F;
    explicit TZcShareStringRecord(const QString& text);
    explicit TZcShareStringRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    QString text() const { return wideString(0); }
};

// The workbook text: a wide string. Written only when not empty.
class TZcGlobalCustomDataRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2035;
    explicit TZcGlobalCustomDataRecord(const QString& text);
    explicit TZcGlobalCustomDataRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    QString text() const { return wideString(0); }
};

} // namespace quantor

/*
 * Builds the bodies of the globals records from font, style and text values, and reads a font back
 * into a FontSpec. Each constructor sizes the body up front and fills fixed offsets; records that
 * carry a string grow the body with the append helpers.
 */
#include "engine/fileformat/sheetstream/globalsrecords.h"

#include <algorithm>

namespace quantor {

TZcBOFRecord::TZcBOFRecord(quint16 kind, quint16 version) : TZcDataRecord(Id, 16) {
    setU16(0, version);
    setU16(2, kind);
}

TZcFontRecord::TZcFontRecord(const FontSpec& font) : TZcDataRecord(Id, Size) {
    setI32(0, font.height);
    setU8(4, font.pitch);
    setU8(5, font.styleBits);
    setU8(6, font.charset);
    // The name is cut to MaxName code units, and one more unit is dropped when the cut would leave
    // a lone high surrogate last. For example, a 33-unit name whose last pair is split at 32 keeps
    // 31 units.
    qsizetype n = std::min(font.name.size(), MaxName);
    if (n > 0 && n < font.name.size() && font.name[n - 1].isHighSurrogate())
        --n;
    for (qsizetype i = 0; i < n; ++i)
        setU16(8 + 2 * i, font.name[i].unicode());
}

FontSpec TZcFontRecord::font() const {
    FontSpec f;
    f.height = i32(0);
    f.pitch = u8(4);
    f.styleBits = u8(5);
    f.charset = u8(6);
    QString name;
    // Reading stops at the first zero unit or after MaxName units, so a name that fills all 32
    // slots needs no terminator.
    for (qsizetype i = 0; i < MaxName; ++i) {
        const quint16 unit = u16(8 + 2 * i);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    f.name = name;
    return f;
}

TZcXFRecord::TZcXFRecord(const CellStyle& s, quint16 fontIndex, Colour fontColour)
    : TZcDataRecord(Id, Size) {
    setU16(0, fontIndex);
    setU16(2, s.numberFormat);
    for (int i = 0; i < BorderSlots; ++i) {
        setU32(4 + 4 * i, s.borderColours[size_t(i)]);
        setU8(44 + i, s.borderLines[size_t(i)]);
    }
    setU8(54, quint8(s.hAlign));
    setU8(55, quint8(s.vAlign));
    setU32(56, s.options);
    setU32(60, s.extra);
    setU32(64, s.background);
    setU32(68, fontColour);
    setU8(75, s.setMask);
    // Only the low 15 bits of the image alignment are stored.
    setU16(76, s.imageAlign & 0x7FFF);
}

TZcBoundSheetRecord::TZcBoundSheetRecord(const QString& name) : TZcDataRecord(Id, 6) {
    appendShortWideString(name);
}

TZcFormatRecord::TZcFormatRecord(quint16 index, const QString& text) : TZcDataRecord(Id, 2) {
    setU16(0, index);
    appendWideString(text);
}

TZcShareStringRecord::TZcShareStringRecord(const QString& text) : TZcDataRecord(Id, 0) {
    appendWideString(text);
}

TZcGlobalCustomDataRecord::TZcGlobalCustomDataRecord(const QString& text)
    : TZcDataRecord(Id, 0) {
    appendWideString(text);
}

} // namespace quantor

#pragma once

#include "engine/sheet/colour.h"

#include <QHashFunctions>
#include <QString>

#include <array>

namespace quantor {

// A font as sheets keep it. An empty name means "the sheet's own font".
struct FontSpec {
    QString name;
    int height = 0;        // Windows convention: negative = character height in pixels
    quint8 pitch = 0;      // 0 default, 1 variable, 2 fixed
    quint8 styleBits = 0;  // FontStyle bits
    quint8 charset = 134;  // GB2312

    bool isSet() const { return !name.isEmpty(); }
    bool operator==(const FontSpec&) const = default;

    // Points <-> the stored pixel height, at `ppi` pixels per inch.
    static FontSpec fromPoints(const QString& name, int points, int ppi = 96);
    int points(int ppi = 96) const;
};

namespace fontstyle {
inline constexpr quint8 Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8;
}

enum class HAlign : quint8 { General, Left, Center, Right, Fill, Justify, CenterAcrossSelection };
enum class VAlign : quint8 { Top, Center, Bottom, Justify };

namespace cellopt {
inline constexpr quint8 Locked = 1, Hidden = 2, WrapText = 4, ShrinkToFit = 8, NotPrint = 16,
                        DisableEditBox = 32;
}

// Which parts of a style were set on purpose; carried by the document format.
namespace setmask {
inline constexpr quint8 NumberFormat = 1, Font = 2, Alignment = 4, Border = 8, Background = 16,
                        Protection = 32, OptionOn = 64;
}

inline constexpr int BorderSlots = 10;

// Everything a cell, row or column style holds. Styles are values; a sheet
// interns them in its style table and cells refer to them by StyleId.
struct CellStyle {
    FontSpec font;
    Colour fontColour = colours::WindowText;
    quint16 numberFormat = 0;
    std::array<Colour, BorderSlots> borderColours{};
    std::array<quint8, BorderSlots> borderLines{};
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Center;
    quint8 options = 0;
    quint32 extra = 0; // carried unchanged through files; nothing reads it
    Colour background = colours::None;
    quint8 setMask = 0;
    quint16 imageAlign = 0;

    bool wraps() const { return options & cellopt::WrapText; }
    bool operator==(const CellStyle&) const = default;
};

size_t qHash(const FontSpec& f, size_t seed = 0) noexcept;
size_t qHash(const CellStyle& s, size_t seed = 0) noexcept;

// Index into a sheet's style table; 0 is the default style (no own style).
using StyleId = quint32;

} // namespace quantor

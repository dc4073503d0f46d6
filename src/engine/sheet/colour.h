#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quantor {

// A colour as documents and settings store it: 0x00BBGGRR for an RGB colour,
// 0xFF0000nn for the system colour number nn, and 0x1FFFFFFF for no colour.
using Colour = quint32;

namespace colours {
inline constexpr Colour None = 0x1FFFFFFF;
inline constexpr Colour Window = 0xFF000005;         // the window background
inline constexpr Colour WindowText = 0xFF000008;     // default text colour
inline constexpr Colour InfoBackground = 0xFF000018; // tooltip background
inline constexpr Colour Red = 0x000000FF;
inline constexpr Colour Yellow = 0x0000FFFF; // the fixed colour of a written quantity
} // namespace colours

constexpr bool isSystemColour(Colour c) { return (c & 0xFF000000u) == 0xFF000000u; }
constexpr Colour rgbColour(int r, int g, int b) {
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}
constexpr int colourRed(Colour c) { return int(c & 0xFF); }
constexpr int colourGreen(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int colourBlue(Colour c) { return int((c >> 16) & 0xFF); }

// "$00BBGGRR": a dollar sign and up to eight hexadecimal digits. A plain
// decimal integer is accepted too. Anything else is no colour value.
std::optional<Colour> parseColour(QStringView text);
// Always "$" and eight upper-case hexadecimal digits.
QString formatColour(Colour colour);

// The seven colours of the settings file, section Color.
struct ColourSettings {
    Colour variable = 0x0000FF00; // "Variable": detail column-9 cell holding a name
    Colour amount = 0x0000FFFF;   // "Amount": subtotal cell after an evaluation
    Colour chapter = 0x00FFFF00;  // "Chapter": rows marked "*"
    Colour sub = 0x0000FF00;      // "SUB": SUB and SUJ rows
    Colour j2 = 0x00FF80FF;       // "J2Color": rows marked "**"
    Colour j3 = 0x000F93FF;       // "J3Color": rows marked "***"
    Colour explan = 0x000000FF;   // "ExplanColor": bracketed remarks in formulas
};

} // namespace quantor

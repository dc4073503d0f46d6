#pragma once

#include <QString>

#include <span>

namespace quantor::brackets {

// The bracket calculator's tables: steel sections with their weight per
// metre, pipe sizes with outer diameter, support spacing, angle steel and
// arm form, and the sections used for each cable-tray width.

struct SteelSection {
    const char16_t* name;
    double kgPerMetre;
};

enum class ArmForm { Double, Single };

struct PipeSize {
    const char16_t* name;       // "DN15"
    int outerDiameter;          // mm
    double spacing;             // m between supports
    const char16_t* angleSteel; // one of steelSections()
    ArmForm arm;
};

struct TraySize {
    int width; // mm
    const char16_t* angleSteel;
    const char16_t* rod;
};

std::span<const SteelSection> steelSections();
std::span<const PipeSize> pipeSizes();
std::span<const TraySize> traySizes();

// The weight per metre of a section by its name; 0 for an unknown name.
double kgPerMetre(QStringView section);
// The pipe row by its name ("DN50"), or null.
const PipeSize* pipeSize(QStringView name);
// The tray row of exactly this width, or null.
const TraySize* traySize(int width);

} // namespace quantor::brackets

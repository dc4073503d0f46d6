/*
 * Holds the bracket calculator's fixed tables as constexpr arrays and finds rows by exact name or
 * width with linear scans. Pipe and tray rows name their steel with the same texts as Sections,
 * which is how kgPerMetre turns a row's steel into a weight. The span accessors expose the arrays
 * themselves.
 */
#include "engine/calculators/brackettables.h"

#include <cmath>
#include <iterator>

namespace quantor::brackets {

namespace {

constexpr SteelSection Sections[] = {
    {u"角钢∠30×3", 1.373},    {u"角钢∠40×4", 2.422},    {u"角钢∠50×5", 3.77},
    {u"角钢∠63×6", 5.721},    {u"通丝螺杆6mm", 0.222},  {u"通丝螺杆8mm", 0.395},
    {u"通丝螺杆10mm", 0.617}, {u"通丝螺杆12mm", 0.888},
};

// Pointers to the section names, so that the rows below spell each one once. kgPerMetre compares
// text, so each must equal a name in Sections.
constexpr const char16_t* A30 = u"角钢∠30×3";
constexpr const char16_t* A40 = u"角钢∠40×4";
constexpr const char16_t* A50 = u"角钢∠50×5";
constexpr const char16_t* A63 = u"角钢∠63×6";

constexpr PipeSize Pipes[] = {
    {u"DN15", 20, 2.5, A30, ArmForm::Single},   {u"DN20", 25, 3, A30, ArmForm::Single},
    {u"DN25", 32, 3.5, A30, ArmForm::Single},   {u"DN32", 38, 4, A40, ArmForm::Single},
    {u"DN40", 45, 4.5, A40, ArmForm::Single},   {u"DN50", 57, 5, A40, ArmForm::Double},
    {u"DN65", 76, 6, A40, ArmForm::Double},     {u"DN80", 89, 6, A50, ArmForm::Double},
    {u"DN100", 108, 6.5, A50, ArmForm::Double}, {u"DN125", 133, 7, A50, ArmForm::Double},
    {u"DN150", 159, 8, A50, ArmForm::Double},
};

constexpr TraySize Trays[] = {
    {100, A30, u"通丝螺杆6mm"},  {150, A30, u"通丝螺杆6mm"},  {200, A30, u"通丝螺杆6mm"},
    {300, A40, u"通丝螺杆8mm"},  {400, A40, u"通丝螺杆8mm"},  {500, A50, u"通丝螺杆10mm"},
    {600, A50, u"通丝螺杆10mm"}, {800, A50, u"通丝螺杆10mm"}, {1000, A63, u"通丝螺杆12mm"},
};

} // namespace

std::span<const SteelSection> steelSections() {
    return Sections;
}
std::span<const PipeSize> pipeSizes() {
    return Pipes;
}
std::span<const TraySize> traySizes() {
    return Trays;
}

// The match is exact; a name spelled differently gives 0, and a calculator multiplying by it then
// yields 0 kg.
double kgPerMetre(QStringView section) {
    for (const SteelSection& s : Sections)
        if (section == QStringView(s.name))
            return s.kgPerMetre;
    return 0;
}

const PipeSize* pipeSize(QStringView name) {
    for (const PipeSize& p : Pipes)
        if (name == QStringView(p.name))
            return &p;
    return nullptr;
}

// No rounding to the nearest width: 250 gives null.
const TraySize* traySize(int width) {
    for (const TraySize& t : Trays)
        if (t.width == width)
            return &t;
    return nullptr;
}

} // namespace quantor::brackets

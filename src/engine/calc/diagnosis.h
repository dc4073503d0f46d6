#pragma once

#include <QString>

namespace quantor {

// What the formula diagnosis found: the message for the user and the
// characters to mark (positions count from 1; a position past the end is
// possible, the editor marks what exists). length 0 marks nothing.
struct Diagnosis {
    QString message;
    int position = 0;
    int length = 0;

    bool marked() const { return length > 0; }
    bool operator==(const Diagnosis&) const = default;
};

// The character-neighbour check shown when a formula fails: looks at each
// operator and bracket and its neighbours, then at the pieces between two
// decimal points, and names the first suspicious character. It knows
// digits, operators and brackets only, and does not evaluate anything; when
// it finds nothing it says so in the final message. "×" and "÷" count as
// "*" and "/" (one character each, so positions stay those of `formula`).
Diagnosis diagnoseFormula(const QString& formula);

} // namespace quantor

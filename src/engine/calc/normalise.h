#pragma once

#include <QString>
#include <QStringView>

namespace quantor {

// A formula cell's text tidied for the user (display) and prepared for
// evaluation (working). The working text still holds SUM-family calls, SUB,
// SUJ, braces, "×" and "÷"; finishExpansion() converts the last of them.
struct NormalisedFormula {
    QString display;
    QString working;
};

// The normalisation steps, on whole characters: full-width brackets and stop,
// balanced brackets and braces, function names in capitals, a bare "SUJ",
// leading zeros (the display text ends here), then pi, spaces, "%", line
// breaks and square-bracket remarks for the working text.
NormalisedFormula normaliseFormula(const QString& cellText);

// The last step of aggregate expansion: braces to parentheses, "×" to "*",
// "÷" to "/".
QString finishExpansion(QString text);

// While a formula cell is being typed: "*" to "×" and "/" to "÷" under the
// settings. One character for one, so the caret keeps its position.
QString convertSignsWhileTyping(const QString& editorText, bool autoMulSign, bool autoDivSign);

} // namespace quantor

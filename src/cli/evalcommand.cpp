/*
 * Runs the eval command: it reads the options, evaluates one formula and prints a single JSON
 * object with the display and working forms and either the formatted value or an error. Names from
 * --var are appended after the placeholder at index 0, so `names` and `values` keep matching
 * positions when they reach FormulaEvaluator.
 */
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/json.h"

#include "engine/calc/formulaevaluator.h"
#include "engine/calc/normalise.h"
#include "engine/sheet/numberformat.h"

#include <vector>

namespace quantor::cli {

namespace {
const char EvalUsage[] = "usage: quantor-cli eval [--pattern P] [--var NAME=VALUE]... FORMULA\n";
}

// Normalises FORMULA as a formula cell would be, finishes the expansion
// (without expanding SUB, SUJ or the SUM family) and evaluates it.
int evalCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QString pattern = QStringLiteral("0.###");
    QStringList names{QStringLiteral("0")}; // position 0 is the table's placeholder
    std::vector<long double> values{0};
    QString formula;
    bool haveFormula = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given without its value falls through to the last branch and is reported as an
        // unexpected argument.
        if (a == u"--pattern" && i + 1 < args.size()) {
            pattern = args[++i];
        } else if (a == u"--var" && i + 1 < args.size()) {
            const QString def = args[++i];
            // eq > 0 needs a non-empty name: --var L=2.5 adds L with the value 2.5, while =2 or
            // L=x is refused.
            const qsizetype eq = def.indexOf(u'=');
            const auto value = eq > 0 ? parseNumber(QStringView(def).mid(eq + 1)) : std::nullopt;
            if (!value) {
                err << "quantor-cli eval: --var needs NAME=NUMBER, got '" << def << "'\n"
                    << EvalUsage;
                return ExitUsage;
            }
            names.append(def.left(eq));
            values.push_back(*value);
        } else if (!haveFormula && (a == u"--" || !a.startsWith(u"--"))) {
            if (a == u"--") {
                if (i + 1 >= args.size())
                    break;
                ++i;
            }
            formula = args[i];
            haveFormula = true;
        } else {
            err << "quantor-cli eval: unexpected argument '" << a << "'\n" << EvalUsage;
            return ExitUsage;
        }
    }
    if (!haveFormula) {
        err << EvalUsage;
        return ExitUsage;
    }

    const NormalisedFormula n = normaliseFormula(formula);
    // When the working form is empty there is nothing to evaluate: display and working are still
    // printed, with an empty value.
    const QString working = n.working.isEmpty() ? QString() : finishExpansion(n.working);
    out << "{\"display\": " << jsonString(n.display) << ", \"working\": " << jsonString(working);
    if (working.isEmpty()) {
        out << ", \"value\": \"\"}\n";
        return ExitOk;
    }
    FormulaEvaluator calc;
    calc.setFormula(working);
    calc.setVariables(names);
    const auto value = calc.evaluate(values);
    // A failed evaluation still exits OK; the error shows only inside the JSON.
    if (value)
        out << ", \"value\": " << jsonString(formatNumber(*value, NumberPattern::fromText(pattern)))
            << "}\n";
    else
        out << ", \"error\": " << jsonString(QStringLiteral("公式错误")) << "}\n";
    return ExitOk;
}

} // namespace quantor::cli

#pragma once

#include "engine/calc/variableindex.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quantor {

// Token and node kinds of the evaluator: operators, leaves and the one-
// argument functions (angles in degrees). Invalid marks a character the
// parser cannot read.
enum class Op : qint8 {
    Invalid = -1, End = 0, Open, Close, Plus, Minus, Times, Divide, Number, Variable, Negate,
    Cos, Sin, Tan, Ctg, Abs, Sgn, Sqrt, Ln, Exp, ArcSin, ArcCos, ArcTg, ArcCtg, Sh, Ch, Th, Cth,
    Int, Sec, Cosec, Sech, Power, Sqr,
};
constexpr bool isFunction(Op op) { return (op >= Op::Cos && op <= Op::Sech) || op == Op::Sqr; }

// The expression evaluator: one arithmetic formula in 80-bit precision, with
// numbers, + - * /, a left-associative "^" whose exponent is one number or
// variable, functions with angles in degrees, and variables bound by position.
//
// Writing Formula or Variables re-parses; the parse is done when it is first
// needed, so the usual sequence (set Formula, set Variables, Evaluate) parses
// once. A parse error never throws: it sets the error flag and message and
// leaves no expression. Evaluate fails (returns nothing) without an
// expression, on division by zero, on an invalid operation and on overflow.
class FormulaEvaluator {
public:
    FormulaEvaluator();

    // Stored in lower case.
    const QString& formula() const { return m_formula; }
    void setFormula(const QString& formula);

    const QStringList& variables() const { return m_index->names(); }
    // Copies the names; the position of a name is its variable index.
    void setVariables(const QStringList& names);
    // Binds against a shared, prebuilt index instead of copying a list.
    void setVariables(std::shared_ptr<const VariableIndex> index);

    bool hasError() const;
    const QString& errorMessage() const;
    // 1-based character position where the parse stopped, 0 without error.
    int errorPosition() const;
    bool hasExpression() const;
    // The variable indices the parsed expression reads (unknown names, -1,
    // left out), in the order they appear.
    std::vector<int> variablesRead() const;

    std::optional<long double> evaluate(std::span<const long double> values) const;
    std::optional<long double> evaluate() const { return evaluate({}); }

    // One call for the common case: parse `formula` against `index`, evaluate.
    std::optional<long double> evaluate(const QString& formula,
                                        std::shared_ptr<const VariableIndex> index,
                                        std::span<const long double> values);

    struct Instruction {
        long double value = 0; // a number
        Op kind = Op::End;
        int index = 0;         // a variable index
    };

private:
    void parse() const;

    QString m_formula;
    std::shared_ptr<const VariableIndex> m_index;

    mutable bool m_parsed = false;
    mutable bool m_error = false;
    mutable bool m_hasExpression = false;
    mutable QString m_errorMessage;
    mutable int m_errorPosition = 0;
    mutable std::vector<Instruction> m_code; // the expression in postfix order
    mutable int m_stackDepth = 0;
    mutable std::vector<long double> m_stack;
};

} // namespace quantor

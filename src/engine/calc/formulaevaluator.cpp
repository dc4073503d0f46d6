/*
 * Parses a lower-cased formula once into a postfix instruction list and runs that list on a value
 * stack. The FormulaEvaluator setters only mark the parse stale; every query and evaluate() first
 * calls parse(), which runs a Parser over the text with the current VariableIndex. parse() keeps
 * the Parser's error, its 1-based stop position and the deepest stack it counted. Variable names
 * are resolved to indices at parse time, so the values passed to evaluate() are matched by
 * position only. evaluate() reuses one mutable stack buffer sized from that depth and rejects any
 * intermediate result that is not finite.
 */
#include "engine/calc/formulaevaluator.h"

#include "engine/calc/textrules.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quantor {

namespace {

constexpr long double Pi = 3.1415926535897932385L;
// Multiplies a degree angle into radians for the trigonometric functions; the inverse functions
// divide by it so they return degrees.
constexpr long double Degree = Pi / 180.0L;

// fail() can record one of these two messages: ErrorFormula for structure, unknown names and
// unknown characters, and ErrorNumber for a decimal point or exponent that has no digits after it.
const QString ErrorFormula = QStringLiteral("公式错误");
const QString ErrorNumber = QStringLiteral("错误的号码？");

struct FunctionName {
    std::u16string_view name;
    Op kind;
};

// Several spellings map to one kind (sgn and sign, ln and log, sh and sinh). A name is matched
// whole against the full run of letters and digits, so "sqr" never matches the start of "sqrt".
constexpr FunctionName Functions[] = {
    {u"cos", Op::Cos},    {u"sin", Op::Sin},    {u"tan", Op::Tan},   {u"ctg", Op::Ctg},    {u"abs", Op::Abs},
    {u"sgn", Op::Sgn},    {u"sign", Op::Sgn},   {u"sqrt", Op::Sqrt},  {u"ln", Op::Ln},     {u"log", Op::Ln},
    {u"exp", Op::Exp},    {u"arcsin", Op::ArcSin}, {u"arccos", Op::ArcCos}, {u"arctg", Op::ArcTg}, {u"arctan", Op::ArcTg},
    {u"arcctg", Op::ArcCtg}, {u"sh", Op::Sh},     {u"sinh", Op::Sh},  {u"ch", Op::Ch},     {u"cosh", Op::Ch},
    {u"th", Op::Th},     {u"tanh", Op::Th},   {u"cth", Op::Cth},   {u"coth", Op::Cth},   {u"int", Op::Int},
    {u"sec", Op::Sec},    {u"cosec", Op::Cosec},  {u"sech", Op::Sech},  {u"sqr", Op::Sqr},
};

// Linear search; Op::Invalid means the name is not a function, and next() then reads it as a
// variable.
Op functionKind(std::u16string_view lowerName) {
    for (const FunctionName& f : Functions)
        if (f.name == lowerName)
            return f.kind;
    return Op::Invalid;
}

// ASCII letters and underscore start a name and digits may follow, so "x1" is one name, while "2x"
// is a number followed by a name, which expression() rejects.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// prevKind lets next() and term() tell a sign at the start or after "(" from a binary operator.
struct Token {
    Op kind = Op::End;
    Op prevKind = Op::End; // kind of the token read before this one
    long double number = 0;
    int index = -1;
};

// Recursive descent exactly as the grammar reads: unary signs only at the
// start or after "(", powers bind tighter than products and take one number
// or variable as exponent. Emits the expression in postfix order.
class Parser {
public:
    // The parser appends to `code` and resolves names through `vars` by reference, so both must
    // outlive it.
    Parser(std::u16string_view text, const VariableIndex& vars,
           std::vector<FormulaEvaluator::Instruction>& code)
        : m_s(text), m_vars(vars), m_code(code) {}

    // Example: "2+3*x" emits 2 3 x * + and counts a stack of three. run() is also false without
    // any error when brackets do not pair: an extra ")" drives m_depth below zero and an unclosed
    // "(" leaves it above, and in both cases no message is set.
    bool run() {
        expression();
        return !m_error && m_depth == 0;
    }
    bool failed() const { return m_error; }
    const QString& message() const { return m_message; }
    // m_pos is where scanning stopped; an unknown character is not consumed, so for "2#" the
    // position is 2.
    int position() const { return int(m_pos) + 1; }
    int maxStack() const { return m_maxStack; }

private:
    // Only the first failure is kept, so later calls made while the recursion unwinds cannot
    // overwrite its message.
    void fail(const QString& message) {
        if (!m_error) {
            m_error = true;
            m_message = message;
        }
    }

    void next() {
        const Op before = m_tok.kind;
        m_tok = Token{};
        m_tok.prevKind = before;
        while (m_pos < m_s.size() && m_s[m_pos] == u' ')
            ++m_pos;
        if (m_pos >= m_s.size()) {
            m_tok.kind = Op::End;
            return;
        }
        const char16_t c = m_s[m_pos];
        switch (c) {
        case u'(': ++m_pos; m_tok.kind = Op::Open; return;
        case u')': ++m_pos; m_tok.kind = Op::Close; return;
        case u'+': ++m_pos; m_tok.kind = Op::Plus; return;
        case u'*': ++m_pos; m_tok.kind = Op::Times; return;
        case u'/': ++m_pos; m_tok.kind = Op::Divide; return;
        case u'^': ++m_pos; m_tok.kind = Op::Power; return;
        // A "-" directly before a digit at the start or after "(" becomes part of the number
        // literal. So "-2^2" is (-2)^2 = 4, while "-x^2" goes through term()'s negation and gives
        // -(x^2).
        case u'-':
            if (m_pos + 1 < m_s.size() && isDigit(m_s[m_pos + 1]) &&
                (before == Op::End || before == Op::Open)) {
                readNumber();
                return;
            }
            ++m_pos;
            m_tok.kind = Op::Minus;
            return;
        default: break;
        }
        if (isDigit(c)) {
            readNumber();
            return;
        }
        if (isLetter(c)) {
            const size_t start = m_pos;
            while (m_pos < m_s.size() && (isLetter(m_s[m_pos]) || isDigit(m_s[m_pos])))
                ++m_pos;
            const std::u16string_view name = m_s.substr(start, m_pos - start);
            const Op fn = functionKind(name);
            if (fn != Op::Invalid) {
                m_tok.kind = fn;
            } else {
                m_tok.kind = Op::Variable;
                // leaf() fails when this index is negative, which is how an unknown name is
                // rejected.
                m_tok.index = m_vars.indexOf(QStringView(name.data(), qsizetype(name.size())));
            }
            return;
        }
        fail(ErrorFormula); // a character the evaluator does not know
        m_tok.kind = Op::Invalid;
    }

    // Reads digits, then an optional "." that needs at least one digit, then an optional exponent
    // with an optional sign and at least one digit. "5." and "1e" both fail with ErrorNumber.
    void readNumber() {
        const size_t start = m_pos;
        if (m_s[m_pos] == u'-')
            ++m_pos;
        auto digits = [&] {
            const size_t from = m_pos;
            while (m_pos < m_s.size() && isDigit(m_s[m_pos]))
                ++m_pos;
            return m_pos > from;
        };
        digits();
        if (m_pos < m_s.size() && m_s[m_pos] == u'.') {
            ++m_pos;
            if (!digits()) {
                fail(ErrorNumber);
                m_tok.kind = Op::Invalid;
                return;
            }
        }
        if (m_pos < m_s.size() && (m_s[m_pos] == u'e' || m_s[m_pos] == u'E')) {
            ++m_pos;
            if (m_pos < m_s.size() && (m_s[m_pos] == u'+' || m_s[m_pos] == u'-'))
                ++m_pos;
            if (!digits()) {
                fail(ErrorNumber);
                m_tok.kind = Op::Invalid;
                return;
            }
        }
        // from_chars takes char, so the UTF-16 digits are narrowed into a local buffer; at most
        // 128 characters are copied.
        char buf[128] = {};
        const size_t len = std::min(m_pos - start, sizeof buf);
        for (size_t i = 0; i < len; ++i)
            buf[i] = char(m_s[start + i]);
        long double v = 0;
        const auto res = std::from_chars(buf, buf + len, v);
        // The sign after the last "e" decides the result: "1e-5000" becomes 0 and "1e5000" becomes
        // infinity, which evaluate() rejects as soon as it pushes it.
        if (res.ec == std::errc::result_out_of_range) {
            // Too large fails at evaluation as an overflow; too small is zero.
            bool tiny = false;
            for (size_t i = 0; i < len; ++i)
                if (buf[i] == 'e' || buf[i] == 'E')
                    tiny = (i + 1 < len && buf[i + 1] == '-');
            v = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
        }
        m_tok.kind = Op::Number;
        m_tok.number = v;
    }

    // m_stack counts the values the postfix code holds at this point: binary operators pop two and
    // push one, while functions and Negate leave the count unchanged. m_maxStack later sizes
    // evaluate()'s buffer.
    void put(Op kind, long double value = 0, int index = 0) {
        m_code.push_back({value, kind, index});
        if (kind == Op::Number || kind == Op::Variable)
            ++m_stack;
        else if (kind == Op::Plus || kind == Op::Minus || kind == Op::Times || kind == Op::Divide || kind == Op::Power)
            --m_stack;
        m_maxStack = std::max(m_maxStack, m_stack);
    }

    void leaf() {
        if (m_tok.kind == Op::Number) {
            put(Op::Number, m_tok.number);
        } else {
            if (m_tok.index < 0)
                fail(ErrorFormula); // neither a function nor a variable
            put(Op::Variable, 0, m_tok.index);
        }
    }

    // Terms are joined by + and - from left to right, and each term() call reads its own first
    // token. The expression must end on ")", which closes one bracket level, or on End; anything
    // else, for example "2 3" or "2x", fails.
    void expression() {
        term();
        while (!m_error && (m_tok.kind == Op::Plus || m_tok.kind == Op::Minus)) {
            const Op op = m_tok.kind;
            term();
            put(op);
        }
        if (m_error)
            return;
        if (m_tok.kind == Op::Close)
            --m_depth;
        else if (m_tok.kind != Op::End)
            fail(ErrorFormula);
    }

    // A leading sign is allowed only when the term starts the formula or a bracket: "(-x)" and
    // "+x" parse, but "2*-x" fails in factor(). Negate is emitted after all products of the term,
    // so "-a*b" is -(a*b).
    void term() {
        next();
        bool negate = false;
        if (m_tok.prevKind == Op::End || m_tok.prevKind == Op::Open) {
            if (m_tok.kind == Op::Minus) {
                negate = true;
                next();
            }
            if (m_tok.kind == Op::Plus)
                next();
        }
        factor();
        while (!m_error && (m_tok.kind == Op::Times || m_tok.kind == Op::Divide)) {
            const Op op = m_tok.kind;
            next();
            factor();
            put(op);
        }
        if (negate)
            put(Op::Negate);
    }

    // On entry m_tok is the factor's first token; on exit it is the token after the factor and any
    // "^" chain.
    void factor() {
        if (m_error)
            return;
        const Op kind = m_tok.kind;
        if (kind == Op::Open) {
            ++m_depth;
            expression();
        } else if (kind == Op::Number || kind == Op::Variable) {
            leaf();
        } else if (isFunction(kind)) {
            next();
            if (m_tok.kind != Op::Open) {
                fail(ErrorFormula);
                return;
            }
            ++m_depth;
            expression();
            put(kind);
        } else {
            fail(ErrorFormula);
            return;
        }
        if (m_error)
            return;
        next();
        // Powers chain from left to right, so "2^3^2" is (2^3)^2 = 64. The exponent is one number
        // or variable, optionally in brackets, so "2^(x)" parses but "2^(1+1)" fails.
        while (!m_error && m_tok.kind == Op::Power) {
            next();
            bool paren = false;
            if (m_tok.kind == Op::Open) {
                next();
                paren = true;
            }
            if (m_tok.kind != Op::Number && m_tok.kind != Op::Variable) {
                fail(ErrorFormula);
                return;
            }
            leaf();
            put(Op::Power);
            if (paren) {
                next();
                if (m_tok.kind != Op::Close) {
                    fail(ErrorFormula);
                    return;
                }
            }
            next();
        }
    }

    std::u16string_view m_s;
    const VariableIndex& m_vars;
    std::vector<FormulaEvaluator::Instruction>& m_code;
    size_t m_pos = 0;
    int m_depth = 0;
    Token m_tok;
    bool m_error = false;
    QString m_message;
    int m_stack = 0, m_maxStack = 0;
};

// b to the power e as the evaluator defines it.
long double power(long double b, long double e) {
    // Integer exponents within the 32-bit range are computed by repeated squaring: 2^-3 gives 1/8
    // = 0.125, and 0^-1 gives 1/0, an infinity that evaluate() rejects. Other exponents go through
    // exp(e*ln b): a zero base gives 0 and a negative base gives NaN.
    if (e == std::trunc(e) && e >= -2147483648.0L && e <= 2147483647.0L) {
        unsigned long long n = (unsigned long long)(e < 0 ? -(long long)e : (long long)e);
        long double result = 1, base = b;
        while (n) {
            if (n & 1)
                result *= base;
            n >>= 1;
            if (n)
                base *= base;
        }
        return e < 0 ? 1.0L / result : result;
    }
    if (b == 0)
        return 0;
    return std::exp(e * std::log(b));
}

// Angles are in degrees, and the inverse functions also return degrees; arcctg is 90 minus the
// arctangent, so arcctg(1) is 45. int truncates toward zero, so int(-2.7) is -2. The hyperbolic
// functions are built from exp. Any kind not listed gives NaN, which evaluate() rejects.
long double applyFunction(Op kind, long double x) {
    switch (kind) {
    case Op::Cos: return std::cos(x * Degree);
    case Op::Sin: return std::sin(x * Degree);
    case Op::Tan: return std::tan(x * Degree);
    case Op::Ctg: return 1.0L / std::tan(x * Degree);
    case Op::Abs: return std::fabs(x);
    case Op::Sgn: return x < 0 ? -1.0L : (x > 0 ? 1.0L : 0.0L);
    case Op::Sqrt: return std::sqrt(x);
    case Op::Ln: return std::log(x);
    case Op::Exp: return std::exp(x);
    case Op::ArcSin: return std::asin(x) / Degree;
    case Op::ArcCos: return std::acos(x) / Degree;
    case Op::ArcTg: return std::atan(x) / Degree;
    case Op::ArcCtg: return 90.0L - std::atan(x) / Degree;
    case Op::Sh: return (std::exp(x) - std::exp(-x)) / 2.0L;
    case Op::Ch: return (std::exp(x) + std::exp(-x)) / 2.0L;
    case Op::Th: return (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x));
    case Op::Cth: return (std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x));
    case Op::Int: return std::trunc(x);
    case Op::Sec: return 1.0L / std::cos(x * Degree);
    case Op::Cosec: return 1.0L / std::sin(x * Degree);
    case Op::Sech: return 2.0L / (std::exp(x) + std::exp(-x));
    case Op::Sqr: return power(x, 2);
    default: return std::numeric_limits<long double>::quiet_NaN();
    }
}

// One shared empty index serves both the default constructor and a null index passed to
// setVariables, so m_index is never null.
const std::shared_ptr<const VariableIndex>& emptyIndex() {
    static const auto empty = std::make_shared<const VariableIndex>();
    return empty;
}

} // namespace

// With the default formula "0", evaluate() gives 0 before any setter is called.
FormulaEvaluator::FormulaEvaluator() : m_formula(QStringLiteral("0")), m_index(emptyIndex()) {}

void FormulaEvaluator::setFormula(const QString& formula) {
    // Lower-casing the formula lets the lower-case names in Functions match a function written in
    // any letter case.
    m_formula = asciiLower(formula);
    m_parsed = false;
}

void FormulaEvaluator::setVariables(const QStringList& names) {
    m_index = std::make_shared<const VariableIndex>(names);
    m_parsed = false;
}

void FormulaEvaluator::setVariables(std::shared_ptr<const VariableIndex> index) {
    m_index = index ? std::move(index) : emptyIndex();
    m_parsed = false;
}

// parse() marks itself done before parsing, so every query reads the same result until a setter
// resets m_parsed.
void FormulaEvaluator::parse() const {
    if (m_parsed)
        return;
    m_parsed = true;
    m_code.clear();
    const std::u16string_view text(reinterpret_cast<const char16_t*>(m_formula.utf16()),
                                   size_t(m_formula.size()));
    Parser parser(text, *m_index, m_code);
    const bool ok = parser.run();
    m_error = parser.failed();
    m_errorMessage = m_error ? parser.message() : QString();
    m_errorPosition = m_error ? parser.position() : 0;
    m_hasExpression = ok;
    // Clearing the code on failure makes evaluate() return nothing and variablesRead() return an
    // empty list.
    if (!ok)
        m_code.clear();
    m_stackDepth = parser.maxStack();
}

bool FormulaEvaluator::hasError() const {
    parse();
    return m_error;
}

const QString& FormulaEvaluator::errorMessage() const {
    parse();
    return m_errorMessage;
}

int FormulaEvaluator::errorPosition() const {
    parse();
    return m_errorPosition;
}

bool FormulaEvaluator::hasExpression() const {
    parse();
    return m_hasExpression;
}

std::vector<int> FormulaEvaluator::variablesRead() const {
    parse();
    std::vector<int> out;
    for (const Instruction& in : m_code)
        if (in.kind == Op::Variable && in.index >= 0)
            out.push_back(in.index);
    return out;
}

std::optional<long double> FormulaEvaluator::evaluate(std::span<const long double> values) const {
    parse();
    if (!m_hasExpression)
        return std::nullopt;
    // The buffer only grows and is reused across calls; it holds one slot more than the counted
    // depth.
    if (m_stack.size() < size_t(m_stackDepth) + 1)
        m_stack.resize(size_t(m_stackDepth) + 1);
    long double* st = m_stack.data();
    int sp = 0; // number of values on the stack
    // Any value that is not finite came from a division by zero, an invalid
    // operation or an overflow; underflow and rounding are not failures.
    for (const Instruction& in : m_code) {
        long double r;
        switch (in.kind) {
        case Op::Number:
            r = in.value;
            st[sp++] = r;
            break;
        case Op::Variable:
            // Values are bound by position: a formula that reads index 2 needs at least three
            // values, and evaluate() with no values fails on any variable.
            if (in.index < 0 || size_t(in.index) >= values.size())
                return std::nullopt;
            r = values[size_t(in.index)];
            st[sp++] = r;
            break;
        case Op::Plus: r = st[sp - 2] + st[sp - 1]; st[--sp - 1] = r; break;
        case Op::Minus: r = st[sp - 2] - st[sp - 1]; st[--sp - 1] = r; break;
        case Op::Times: r = st[sp - 2] * st[sp - 1]; st[--sp - 1] = r; break;
        case Op::Divide:
            // Division by exactly zero fails here; every other failure comes from the finiteness
            // check below.
            if (st[sp - 1] == 0)
                return std::nullopt;
            r = st[sp - 2] / st[sp - 1];
            st[--sp - 1] = r;
            break;
        case Op::Power: r = power(st[sp - 2], st[sp - 1]); st[--sp - 1] = r; break;
        case Op::Negate: r = -st[sp - 1]; st[sp - 1] = r; break;
        default: r = applyFunction(in.kind, st[sp - 1]); st[sp - 1] = r; break;
        }
        if (!std::isfinite(r))
            return std::nullopt;
    }
    // After a successful parse the code leaves exactly one value on the stack.
    return sp == 1 ? std::optional<long double>(st[0]) : std::nullopt;
}

std::optional<long double> FormulaEvaluator::evaluate(const QString& formula,
                                                std::shared_ptr<const VariableIndex> index,
                                                std::span<const long double> values) {
    // Both setters reset the parse, so this call parses once and then evaluates.
    setFormula(formula);
    setVariables(std::move(index));
    return evaluate(values);
}

} // namespace quantor

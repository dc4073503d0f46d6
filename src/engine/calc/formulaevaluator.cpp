#include "engine/calc/formulaevaluator.h"

#include "engine/calc/textrules.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quantor {

using namespace calckind;

namespace {

constexpr long double Pi = 3.1415926535897932385L;
constexpr long double Degree = Pi / 180.0L;

const QString ErrorFormula = QStringLiteral("公式错误");
const QString ErrorNumber = QStringLiteral("错误的号码？");

struct FunctionName {
    std::u16string_view name;
    int kind;
};

constexpr FunctionName Functions[] = {
    {u"cos", 10},    {u"sin", 11},    {u"tan", 12},   {u"ctg", 13},    {u"abs", 14},
    {u"sgn", 15},    {u"sign", 15},   {u"sqrt", 16},  {u"ln", 17},     {u"log", 17},
    {u"exp", 18},    {u"arcsin", 19}, {u"arccos", 20}, {u"arctg", 21}, {u"arctan", 21},
    {u"arcctg", 22}, {u"sh", 23},     {u"sinh", 23},  {u"ch", 24},     {u"cosh", 24},
    {u"th", 25},     {u"tanh", 25},   {u"cth", 26},   {u"coth", 26},   {u"int", 27},
    {u"sec", 28},    {u"cosec", 29},  {u"sech", 30},  {u"sqr", 32},
};

int functionKind(std::u16string_view lowerName) {
    for (const FunctionName& f : Functions)
        if (f.name == lowerName)
            return f.kind;
    return -1;
}

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct Token {
    int kind = End;
    int prevKind = End; // kind of the token read before this one
    long double number = 0;
    int index = -1;
};

// Recursive descent exactly as the grammar reads: unary signs only at the
// start or after "(", powers bind tighter than products and take one number
// or variable as exponent. Emits the expression in postfix order.
class Parser {
public:
    Parser(std::u16string_view text, const VariableIndex& vars,
           std::vector<FormulaEvaluator::Instruction>& code)
        : m_s(text), m_vars(vars), m_code(code) {}

    bool run() {
        expression();
        return !m_error && m_depth == 0;
    }
    bool failed() const { return m_error; }
    const QString& message() const { return m_message; }
    int position() const { return int(m_pos) + 1; }
    int maxStack() const { return m_maxStack; }

private:
    void fail(const QString& message) {
        if (!m_error) {
            m_error = true;
            m_message = message;
        }
    }

    void next() {
        const int before = m_tok.kind;
        m_tok = Token{};
        m_tok.prevKind = before;
        while (m_pos < m_s.size() && m_s[m_pos] == u' ')
            ++m_pos;
        if (m_pos >= m_s.size()) {
            m_tok.kind = End;
            return;
        }
        const char16_t c = m_s[m_pos];
        switch (c) {
        case u'(': ++m_pos; m_tok.kind = Open; return;
        case u')': ++m_pos; m_tok.kind = Close; return;
        case u'+': ++m_pos; m_tok.kind = Plus; return;
        case u'*': ++m_pos; m_tok.kind = Times; return;
        case u'/': ++m_pos; m_tok.kind = Divide; return;
        case u'^': ++m_pos; m_tok.kind = Power; return;
        case u'-':
            if (m_pos + 1 < m_s.size() && isDigit(m_s[m_pos + 1]) &&
                (before == End || before == Open)) {
                readNumber();
                return;
            }
            ++m_pos;
            m_tok.kind = Minus;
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
            const int fn = functionKind(name);
            if (fn >= 0) {
                m_tok.kind = fn;
            } else {
                m_tok.kind = Variable;
                m_tok.index = m_vars.indexOf(QStringView(name.data(), qsizetype(name.size())));
            }
            return;
        }
        fail(ErrorFormula); // a character the evaluator does not know
        m_tok.kind = -1;
    }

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
                m_tok.kind = -1;
                return;
            }
        }
        if (m_pos < m_s.size() && (m_s[m_pos] == u'e' || m_s[m_pos] == u'E')) {
            ++m_pos;
            if (m_pos < m_s.size() && (m_s[m_pos] == u'+' || m_s[m_pos] == u'-'))
                ++m_pos;
            if (!digits()) {
                fail(ErrorNumber);
                m_tok.kind = -1;
                return;
            }
        }
        char buf[128] = {};
        const size_t len = std::min(m_pos - start, sizeof buf);
        for (size_t i = 0; i < len; ++i)
            buf[i] = char(m_s[start + i]);
        long double v = 0;
        const auto res = std::from_chars(buf, buf + len, v);
        if (res.ec == std::errc::result_out_of_range) {
            // Too large fails at evaluation as an overflow; too small is zero.
            bool tiny = false;
            for (size_t i = 0; i < len; ++i)
                if (buf[i] == 'e' || buf[i] == 'E')
                    tiny = (i + 1 < len && buf[i + 1] == '-');
            v = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
        }
        m_tok.kind = Number;
        m_tok.number = v;
    }

    void put(int kind, long double value = 0, int index = 0) {
        m_code.push_back({value, kind, index});
        if (kind == Number || kind == Variable)
            ++m_stack;
        else if (kind == Plus || kind == Minus || kind == Times || kind == Divide || kind == Power)
            --m_stack;
        m_maxStack = std::max(m_maxStack, m_stack);
    }

    void leaf() {
        if (m_tok.kind == Number) {
            put(Number, m_tok.number);
        } else {
            if (m_tok.index < 0)
                fail(ErrorFormula); // neither a function nor a variable
            put(Variable, 0, m_tok.index);
        }
    }

    void expression() {
        term();
        while (!m_error && (m_tok.kind == Plus || m_tok.kind == Minus)) {
            const int op = m_tok.kind;
            term();
            put(op);
        }
        if (m_error)
            return;
        if (m_tok.kind == Close)
            --m_depth;
        else if (m_tok.kind != End)
            fail(ErrorFormula);
    }

    void term() {
        next();
        bool negate = false;
        if (m_tok.prevKind == End || m_tok.prevKind == Open) {
            if (m_tok.kind == Minus) {
                negate = true;
                next();
            }
            if (m_tok.kind == Plus)
                next();
        }
        factor();
        while (!m_error && (m_tok.kind == Times || m_tok.kind == Divide)) {
            const int op = m_tok.kind;
            next();
            factor();
            put(op);
        }
        if (negate)
            put(Negate);
    }

    void factor() {
        if (m_error)
            return;
        const int kind = m_tok.kind;
        if (kind == Open) {
            ++m_depth;
            expression();
        } else if (kind == Number || kind == Variable) {
            leaf();
        } else if ((kind >= FirstFunction && kind <= LastFunction) || kind == Sqr) {
            next();
            if (m_tok.kind != Open) {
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
        while (!m_error && m_tok.kind == Power) {
            next();
            bool paren = false;
            if (m_tok.kind == Open) {
                next();
                paren = true;
            }
            if (m_tok.kind != Number && m_tok.kind != Variable) {
                fail(ErrorFormula);
                return;
            }
            leaf();
            put(Power);
            if (paren) {
                next();
                if (m_tok.kind != Close) {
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

long double applyFunction(int kind, long double x) {
    switch (kind) {
    case 10: return std::cos(x * Degree);
    case 11: return std::sin(x * Degree);
    case 12: return std::tan(x * Degree);
    case 13: return 1.0L / std::tan(x * Degree);
    case 14: return std::fabs(x);
    case 15: return x < 0 ? -1.0L : (x > 0 ? 1.0L : 0.0L);
    case 16: return std::sqrt(x);
    case 17: return std::log(x);
    case 18: return std::exp(x);
    case 19: return std::asin(x) / Degree;
    case 20: return std::acos(x) / Degree;
    case 21: return std::atan(x) / Degree;
    case 22: return 90.0L - std::atan(x) / Degree;
    case 23: return (std::exp(x) - std::exp(-x)) / 2.0L;
    case 24: return (std::exp(x) + std::exp(-x)) / 2.0L;
    case 25: return (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x));
    case 26: return (std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x));
    case 27: return std::trunc(x);
    case 28: return 1.0L / std::cos(x * Degree);
    case 29: return 1.0L / std::sin(x * Degree);
    case 30: return 2.0L / (std::exp(x) + std::exp(-x));
    case 32: return power(x, 2);
    default: return std::numeric_limits<long double>::quiet_NaN();
    }
}

const std::shared_ptr<const VariableIndex>& emptyIndex() {
    static const auto empty = std::make_shared<const VariableIndex>();
    return empty;
}

} // namespace

FormulaEvaluator::FormulaEvaluator() : m_formula(QStringLiteral("0")), m_index(emptyIndex()) {}

void FormulaEvaluator::setFormula(const QString& formula) {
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

std::optional<long double> FormulaEvaluator::evaluate(std::span<const long double> values) const {
    parse();
    if (!m_hasExpression)
        return std::nullopt;
    if (m_stack.size() < size_t(m_stackDepth) + 1)
        m_stack.resize(size_t(m_stackDepth) + 1);
    long double* st = m_stack.data();
    int sp = 0; // number of values on the stack
    // Any value that is not finite came from a division by zero, an invalid
    // operation or an overflow; underflow and rounding are not failures.
    for (const Instruction& in : m_code) {
        long double r;
        switch (in.kind) {
        case Number:
            r = in.value;
            st[sp++] = r;
            break;
        case Variable:
            if (in.index < 0 || size_t(in.index) >= values.size())
                return std::nullopt;
            r = values[size_t(in.index)];
            st[sp++] = r;
            break;
        case Plus: r = st[sp - 2] + st[sp - 1]; st[--sp - 1] = r; break;
        case Minus: r = st[sp - 2] - st[sp - 1]; st[--sp - 1] = r; break;
        case Times: r = st[sp - 2] * st[sp - 1]; st[--sp - 1] = r; break;
        case Divide:
            if (st[sp - 1] == 0)
                return std::nullopt;
            r = st[sp - 2] / st[sp - 1];
            st[--sp - 1] = r;
            break;
        case Power: r = power(st[sp - 2], st[sp - 1]); st[--sp - 1] = r; break;
        case Negate: r = -st[sp - 1]; st[sp - 1] = r; break;
        default: r = applyFunction(in.kind, st[sp - 1]); st[sp - 1] = r; break;
        }
        if (!std::isfinite(r))
            return std::nullopt;
    }
    return sp == 1 ? std::optional<long double>(st[0]) : std::nullopt;
}

std::optional<long double> FormulaEvaluator::evaluate(const QString& formula,
                                                std::shared_ptr<const VariableIndex> index,
                                                std::span<const long double> values) {
    setFormula(formula);
    setVariables(std::move(index));
    return evaluate(values);
}

} // namespace quantor

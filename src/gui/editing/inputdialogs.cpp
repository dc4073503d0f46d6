/*
 * Builds the input dialog with absolute geometry instead of a layout. The constructor measures
 * 9-point 宋体 to get dialog units, then places the prompt, either a plain-text box or a line edit,
 * and the two buttons below it. It then fixes the size and centres the window. text() reads back
 * whichever box exists, and both free functions go through runInputDialog, which copies the result
 * into the caller's string only on acceptance.
 */
#include "gui/editing/inputdialogs.h"

#include "engine/editing/editingtexts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <limits>

namespace quantor {

namespace {

// The box is laid out this high whatever it shows; the buttons sit below.
constexpr int BoxLayoutHeight = 160;
constexpr int GapBelowPrompt = 5;
constexpr int GapAroundButtons = 10;

// Rounded a*b/c computed in double: 8 units at a unit of 7 give lround(56 / 4) = 14.
int mulDiv(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

} // namespace

InputDialog::InputDialog(Kind kind, const QString& caption, const QString& prompt,
                         const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);

    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The total advance of the 52 letters divided by 52 is the average letter width, kept at least
    // 1 so units never collapse to zero.
    m_unitX = std::max(fm.horizontalAdvance(letters) / 52, 1);
    m_unitY = std::max(fm.height(), 1);

    const int left = horizontalUnits(8);
    const int width = horizontalUnits(184);

    const QString shown = kind == Kind::SingleLine ? prompt + tooltext::PromptColon : prompt;
    m_prompt = new QLabel(shown, this);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(true);
    // The height of 100000 only bounds the measurement so the wrapped prompt is never cut short;
    // the label gets exactly the size the text needs within `width`.
    const QRect promptRect =
        fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, shown);
    m_prompt->setGeometry(left, verticalUnits(8), promptRect.width(), promptRect.height());

    // QRect::bottom is the last pixel row, hence the +1: for a prompt at y 13 with height 12,
    // bottom is 24 and the box starts at 25 + 5 = 30.
    const int boxTop = m_prompt->geometry().bottom() + 1 + GapBelowPrompt;
    if (kind == Kind::MultiLine) {
        m_multiLine = new QPlainTextEdit(this);
        m_multiLine->setTabChangesFocus(true);
        QString lines = text;
        // Callers pass CR LF lines, but the box works with LF; text() turns each LF back into CR
        // LF.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_multiLine->setPlainText(lines);
        m_multiLine->selectAll();
        m_multiLine->setGeometry(left, boxTop, width, BoxLayoutHeight);
    } else {
        m_singleLine = new QLineEdit(this);
        // Lifts the line edit's default length limit so long texts are not cut short.
        m_singleLine->setMaxLength(std::numeric_limits<int>::max());
        m_singleLine->setText(text);
        m_singleLine->selectAll();
        m_singleLine->setGeometry(left, boxTop, width, m_singleLine->sizeHint().height());
    }
    inputBox()->setFocus();

    // The one-line box needs no room below it: its buttons follow at once.
    const int boxBottom = kind == Kind::MultiLine ? boxTop + BoxLayoutHeight
                                                  : inputBox()->geometry().bottom() + 1;
    const int buttonTop = boxBottom + GapAroundButtons;
    const int buttonWidth = horizontalUnits(50), buttonHeight = verticalUnits(14);
    m_ok = new QPushButton(tooltext::InputOk, this);
    m_ok->setDefault(true);
    m_ok->setGeometry(horizontalUnits(90), buttonTop, buttonWidth, buttonHeight);
    m_cancel = new QPushButton(tooltext::InputCancel, this);
    // Cancel does not become the default button when it has the focus, so Enter keeps pressing OK.
    m_cancel->setAutoDefault(false);
    m_cancel->setGeometry(horizontalUnits(143), buttonTop, buttonWidth, buttonHeight);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(horizontalUnits(200), buttonTop + buttonHeight + GapAroundButtons);
    // The dialog is centred on the parent's screen, or on the primary screen when there is no
    // parent; with no screen at all it keeps its default position.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

int InputDialog::horizontalUnits(int units) const { return mulDiv(units, m_unitX, 4); }

int InputDialog::verticalUnits(int units) const { return mulDiv(units, m_unitY, 8); }

QWidget* InputDialog::inputBox() const {
    // The constructor creates exactly one of the two boxes, chosen by `kind`.
    return m_multiLine ? static_cast<QWidget*>(m_multiLine) : m_singleLine;
}

QString InputDialog::text() const {
    if (m_singleLine)
        return m_singleLine->text();
    return m_multiLine->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

namespace {

bool runInputDialog(InputDialog::Kind kind, QWidget* parent, const QString& caption,
                    const QString& prompt, QString& text) {
    InputDialog dialog(kind, caption, prompt, text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.text();
    return true;
}

} // namespace

bool textInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                     QString& text) {
    return runInputDialog(InputDialog::Kind::MultiLine, parent, caption, prompt, text);
}

bool singleLineInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& text) {
    return runInputDialog(InputDialog::Kind::SingleLine, parent, caption, prompt, text);
}

} // namespace quantor

/*
 * Shows one colour as a swatch and its formatted text, with buttons to pick another through
 * `chooser` or to clear it to none. setColour is the one place that updates the stored value, the
 * text and the swatch, and the constructor ends by calling it.
 */
#include "gui/settings/colourpicker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quantor {

ColourPicker::ColourPicker(Colour colour, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_preview(new QLabel(this)), m_text(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_preview->setFixedSize(40, 20);
    m_preview->setFrameShape(QFrame::Box);
    // This is needed for the palette's Window colour, set in setColour, to be painted as the
    // swatch.
    m_preview->setAutoFillBackground(true);
    m_text->setReadOnly(true);
    m_text->setFixedWidth(90);
    auto* pick = new QPushButton(QStringLiteral("颜色..."), this);
    pick->setObjectName(QStringLiteral("pick"));
    auto* none = new QPushButton(QStringLiteral("无"), this);
    none->setObjectName(QStringLiteral("none"));
    layout->addWidget(m_preview);
    layout->addWidget(m_text);
    layout->addWidget(pick);
    layout->addWidget(none);
    layout->addStretch();
    chooser = [](Colour current, QWidget* parent) -> std::optional<Colour> {
        // The dialog opens on white for no colour or a system colour, and otherwise on the
        // colour's own red, green and blue.
        const QColor start = isSystemColour(current) || current == colours::None
                                 ? QColor(Qt::white)
                                 : QColor(colourRed(current), colourGreen(current),
                                          colourBlue(current));
        const QColor c = QColorDialog::getColor(start, parent);
        // Cancelling the dialog yields an invalid colour, so choose() leaves the value unchanged.
        if (!c.isValid())
            return std::nullopt;
        return rgbColour(c.red(), c.green(), c.blue());
    };
    connect(pick, &QPushButton::clicked, this, &ColourPicker::choose);
    connect(none, &QPushButton::clicked, this, [this] { setColour(colours::None); });
    setColour(colour);
}

void ColourPicker::setColour(Colour colour) {
    m_colour = colour;
    m_text->setText(formatColour(colour));
    QPalette p = m_preview->palette();
    // No colour and system colours show the view's base colour as the swatch; only no colour adds
    // the label 无.
    if (colour == colours::None || isSystemColour(colour)) {
        p.setColor(QPalette::Window, palette().color(QPalette::Base));
        m_preview->setText(colour == colours::None ? QStringLiteral("无") : QString());
    } else {
        p.setColor(QPalette::Window, QColor(colourRed(colour), colourGreen(colour), colourBlue(colour)));
        m_preview->setText(QString());
    }
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setPalette(p);
}

QString ColourPicker::text() const { return m_text->text(); }

void ColourPicker::choose() {
    if (const std::optional<Colour> c = chooser(m_colour, this))
        setColour(*c);
}

} // namespace quantor

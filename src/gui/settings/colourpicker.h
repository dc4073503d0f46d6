#pragma once

#include "engine/sheet/colour.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace quantor {

// One colour of the options dialog's 颜色 tab: a preview, the stored text
// ("$00BBGGRR"), a button that opens a colour dialog and a button for no
// colour. `chooser` stands in for the colour dialog (tests replace it).
class ColourPicker : public QWidget {
    Q_OBJECT
public:
    explicit ColourPicker(Colour colour, QWidget* parent = nullptr);

    Colour colour() const { return m_colour; }
    void setColour(Colour colour);
    QString text() const;

    std::function<std::optional<Colour>(Colour current, QWidget* parent)> chooser;

private:
    void choose();

    Colour m_colour;
    QLabel* m_preview;
    QLineEdit* m_text;
};

} // namespace quantor

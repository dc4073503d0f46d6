#pragma once

#include "engine/calculators/brackettables.h"

#include <QWidget>

namespace quantor {

// The picture beside the bracket calculator's support types: a ceiling-hung
// support with two arms (a frame around the pipe) or one arm, drawn with the
// measures the calculation uses (h to the ceiling, D of the pipe).
class SupportDiagram : public QWidget {
    Q_OBJECT
public:
    explicit SupportDiagram(QWidget* parent = nullptr);

    brackets::ArmForm arm() const { return m_arm; }
    void setArm(brackets::ArmForm arm);

    QSize sizeHint() const override { return {150, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    brackets::ArmForm m_arm = brackets::ArmForm::Double;
};

} // namespace quantor

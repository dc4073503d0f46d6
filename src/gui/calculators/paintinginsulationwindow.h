#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace quantor {

// "保温、刷油计算": outer diameters of pipes and radiator areas to look up,
// with a length (or section count) column the estimator fills and
// "计算(&S)", which totals the page in the result line: area before or after
// insulation or the protective-layer volume (radiators: heat-emitting area).
// A row that cannot be read is named in the result line; nothing is written
// anywhere. A modeless, centred tool window.
class PaintingInsulationWindow : public QWidget {
    Q_OBJECT
public:
    explicit PaintingInsulationWindow(QWidget* parent = nullptr);

    void calculate();

private:
    void updateEnabling();

    QTabWidget* m_tabs = nullptr;
    QList<QTableWidget*> m_grids;
    QRadioButton* m_before = nullptr;
    QRadioButton* m_after = nullptr;
    QRadioButton* m_volume = nullptr;
    QLabel* m_thicknessLabel = nullptr;
    QComboBox* m_thickness = nullptr;
    QLabel* m_result = nullptr;
};

} // namespace quantor

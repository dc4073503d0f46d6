#pragma once

#include "engine/calculators/bracketcalculator.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace quantor {

// The bracket calculator "支架计算": steel weights of ceiling-hung supports
// for one pipe run, a set of pipe runs and cable trays, shown in each page's
// result field as the estimator types. It writes nothing to documents and
// shows no messages: unreadable numbers fall back to the calculator's
// defaults. A modeless, centred tool window.
class BracketCalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit BracketCalculatorWindow(QWidget* parent = nullptr);

    // The three pages' calculations, as their controls trigger them.
    void calculatePipeRun();
    void calculatePipeSet();
    void calculateTrays();

private:
    QWidget* makePipeRunPage();
    QWidget* makePipeSetPage();
    QWidget* makeTrayPage();
    bool eventFilter(QObject* watched, QEvent* event) override;

    BracketCalculator m_calc;
    QTabWidget* m_tabs = nullptr;
    // 管道支架
    QComboBox* m_diameter = nullptr;
    QLineEdit* m_length = nullptr;
    QComboBox* m_steel = nullptr;
    QLineEdit* m_distance = nullptr;
    QRadioButton* m_doubleArm = nullptr;
    QLineEdit* m_runWeight = nullptr;
    // 管道支架II
    QTableWidget* m_pipes = nullptr;
    QLineEdit* m_setDistance = nullptr;
    QLineEdit* m_storey = nullptr;
    QLineEdit* m_setWeight = nullptr;
    // 桥架支架
    QTableWidget* m_trays = nullptr;
    QLineEdit* m_trayDistance = nullptr;
    QRadioButton* m_rodHanger = nullptr;
    QLineEdit* m_trayWeight = nullptr;
};

} // namespace quantor

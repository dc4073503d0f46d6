/*
 * Shows a frameless tool window whose single tab holds the painted list from functionListEntries,
 * and turns a chosen line into cell editor text. The grid's functionListRequested signal drives
 * showFor, which sizes, places and focuses the window. Double clicks and the key filter both end
 * in pick, which opens the grid's editor if needed, asks pickFunction for the new text and gives
 * the focus back to the editor. A watcher on application focus changes hides the window once the
 * focus goes anywhere outside it.
 */
#include "gui/editing/functionlistpopup.h"

#include "gui/sheetgrid/popupplacement.h"
#include "gui/sheetgrid/sheetgrid.h"

#include "engine/editing/formulatools.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// The list paints itself: a rule under every line, lines on the tooltip
// background and white by turns, the chosen one navy with white text.
class FunctionLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        // Even rows (0, 2, …) take the palette's tooltip colour and odd rows white; a selected row
        // overrides both.
        const QColor background = selected ? QColor(0, 0, 128)
                                  : index.row() % 2 == 0 ? option.palette.color(QPalette::ToolTipBase)
                                                         : QColor(Qt::white);
        p->fillRect(r, background);
        p->setPen(QColor(0xDC, 0x8E, 0x0E)); // the colour value 954076
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->setPen(selected ? Qt::white : Qt::black);
        p->setFont(option.font);
        // Text is inset 2 pixels left and 3 down; sizeHint makes each line the font height plus 5,
        // which leaves room for the rule on its bottom pixel row.
        p->drawText(r.adjusted(2, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                    index.data(Qt::DisplayRole).toString());
        if (selected && (option.state & QStyle::State_HasFocus)) {
            p->setPen(QPen(Qt::white, 1, Qt::DotLine));
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(option.fontMetrics.height() + 5);
        return s;
    }
};

} // namespace

FunctionListPopup::FunctionListPopup(SheetGrid& grid, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), m_grid(grid),
      m_list(new QListWidget(this)) {
    setFrameShape(QFrame::Box);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_list, QStringLiteral("智能感知-系统函数"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(tabs);
    m_list->addItems(functionListEntries());
    m_list->setItemDelegate(new FunctionLineDelegate(m_list));
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { pick(m_list->row(item)); });
    connect(&grid, &SheetGrid::functionListRequested, this, &FunctionListPopup::showFor);
    // A null `now`, when the focus leaves the application, does not hide the popup; only a widget
    // outside this frame does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isVisible() && now && now != this && !isAncestorOf(now)) {
            hide();
        }
    });
    resize(300, 360);
    hide();
}

void FunctionListPopup::showFor(int col, int row) {
    const QRect cell = m_grid.cellRect(col, row);
    // The width follows the cell plus 20 pixels; the height set in the constructor (360) is kept.
    resize(cell.width() + 20, height());
    const QRect onScreen(m_grid.viewport()->mapToGlobal(cell.topLeft()), cell.size());
    // With no screen, `available` is invalid and the fallback is used. For a cell at y 100 with
    // height 20, bottomLeft has y 119, so the popup's top lands at 126, leaving a 6-pixel gap.
    const QRect available = m_grid.screen() ? m_grid.screen()->availableGeometry() : QRect();
    // 6 pixels under the cell, or over it near the bottom of the screen.
    const QPoint at = available.isValid() ? popupPosition(onScreen, size(), 6, available)
                                          : onScreen.bottomLeft() + QPoint(0, 6 + 1);
    // For a child widget, move() takes parent coordinates, so the global point is mapped unless
    // the frame is its own window.
    if (isWindow())
        move(at);
    else
        move(parentWidget()->mapFromGlobal(at));
    show();
    raise();
    activateWindow();
    m_list->setFocus();
    // On the first opening nothing is current, so row 1 is chosen; later openings keep the row
    // that was left current last time.
    if (m_list->currentRow() < 0)
        m_list->setCurrentRow(1);
}

bool FunctionListPopup::pick(int index) {
    if (index < 0 || index >= m_list->count())
        return false;
    // If the editor cannot be opened, the pick ends with the list still showing.
    if (!m_grid.isEditing() && !m_grid.openEditor())
        return false;
    const QString text = pickFunction(m_grid.editorText(), m_list->item(index)->text());
    // A null result from pickFunction leaves the list showing and the editor text unchanged.
    if (text.isNull())
        return false;
    hide();
    m_grid.setEditorText(text, -1);
    // The editor, not the grid: the editor closes when it loses the focus.
    m_grid.activateWindow();
    if (m_grid.editor())
        m_grid.editor()->setFocus();
    return true;
}

bool FunctionListPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter, Return and Space are consumed even when the pick fails, so the list widget never
        // acts on them itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pick(m_list->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            m_grid.setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace quantor

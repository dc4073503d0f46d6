/*
 * Builds the handbook window: a topic tree, a note label, one table view, and calculate and quit
 * buttons; the view's header is a HandbookHeader holding the captions and its model is a
 * HandbookModel holding the data rows. Selecting a tree item calls showTopic, which fetches the
 * topic's table with the current prices, feeds the header and the model, and fits the columns.
 * Edited prices come back through priceEdited to savePrice, which writes them into m_prices and
 * saves the prices file at once. Prices are loaded at the end of the constructor, before any topic
 * can be shown.
 */
#include "gui/calculators/handbookwindow.h"

#include "engine/app/messages.h"
#include "engine/calculators/handbook.h"
#include "gui/calculators/activesheets.h"
#include "gui/calculators/handbookheader.h"
#include "gui/calculators/handbookmodel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

namespace {

// Width in pixels forced on column 0 after the columns have been fitted to their contents.
constexpr int LeadingColumnWidth = 20;

} // namespace

HandbookWindow::HandbookWindow(const QString& pricesPath, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_pricesPath(pricesPath), m_messages(messages) {
    setWindowTitle(u"禾木工程预算手册"_s);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_tree = new QTreeWidget;
    m_tree->setObjectName(u"topics"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setUniformRowHeights(true);
    m_tree->setStyleSheet(u"QTreeView::item { height: 20px; }"_s);
    auto* root = new QTreeWidgetItem(m_tree, {handbook::rootTopic()});
    for (const QString& topic : handbook::topics())
        new QTreeWidgetItem(root, {topic});
    m_tree->expandAll();
    m_tree->setFixedWidth(180);
    left->addWidget(m_tree);
    auto* about = new QGroupBox(u"关于"_s);
    auto* aboutLayout = new QVBoxLayout(about);
    auto* aboutText = new QLabel(u"安装工程预算常用的型钢、管材重量，管道绝热刷油工程量，"
                                 u"材料重量公式、密度及管件价格，供计算工程量时查阅。"
                                 u"价格可以直接输入，随时保存。"_s);
    aboutText->setWordWrap(true);
    aboutLayout->addWidget(aboutText);
    about->setFixedWidth(180);
    left->addWidget(about);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    m_note = new QLabel;
    m_note->setObjectName(u"note"_s);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->setWordWrap(true); // a long note must not widen the window past the screen
    right->addWidget(m_note);
    // One view: the caption rows are its header, so a caption always stands
    // over its own column, and one pair of scroll bars moves both.
    m_view = new QTableView;
    m_view->setObjectName(u"table"_s);
    m_header = new HandbookHeader(m_view);
    m_header->setObjectName(u"captions"_s);
    m_view->setHorizontalHeader(m_header);
    m_view->verticalHeader()->hide();
    m_model = new HandbookModel(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new HandbookPriceDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->setWordWrap(false);
    // The window filters the view's key presses so that Delete can clear the selected prices; see
    // eventFilter.
    m_view->installEventFilter(this);
    // Stays hidden until a topic that has a table is shown.
    m_view->hide();
    right->addWidget(m_view, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_calculate = new QPushButton(u"计算(&S)"_s);
    m_calculate->setObjectName(u"calculate"_s);
    m_calculate->setEnabled(false);
    auto* quit = new QPushButton(u"退出(&X)"_s);
    buttons->addWidget(m_calculate);
    buttons->addWidget(quit);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showTopic(item ? item->text(0) : QString()); });
    connect(m_model, &HandbookModel::priceEdited, this, &HandbookWindow::savePrice);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
    centreOnScreen(*this);

    handbookprices::ReadResult read = handbookprices::load(m_pricesPath);
    m_prices = std::move(read.prices);
    // A failed load is only warned about; the window keeps whatever prices the read returned and
    // carries on.
    if (!read.ok())
        m_messages.warning(read.error);
}

void HandbookWindow::showTopic(const QString& topic) {
    const std::optional<HandbookTable> t = handbook::table(topic, m_prices);
    // The tree follows, so that its own selection does not undo this one.
    const QList<QTreeWidgetItem*> nodes =
        m_tree->findItems(topic, Qt::MatchExactly | Qt::MatchRecursive);
    // Blocking the tree's signals stops setCurrentItem from firing currentItemChanged and calling
    // showTopic again.
    if (!nodes.isEmpty() && m_tree->currentItem() != nodes.front()) {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(nodes.front());
    }
    // Without a table the model and header are emptied as well, so no cells of the previous topic
    // stay behind the hidden view.
    if (!t) {
        m_view->hide();
        m_model->setTable({});
        m_header->setCaptions({});
        m_note->clear();
        m_calculate->setEnabled(false);
        return;
    }
    // The header gets its captions before the model is reset, and fitColumns runs after both
    // because it measures the header's caption cells and the model's rows.
    m_header->setCaptions(*t);
    m_model->setTable(*t);
    fitColumns();
    m_note->setText(t->note);
    m_calculate->setEnabled(t->calculable);
    m_view->show();
    m_view->scrollToTop();
    m_view->horizontalScrollBar()->setValue(0);
}

void HandbookWindow::fitColumns() {
    const HandbookTable& t = m_model->table();
    m_view->resizeColumnsToContents(); // data and unspanned captions
    m_view->setColumnWidth(0, LeadingColumnWidth);
    // A spanned caption widens the last column under it when they are too narrow for it.
    for (const HandbookTable::Span& s : t.spans) {
        if (s.cols == 1)
            continue;
        // Example: a caption spanning three columns of 20, 50 and 60 pixels gets 130; if it needs
        // 150, the last column grows from 60 to 80 and the first two keep their widths.
        int width = 0;
        for (int col = s.col; col < s.col + s.cols; ++col)
            width += m_view->columnWidth(col);
        const int needed = m_header->captionWidth(m_header->cellAt(s.row, s.col));
        if (width < needed) {
            const int last = s.col + s.cols - 1;
            m_view->setColumnWidth(last, m_view->columnWidth(last) + needed - width);
        }
    }
    // Rows of one line; the formulas' legend, which has seven, shows whole.
    const int line = m_view->fontMetrics().lineSpacing();
    // Rows without line breaks use this default of one line spacing plus 8 pixels of padding.
    m_view->verticalHeader()->setDefaultSectionSize(line + 8);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        int lines = 1;
        for (int col = 0; col < t.columnCount; ++col)
            lines = std::max(lines, int(t.text(col, row + t.captionRows).count(u'\n')) + 1);
        if (lines > 1)
            m_view->setRowHeight(row, lines * line + 8);
    }
}

void HandbookWindow::savePrice(const HandbookPriceCell& cell, const QString& value) {
    // The price goes into m_prices before the save, so it stays in memory, and in tables shown
    // later, even when the save fails.
    m_prices.set(cell, value);
    QString error;
    // Declined: the user keeps the damaged file for now; the price stays on screen.
    if (handbookprices::save(m_pricesPath, m_prices, m_messages, &error) ==
        librarysave::Result::Failed)
        m_messages.error(error);
}

bool HandbookWindow::eventFilter(QObject* watched, QEvent* event) {
    // Delete clears the selected prices, as in the sheets (while a cell is
    // edited, its editor has the keys).
    if (watched == m_view && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes())
            m_model->setData(index, QString(), Qt::EditRole);
        // Delete is always consumed, even with nothing selected, so the view never handles it
        // itself; setData refuses cells that are not prices, so only price cells in the selection
        // can change.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quantor

#include "gui/calculators/handbookwindow.h"

#include "engine/calculators/handbook.h"
#include "gui/calculators/activesheets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quantor {

HandbookWindow::HandbookWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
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
                                 u"材料重量公式、密度及管件价格，供计算工程量时查阅。"_s);
    aboutText->setWordWrap(true);
    aboutLayout->addWidget(aboutText);
    about->setFixedWidth(180);
    left->addWidget(about);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    m_note = new QLabel;
    m_note->setObjectName(u"note"_s);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(m_note);
    auto* grids = new QVBoxLayout;
    grids->setSpacing(0);
    for (QTableWidget** t : {&m_captions, &m_table}) {
        *t = new QTableWidget;
        (*t)->setEditTriggers(QAbstractItemView::NoEditTriggers);
        (*t)->horizontalHeader()->hide();
        (*t)->verticalHeader()->hide();
        (*t)->hide();
        grids->addWidget(*t);
    }
    m_captions->setObjectName(u"captions"_s);
    m_table->setObjectName(u"table"_s);
    m_captions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both keep a vertical scroll bar so that their columns line up.
    m_captions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_captions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_captions->setFocusPolicy(Qt::NoFocus);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_captions->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { m_captions->setColumnWidth(col, size); });
    right->addLayout(grids, 1);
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
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
    centreOnScreen(*this);
}

void HandbookWindow::showTopic(const QString& topic) {
    const std::optional<HandbookTable> t = handbook::table(topic);
    // The tree follows, so that its own selection does not undo this one.
    const QList<QTreeWidgetItem*> nodes =
        m_tree->findItems(topic, Qt::MatchExactly | Qt::MatchRecursive);
    if (!nodes.isEmpty() && m_tree->currentItem() != nodes.front()) {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(nodes.front());
    }
    for (QTableWidget* grid : {m_captions, m_table}) {
        grid->clear();
        grid->clearSpans();
    }
    if (!t) {
        m_captions->hide();
        m_table->hide();
        m_note->clear();
        m_calculate->setEnabled(false);
        return;
    }
    m_captions->setRowCount(t->captionRows);
    m_table->setRowCount(t->rowCount() - t->captionRows);
    for (QTableWidget* grid : {m_captions, m_table})
        grid->setColumnCount(t->columnCount);
    for (int row = 0; row < t->rowCount(); ++row)
        for (int col = 0; col < t->columnCount; ++col) {
            auto* item = new QTableWidgetItem(t->text(col, row));
            if (row < t->captionRows) {
                item->setTextAlignment(Qt::AlignCenter);
                m_captions->setItem(row, col, item);
            } else {
                m_table->setItem(row - t->captionRows, col, item);
            }
        }
    for (const HandbookTable::Span& s : t->spans)
        m_captions->setSpan(s.row, s.col, s.rows, s.cols); // spans are in the caption rows
    m_captions->resizeRowsToContents();
    m_table->resizeRowsToContents();
    for (int col = 1; col < t->columnCount; ++col) {
        m_table->resizeColumnToContents(col);
        m_captions->resizeColumnToContents(col);
        // Spanned captions are not measured by the grid itself.
        int width = std::max(m_table->columnWidth(col), m_captions->columnWidth(col));
        for (int row = 0; row < t->captionRows; ++row)
            if (m_captions->columnSpan(row, col) == 1)
                width = std::max(width, fontMetrics().horizontalAdvance(t->text(col, row)) + 12);
        m_table->setColumnWidth(col, width);
    }
    m_table->setColumnWidth(0, 20);
    int height = 2 * m_captions->frameWidth();
    for (int row = 0; row < t->captionRows; ++row)
        height += m_captions->rowHeight(row);
    m_captions->setFixedHeight(height);
    m_note->setText(t->note);
    m_calculate->setEnabled(t->calculable);
    m_captions->show();
    m_table->show();
}

} // namespace quantor

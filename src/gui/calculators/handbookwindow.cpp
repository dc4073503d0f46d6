#include "gui/calculators/handbookwindow.h"

#include "engine/calculators/handbook.h"
#include "gui/calculators/activesheets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    m_table = new QTableWidget;
    m_table->setObjectName(u"table"_s);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->hide();
    right->addWidget(m_table, 1);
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

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        showTopic(item ? item->text(0) : QString());
    });
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
    centreOnScreen(*this);
}

void HandbookWindow::showTopic(const QString& topic) {
    const std::optional<HandbookTable> t = handbook::table(topic);
    m_table->clear();
    m_table->clearSpans();
    if (!t) {
        m_table->hide();
        m_note->clear();
        m_calculate->setEnabled(false);
        return;
    }
    m_table->setRowCount(t->rowCount());
    m_table->setColumnCount(t->columnCount);
    for (int row = 0; row < t->rowCount(); ++row)
        for (int col = 0; col < t->columnCount; ++col) {
            auto* item = new QTableWidgetItem(t->text(col, row));
            if (row < t->captionRows)
                item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(row, col, item);
        }
    for (const HandbookTable::Span& s : t->spans)
        m_table->setSpan(s.row, s.col, s.rows, s.cols);
    m_table->setColumnWidth(0, 20);
    for (int col = 1; col < t->columnCount; ++col)
        m_table->resizeColumnToContents(col);
    m_table->resizeRowsToContents();
    m_note->setText(t->note);
    m_calculate->setEnabled(t->calculable);
    m_table->show();
}

} // namespace quantor

#include "gui/document/projectoverviewdialog.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quantor;

// The date reads in one Chinese form whatever the system's language, and a
// date another system stored is shown in that form too.
TEST(ProjectOverviewDialog, DatesReadInOneChineseForm) {
    ProjectOverviewDialog dialog(QStringLiteral("综合楼|||||||王工||14 Dec 2026"));
    EXPECT_EQ(dialog.dateBox()->text(), QStringLiteral("2026-12-14"));
    EXPECT_TRUE(dialog.record().endsWith(QStringLiteral("|王工||2026-12-14")));

    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("今天"))
            b->click();
    EXPECT_EQ(dialog.dateBox()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    ProjectOverviewDialog typed(QStringLiteral("综合楼|||||||||开工前"));
    EXPECT_EQ(typed.dateBox()->text(), QStringLiteral("开工前"));
}

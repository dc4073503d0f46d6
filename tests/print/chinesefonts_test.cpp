/*
 * Tests the Chinese font checks against real PDF output. Each installed Simplified Chinese family
 * is drawn into a PDF and read back with pdftotext, and the check is correct if the read-back
 * matches what readsBackInPdf foresees. A second test checks that standInOrder puts every family
 * that reads back wrongly after all those that read back rightly. It also checks that, after
 * installSubstitutes, the two generic Chinese names read back.
 */
#include "print/chinesefonts.h"
#include "tests/print/printfixture.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace quantor;

// The check on a font agrees with what a PDF written in it gives back, for
// every Chinese font installed (the setup installs fonts of both kinds).
TEST(ChineseFonts, PdfReadBackIsForeseenForEveryInstalledFont) {
    QTemporaryDir dir;
    const QString typed = QStringLiteral("工程量 水 人");
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    ASSERT_FALSE(families.isEmpty()) << "no Chinese font installed";
    for (const QString& family : families) {
        // Every family reuses one path. The inner block destroys the painter and writer, finishing
        // the PDF before pdfPages reads it.
        const QString path = dir.filePath(QStringLiteral("f.pdf"));
        {
            QPdfWriter pdf(path);
            QPainter p(&pdf);
            QFont f(family);
            f.setPixelSize(40);
            p.setFont(f);
            p.drawText(QPointF(100, 200), typed);
        }
        const QStringList pages = pdfPages(path);
        ASSERT_EQ(pages.size(), 1) << family.toStdString();
        EXPECT_EQ(pages[0].contains(typed), chinesefonts::readsBackInPdf(family))
            << family.toStdString() << ": " << pages[0].trimmed().toStdString();
    }
}

TEST(ChineseFonts, FontsThatReadBackWronglyStandInLast) {
    const QStringList order = chinesefonts::standInOrder({QStringLiteral("Noto Serif CJK SC")});
    // wrongSeen turns true at the first family that reads back wrongly, and any later family that
    // reads back rightly fails the check.
    bool wrongSeen = false;
    for (const QString& family : order) {
        const bool right = chinesefonts::readsBackInPdf(family);
        EXPECT_FALSE(right && wrongSeen) << family.toStdString() << " after a wrong one";
        wrongSeen = wrongSeen || !right;
    }
    chinesefonts::installSubstitutes();
    EXPECT_TRUE(chinesefonts::readsBackInPdf(QStringLiteral("宋体")));
    EXPECT_TRUE(chinesefonts::readsBackInPdf(QStringLiteral("黑体")));
}

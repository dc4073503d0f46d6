/*
 * Tests ExcelImportDialog on a workbook fixture. DialogFixture sets up a new document, a calc
 * engine over it and an undo history over its detail sheet. The mapping grid pairs target fields
 * with source columns. Opening a file previews the chosen sheet and sets the end row from it. With
 * nothing mapped, import shows a message and leaves the dialog open. Once a field is mapped and a
 * row range set, the rows go into the detail sheet as one undo step.
 */
#include "tests/engine/output/excel/excelfixture.h"

#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/editing/sheethistory.h"
#include "gui/output/excelimportdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

struct DialogFixture {
    DialogFixture() { doc.setUpNew(QStringLiteral("d.AZD")); }
    Document doc;
    // Members are built in declaration order, so doc exists before calc and history are given it.
    CalcEngine calc{doc};
    SheetHistory history{doc.detail};
    ScriptedMessages messages;
};

TEST(ExcelImportDialog, OpenChooseSheetAndImport) {
    DialogFixture f;
    ExcelImportDialog dialog(f.history, f.calc, f.messages);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导入EXCEL"));
    EXPECT_EQ(dialog.sheetBox()->count(), 10);
    EXPECT_EQ(dialog.mappingGrid()->horizontalHeaderItem(1)->text(), QStringLiteral("列对应标题"));
    EXPECT_EQ(dialog.mappingGrid()->item(0, 0)->text(), QStringLiteral("定额编号"));

    const QString path = excelFixture(QStringLiteral("import.xlsx"));
    dialog.openFile(path);
    EXPECT_EQ(dialog.fileBox()->text(), path);
    // The end row starts at the first sheet's row count, 5; choosing Sheet3 resets it to 2.
    EXPECT_EQ(dialog.endRowBox()->value(), 5);
    EXPECT_EQ(dialog.previewGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    dialog.sheetBox()->setCurrentIndex(2); // "Sheet3"
    EXPECT_EQ(dialog.previewGrid()->item(0, 0)->text(), QStringLiteral("第3表"));
    EXPECT_EQ(dialog.endRowBox()->value(), 2);

    // Nothing mapped: the message, and the dialog stays.
    dialog.importRows();
    // With no field mapped, exactly this message is shown and the dialog is not accepted.
    EXPECT_EQ(f.messages.texts(), QStringList{QStringLiteral("没有对应列的标题字段符号，请重新对应列的关系？")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.sheetBox()->setCurrentIndex(0);
    // Mapping-grid row 2 takes source column C; rows 2 to 3 of the first sheet are imported.
    dialog.mappingGrid()->item(2, 1)->setText(QStringLiteral("C"));
    dialog.startRowBox()->setValue(2);
    dialog.endRowBox()->setValue(3);
    f.doc.detail.setCurrentCell(1, 1);
    dialog.importRows();
    // Both source rows appear in detail column 3 in source order, and the import is undone as a
    // single step.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.doc.detail.text(3, 2), QStringLiteral("镀锌钢管"));
    EXPECT_EQ(f.doc.detail.text(3, 3), QStringLiteral("截止阀"));
    EXPECT_EQ(f.history.undoCount(), 1);
}

} // namespace

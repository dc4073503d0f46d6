/*
 * Shared helpers for print tests. PrintFixture sets up a new document with generated take-off
 * rows, recalculates it and holds the report builder's input. pdfPages turns a PDF into text, one
 * string per page, via pdftotext. A test adjusts input and then calls build, which passes
 * doc.detail and doc.print to the report builder.
 */
#pragma once

#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/output/report/reportbuilder.h"
#include "print/reportlayout.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// A calculated take-off of `rows` detail rows, built as a report.
struct PrintFixture {
    quantor::Document doc;
    quantor::ScriptedMessages messages;
    quantor::ReportBuilder::Input input;

    explicit PrintFixture(int rows = 120) {
        doc.setUpNew(QStringLiteral("/tmp/综合楼.AZD"));
        quantor::generateTakeOff(doc.detail, {rows, 7});
        quantor::CalcEngine(doc).fullRecalculation();
        doc.overviewRecord = QStringLiteral("综合楼给排水|||||||王工||2026-12-13");
        // The report input carries the same overview record that the document holds.
        input.overviewRecord = doc.overviewRecord;
    }
    bool build() { return quantor::ReportBuilder::build(doc.detail, doc.print, input, messages); }
};

// The text of a PDF as pdftotext reads it, one string per page.
inline QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"),
            {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 60 seconds. A timeout or a nonzero exit adds a non-fatal failure and returns an
    // empty list, which callers then see as no pages.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << path.toStdString();
        return {};
    }
    // Pages are separated by form feeds, so text ending in one leaves an empty last piece that is
    // dropped; e.g. "a\fb\f" splits into three, and two pages remain.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.pop_back();
    return pages;
}

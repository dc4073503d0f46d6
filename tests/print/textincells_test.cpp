/*
 * Paints every page of the sample document's detail and summary reports into a recording paint
 * device. It then checks that no text run extends past the vertical line that closes its cell.
 * RecordingEngine stores each text run with its left and right edges and its baseline in device
 * coordinates, plus each vertical line drawn; other drawing is not recorded. RecordingDevice
 * supplies fixed page metrics and hands the painter that engine, so the test reads the engine's
 * lists once the painter has ended.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/fileformat/documentfile.h"
#include "engine/output/report/reportbuilder.h"
#include "print/reportlayout.h"
#include "tests/sourcefile.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quantor;

namespace {

// A paint device that keeps what a page paints: every run of text with its
// extent, and the vertical lines between the cells.
class RecordingEngine : public QPaintEngine {
public:
    // One drawn text item: its string, its left and right x after the painter's transform, and the
    // y of its baseline.
    struct Run {
        QString text;
        double left, right, baseline;
    };
    std::vector<Run> runs;
    std::vector<QLineF> verticals;

    // Declaring every feature keeps QPainter from emulating any of them, so each call reaches this
    // engine as issued.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QTransform t = painter()->transform();
        // The run's right edge is its start plus the advance of its text in its own font. Both
        // points are mapped through the painter's transform, so runs and lines share one
        // coordinate space.
        const double w = QFontMetricsF(item.font()).horizontalAdvance(item.text());
        const QPointF a = t.map(p), b = t.map(p + QPointF(w, 0));
        runs.push_back({item.text(), a.x(), b.x(), a.y()});
    }
    void drawLines(const QLineF* lines, int count) override {
        const QTransform t = painter()->transform();
        for (int i = 0; i < count; ++i) {
            const QLineF l = t.map(lines[i]);
            // Only lines whose ends share an x within 0.01 are kept; horizontal lines are dropped.
            if (std::abs(l.x1() - l.x2()) < 0.01)
                verticals.push_back(l);
        }
    }
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingEngine engine;
    // The painter asks a const device for its engine, and the const_cast hands out the member so
    // that all painting lands in it.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    // A fixed size and 96 dpi make the layout independent of the screen the test runs on. Metrics
    // not listed read as zero.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 794;
        case PdmHeight: return 1123;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

} // namespace

// No text of the sample's reports runs past the lines of its cell: captions,
// codes, units and wrapped formulas all stay inside.
TEST(TextInCells, NoRunOfTheSampleReportsCrossesACellLine) {
    Document doc;
    ASSERT_TRUE(DocumentFile::load(doc, sourceFile("examples/给排水工程示例.AZD")).ok());
    wrapSummaryRemarks(doc.summary);
    for (ReportSource source : {ReportSource::Detail, ReportSource::Summary}) {
        ReportBuilder::Input input;
        input.source = source;
        input.overviewRecord = doc.overviewRecord;
        ScriptedMessages messages;
        const Sheet& sheet = source == ReportSource::Summary ? doc.summary : doc.detail;
        ASSERT_TRUE(ReportBuilder::build(sheet, doc.print, input, messages));
        ReportLayout layout(doc.print, input.options);
        ASSERT_TRUE(layout.paginate()) << layout.error().toStdString();
        int checked = 0;
        for (int page = 0; page < layout.pageCount(); ++page) {
            RecordingDevice device;
            {
                // The painter lives in its own block so that its destructor ends painting before
                // the engine's lists are read.
                QPainter painter(&device);
                layout.paintPage(painter, page);
            }
            const RecordingEngine& e = device.engine;
            // Every page must draw some cell lines, or the check below would skip every run.
            ASSERT_FALSE(e.verticals.empty());
            for (const RecordingEngine::Run& run : e.runs) {
                if (run.text.trimmed().isEmpty())
                    continue;
                // The lines beside this run's baseline; none: a title or band.
                std::vector<double> xs;
                for (const QLineF& l : e.verticals)
                    if (run.baseline >= std::min(l.y1(), l.y2()) && run.baseline <= std::max(l.y1(), l.y2()))
                        xs.push_back(l.x1());
                if (xs.empty())
                    continue;
                std::sort(xs.begin(), xs.end());
                // upper_bound finds the first line strictly right of the run's start. With lines
                // at 10, 60 and 120 and a run from 62 to 115, that is the line at 120, and 115
                // passes against 120.5.
                const auto right = std::upper_bound(xs.begin(), xs.end(), run.left);
                // A run must have a line at or left of its start and a line right of it; either
                // assert stops the test otherwise.
                ASSERT_NE(right, xs.begin()) << run.text.toStdString();
                ASSERT_NE(right, xs.end()) << run.text.toStdString();
                // A run may end up to half a unit past the line and still pass.
                EXPECT_LE(run.right, *right + 0.5)
                    << "page " << page + 1 << ": \"" << run.text.toStdString() << "\" runs past its cell";
                ++checked;
            }
        }
        // Requiring more than 50 checked runs per report keeps the test from passing by skipping
        // everything.
        EXPECT_GT(checked, 50);
    }
}

// Times the quota library pane on a library of 50,000 items in 2,000
// chapters, offscreen: selecting the library (reading it and filling the
// chapter tree) and opening a chapter of 1,000 items into the item list.
//   quantor_librarypane_bench [runs]
#include "engine/app/scriptedmessages.h"
#include "engine/libraries/librarylist.h"
#include "gui/libraries/quotalibrarypane.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <ctime>

using namespace quantor;

namespace {

// Every twentieth chapter (c = 0, 20, …) is top-level with PID 0. The others point at the first
// chapter of their group of twenty; for example, c = 27 gets PID 21, which is the id of c = 20.
// The 1,900 non-top ids are collected in `leaves`.
QByteArray bigLibrary() {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><Config><Chapter>");
    QStringList leaves;
    for (int c = 0; c < 2000; ++c) {
        const bool top = c % 20 == 0;
        const QString id = QString::number(c + 1);
        x += QStringLiteral("<Index><ID>") + id + QStringLiteral("</ID><PID>")
             + (top ? QStringLiteral("0") : QString::number(c / 20 * 20 + 1)) + QStringLiteral("</PID><Name>第") + id
             + QStringLiteral("章 管道安装</Name></Index>");
        if (!top)
            leaves << id;
    }
    x += QStringLiteral("</Chapter></Config><DeList>");
    for (int i = 0; i < 50000; ++i) {
        // Items 0 to 999 all go to chapter id 2. The other 49,000 are spread over leaves 1 to
        // 1,899, because 1 + i % 1899 never yields 0, so only the first leaf holds 1,000 items.
        const QString& section = i < 1000 ? leaves[0] : leaves[1 + i % (leaves.size() - 1)];
        // The code is i / 100 + 1, a dash, then i % 100 + 1. For example, i = 250 gives "3-51".
        x += QStringLiteral("<Index><SectionID>") + section + QStringLiteral("</SectionID><debh>")
             + QString::number(i / 100 + 1) + u'-' + QString::number(i % 100 + 1)
             + QStringLiteral("</debh><Name>室内镀锌钢管 螺纹连接 公称直径 DN") + QString::number(15 + i % 150)
             + QStringLiteral("</Name><Units>10m</Units></Index>");
    }
    x += QStringLiteral("</DeList></R>");
    return x.toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform, unless the caller has already chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The run count is taken from the first argument, at least 1, and defaults to 5.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.XML")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bigLibrary()) < 0)
        return 1;
    file.close();
    librarylist::scan(dir.path());

    ScriptedMessages messages;
    QuotaLibraryPane pane(messages);
    pane.resize(230, 700);
    pane.show();
    pane.setLibraryFolder(dir.path());
    pane.fillSelector();

    // Processor time as well as wall time: on a busy machine the wall clock
    // mostly measures the other processes.
    auto cpuMs = [] { return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC; };
    // A value of -1 means no run has been measured yet. Each figure then keeps the smallest value
    // over all runs.
    qint64 bestSelect = -1, bestOpen = -1, bestSelectCpu = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu = cpuMs();
        pane.selectLibrary(0);
        // Events are processed inside the timed span, so work the pane posts to the event loop is
        // counted as well.
        app.processEvents();
        const qint64 select = t.elapsed();
        const qint64 selectCpu = cpuMs() - cpu;
        bestSelectCpu = bestSelectCpu < 0 ? selectCpu : std::min(bestSelectCpu, selectCpu);
        // Expected to be chapter 2, the first child of the first top chapter, which holds the
        // 1,000 items. The count check below exits with code 2 if the list shows any other number.
        QTreeWidgetItem* leaf = pane.chapterTree()->topLevelItem(0)->child(0);
        t.restart();
        pane.openChapter(leaf);
        app.processEvents();
        const qint64 open = t.elapsed();
        if (pane.itemList()->topLevelItemCount() != 1000)
            return 2;
        bestSelect = bestSelect < 0 ? select : std::min(bestSelect, select);
        bestOpen = bestOpen < 0 ? open : std::min(bestOpen, open);
    }
    // Reports the best of the runs, with processor time for the selection only.
    std::printf("select library and fill chapter tree: %lld ms, processor %lld ms (goal 300)\n",
                static_cast<long long>(bestSelect), static_cast<long long>(bestSelectCpu));
    std::printf("open a chapter of 1,000 items: %lld ms (goal 50)\n", static_cast<long long>(bestOpen));
    return 0;
}

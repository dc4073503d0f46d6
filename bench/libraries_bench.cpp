// A quota library of 50,000 items in 2,000 chapters: loading it with its
// chapter tree, opening a chapter of 1,000 items, a code lookup and a
// keyword search over all items.
#include "engine/libraries/quotalibrary.h"

#include <benchmark/benchmark.h>

using namespace quantor;

namespace {

// Chapter c is top-level when c % 20 == 0. Its children take PID c/20*20+1, the ID of their top:
// c=25 has ID 26 and PID 21.
constexpr int Chapters = 2000; // 100 top-level chapters of 19 sub-chapters
constexpr int Items = 50000;
constexpr int BigChapterItems = 1000;

// Built once as a function-local static and shared by every benchmark here, so building the XML is
// never timed.
const QByteArray& bigLibrary() {
    static const QByteArray bytes = [] {
        QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><Config><Chapter>");
        QStringList leaves;
        for (int c = 0; c < Chapters; ++c) {
            const bool top = c % 20 == 0;
            const QString id = QString::number(c + 1);
            x += QStringLiteral("<Index><ID>") + id + QStringLiteral("</ID><PID>") + (top ? QStringLiteral("0") : QString::number(c / 20 * 20 + 1))
                 + QStringLiteral("</PID><Name>第") + id + QStringLiteral("章 管道安装</Name></Index>");
            // Only sub-chapters collect items: 1,900 leaves, the first with ID "2".
            if (!top)
                leaves << id;
        }
        x += u"</Chapter></Config><DeList>";
        for (int i = 0; i < Items; ++i) {
            // The first leaf holds 1,000 items, the rest are spread evenly.
            const QString& section =
                i < BigChapterItems ? leaves[0] : leaves[1 + i % (leaves.size() - 1)];
            // The code is (i/100+1)-(i%100+1), so item 43641 gets "437-42", the code BM_CodeLookup
            // asks for. The DN number is 15+i%150, in the range 15 to 164, and DN99 comes from the
            // 333 items with i%150 == 84.
            x += QStringLiteral("<Index><SectionID>") + section + QStringLiteral("</SectionID><debh>") + QString::number(i / 100 + 1) + u'-'
                 + QString::number(i % 100 + 1) + QStringLiteral("</debh><Name>室内镀锌钢管 螺纹连接 公称直径 DN")
                 + QString::number(15 + i % 150) + QStringLiteral("</Name><Units>10m</Units></Index>");
        }
        x += u"</DeList></R>";
        return x.toUtf8();
    }();
    return bytes;
}

// Read once and shared, so the lookup benchmarks time only the lookup and never the load.
const QuotaLibrary& loaded() {
    static const QuotaLibrary lib = [] {
        QuotaLibrary l;
        l.read(bigLibrary());
        return l;
    }();
    return lib;
}

// Each iteration reads the whole byte array into a fresh library and builds its tree, so both
// steps are timed together.
void BM_LoadLibraryAndChapterTree(benchmark::State& state) {
    const QByteArray& bytes = bigLibrary();
    for (auto _ : state) {
        QuotaLibrary lib;
        lib.read(bytes);
        const ChapterTree tree = lib.chapterTree();
        benchmark::DoNotOptimize(tree.nodes.size());
    }
}
BENCHMARK(BM_LoadLibraryAndChapterTree)->Unit(benchmark::kMillisecond);

void BM_OpenChapterOf1000Items(benchmark::State& state) {
    const QuotaLibrary& lib = loaded();
    const ChapterTree tree = lib.chapterTree();
    // The first child of the first root is expected to be chapter 2, the leaf given 1,000 items.
    // The size check below reports any other chapter as an error.
    const int leaf = tree.nodes[size_t(tree.roots[0])].children[0];
    for (auto _ : state) {
        QStringList lines; // the texts the item list shows
        const auto items = lib.openChapter(tree, leaf);
        // For each index in the opened chapter, the line text of that item is collected, as the
        // item list would show it.
        for (int i : *items)
            lines.append(lib.items()[size_t(i)].line.text());
        if (lines.size() != BigChapterItems)
            state.SkipWithError("wrong chapter");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_OpenChapterOf1000Items)->Unit(benchmark::kMillisecond);

void BM_CodeLookup(benchmark::State& state) {
    const QuotaLibrary& lib = loaded();
    const QString code = QStringLiteral("437-42");
    for (auto _ : state)
        benchmark::DoNotOptimize(lib.findCode(code));
}
BENCHMARK(BM_CodeLookup)->Unit(benchmark::kMicrosecond);

void BM_KeywordSearch(benchmark::State& state) {
    const QuotaLibrary& lib = loaded();
    const QString keyword = QStringLiteral("DN99");
    for (auto _ : state) {
        QStringList lines;
        // Each iteration searches the whole library and builds the texts of every hit, so the time
        // grows with the number of hits.
        const auto hits = lib.search(keyword);
        for (int i : *hits)
            lines.append(lib.items()[size_t(i)].line.text());
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_KeywordSearch)->Unit(benchmark::kMillisecond);

} // namespace

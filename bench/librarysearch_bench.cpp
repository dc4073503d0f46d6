// A generated quota library of 50,000 items with varied Chinese names, as a
// province's book has them: loading it (with the pinyin of every name), the
// first search after loading (which also puts the names in pinyin order)
// and the searches of each keystroke of an estimator's typing.
#include "engine/libraries/quotalibrary.h"

#include <benchmark/benchmark.h>

using namespace quantor;

namespace {

constexpr int Items = 50000;

const QByteArray& variedLibrary() {
    static const QByteArray bytes = [] {
        const QStringList materials = QString::fromUtf8(
            "镀锌钢管 焊接钢管 无缝钢管 不锈钢管 铸铁排水管 UPVC排水管 PPR给水管 PE给水管 钢塑复合管 铜管 "
            "截止阀 闸阀 止回阀 蝶阀 球阀 减压阀 安全阀 水表 地漏 清扫口 散热器 风机盘管 矩形风管 圆形风管 "
            "消火栓 喷头 电缆 电线管 桥架 配电箱 灯具 开关插座 接地母线 避雷网 支吊架 套管 保温层 管道刷油 "
            "设备刷油 风阀").split(u' ');
        const QStringList ways = QString::fromUtf8(
            "螺纹连接 焊接 法兰连接 热熔连接 沟槽连接 粘接 卡压连接 安装 制作 敷设 调试 试压 冲洗 长度调整 "
            "红丹防锈漆 银粉漆 岩棉 橡塑").split(u' ');
        QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><Config><Chapter>");
        for (int m = 0; m < materials.size(); ++m)
            x += QStringLiteral("<Index><ID>%1</ID><PID>0</PID><Name>%2</Name></Index>").arg(m + 1).arg(materials[m]);
        x += u"</Chapter></Config><DeList>";
        for (int i = 0; i < Items; ++i) {
            const int m = i % int(materials.size());
            const int w = (i / int(materials.size())) % int(ways.size());
            const int size = 15 + (i / int(materials.size() * ways.size())) % 400;
            x += QStringLiteral("<Index><SectionID>%1</SectionID><debh>%2-%3</debh><Name>%4 %5 DN%6</Name>"
                                "<Units>10m</Units></Index>")
                     .arg(m + 1).arg(i / 500 + 1).arg(i % 500 + 1).arg(materials[m], ways[w]).arg(size);
        }
        x += u"</DeList></R>";
        return x.toUtf8();
    }();
    return bytes;
}

const QuotaLibrary& searched() {
    static const QuotaLibrary lib = [] {
        QuotaLibrary l;
        l.read(variedLibrary());
        l.search(QStringLiteral("x")); // the pinyin order is made once
        return l;
    }();
    return lib;
}

void BM_LoadVariedLibrary(benchmark::State& state) {
    const QByteArray& bytes = variedLibrary();
    for (auto _ : state) {
        QuotaLibrary lib;
        lib.read(bytes);
        benchmark::DoNotOptimize(lib.items().size());
    }
}
BENCHMARK(BM_LoadVariedLibrary)->Unit(benchmark::kMillisecond);

void BM_FirstSearchAfterLoading(benchmark::State& state) {
    const QByteArray& bytes = variedLibrary();
    for (auto _ : state) {
        state.PauseTiming();
        QuotaLibrary lib;
        lib.read(bytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(lib.search(QStringLiteral("jzf")));
    }
}
BENCHMARK(BM_FirstSearchAfterLoading)->Unit(benchmark::kMillisecond);

// Each keystroke of typing a query, the whole library searched and ranked.
const char* const Typed[] = {"g", "gd", "gdsy", "zhifa", "changdu", "8-12", "DN25", "刷油", "不锈钢管 焊接"};

void BM_KeystrokeSearch(benchmark::State& state) {
    const QuotaLibrary& lib = searched();
    const QString query = QString::fromUtf8(Typed[state.range(0)]);
    state.SetLabel(Typed[state.range(0)]);
    qsizetype hits = 0;
    for (auto _ : state) {
        const auto found = lib.search(query);
        hits = found->size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_KeystrokeSearch)->DenseRange(0, int(std::size(Typed)) - 1)->Unit(benchmark::kMillisecond);

} // namespace

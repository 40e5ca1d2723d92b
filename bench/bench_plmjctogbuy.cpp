// The syndicate window's partner code lines of a large jingcai plan: 100,000 codes on eight
// matches whose multiples make 300,000 lines, joined into the message's code field and written
// as the partner's XML (the aim: under 300 ms).

#include "BenchApp.h"
#include "lottery/uJcCode.h"
#include "lottery/uPartnerProtocol.h"
#include "ui/purchase/frmPlmJcTogBuy.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kMatches = 8;
constexpr int kCodes = 100000;

// Multiples 1 to 5 summing to 300,000 over the codes (2 on average, then the rest on the last).
QString CodeText()
{
    std::mt19937 rng(83);
    const char picks[] = {'3', '1', '0', '#'};
    QString t;
    t.reserve(kCodes * (kMatches + 4));
    int64_t lines = 0;
    for (int i = 0; i < kCodes; ++i) {
        QString code;
        for (int m = 0; m < kMatches; ++m)
            code += QLatin1Char(m < 2 ? '3' : picks[rng() % 4]);
        const int64_t multiple = i + 1 < kCodes ? 1 + int64_t(rng() % 3) : 300000 - lines;
        lines += multiple;
        t += code + QStringLiteral(":%1\r\n").arg(multiple);
    }
    return t;
}

void BM_JcCodeLinesAndMessage(benchmark::State& state)
{
    BenchApp();
    TJcCode codes;
    codes.SetText(CodeText());
    QStringList ids;
    for (int m = 0; m < kMatches; ++m)
        ids << QStringLiteral("2612170%1").arg(11 + m);
    TfmPlmJcTogBuy w;
    w.xcLot = 10;
    w.xFilttype = 2;
    w.xFCurMatcheDTID = ids;
    w.xCurCode = &codes;
    for (auto _ : state) {
        w.initcodeinfo();
        TPLMJzVXinterface b;
        b.UserName = QStringLiteral("bench");
        b.actiontype = QStringLiteral("2");
        b.fileorcode = w.FCodeList.join(u';');
        b.minzhushu = b.maxzhushu = w.Bets();
        b.allnum = w.Bets();
        b.projectmoney = w.Bets() * 2;
        b.buymoney = 2;
        b.title = QStringLiteral("Vornex软件");
        QString xml;
        bool ok = false;
        b.DoMainEvent(xml, ok);
        benchmark::DoNotOptimize(xml);
        if (!ok || w.Bets() != 300000)
            state.SkipWithError("unexpected plan");
    }
}
BENCHMARK(BM_JcCodeLinesAndMessage)->Unit(benchmark::kMillisecond);
}

// Packing and unpacking a large jingcai code list, and a long-key body of the same size.

#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// 100,000 jingcai code lines: eight matches of picks ("3", "1", "0" or "#"), a pass type and
// a multiple, as the play pages hand them to the service.
QString JingcaiCodeLines(int count)
{
    std::mt19937 rng(20240501);
    const char picks[] = {'3', '1', '0', '#'};
    QString text;
    text.reserve(count * 22);
    for (int i = 0; i < count; ++i) {
        for (int m = 0; m < 8; ++m) {
            if (m)
                text += QLatin1Char(',');
            text += QLatin1Char(picks[rng() % 4]);
        }
        text += QStringLiteral("|8*1_%1\r\n").arg(1 + int(rng() % 5));
    }
    return text;
}

const QString& Codes()
{
    static const QString codes = JingcaiCodeLines(100000);
    return codes;
}

void BM_EncodeCodeText(benchmark::State& state)
{
    const QString& codes = Codes();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeCodeText(codes));
    state.SetBytesProcessed(state.iterations() * codes.size());
}

void BM_DecodeCodeText(benchmark::State& state)
{
    const QString packed = EncodeCodeText(Codes());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeCodeText(packed));
    state.SetBytesProcessed(state.iterations() * Codes().size());
}

// A plan request carrying the packed list: build the long-key body and check it as the
// service does.
void BM_LongKeyBodyWriteAndCheck(benchmark::State& state)
{
    const QString json = QStringLiteral("{\"id\":1,\"method\":\"2\",\"params\":{\"code\":\"")
        + QString(EncodeCodeText(Codes())).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))
        + QStringLiteral("\"}}");
    for (auto _ : state) {
        TdcRequestContentInfo req;
        req.setTag(5);
        req.setContents(json);
        TdcResponseContentInfo check;
        check.setRawContent(req.RawContent());
        if (!check.ProcessContents())
            state.SkipWithError("body did not check");
        benchmark::DoNotOptimize(check.Contents());
    }
}

// The same with the plain code text as payload (the size of the list itself).
void BM_LongKeyBodyOfCodeText(benchmark::State& state)
{
    const QString& codes = Codes();
    for (auto _ : state) {
        TdcRequestContentInfo req;
        req.setTag(5);
        req.setContents(codes);
        TdcResponseContentInfo check;
        check.setRawContent(req.RawContent());
        if (!check.ProcessContents())
            state.SkipWithError("body did not check");
        benchmark::DoNotOptimize(check.Contents());
    }
}

} // namespace

BENCHMARK(BM_EncodeCodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeyBodyWriteAndCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeyBodyOfCodeText)->Unit(benchmark::kMillisecond);

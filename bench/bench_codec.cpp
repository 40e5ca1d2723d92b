// Packing and unpacking a large jingcai code list, and a long-key body of the same size.

#include "base/wire/DcFun.h"
#include "base/wire/dcEntityContentInfo.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <string>
#include <zlib.h>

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

// The bare work on the same bytes, for comparison: zlib on byte buffers and a plain Base64
// loop, nothing else (buffers sized once, no text conversion). EncodeCodeText and
// DecodeCodeText should each take at most half of these (x_zlib at most 0.5).
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

class TEncodeBare {
public:
    TEncodeBare()
        : text(Codes().toStdString()), once(compressBound(uLong(text.size())), '\0'),
          twice(compressBound(uLong(once.size())), '\0'), b64(twice.size() / 3 * 4 + twice.size() / 57 * 2 + 8, '\0')
    {
    }
    void Run()
    {
        uLongf n1 = uLongf(once.size()), n2 = uLongf(twice.size());
        compress2(reinterpret_cast<Bytef*>(once.data()), &n1, reinterpret_cast<const Bytef*>(text.data()),
                  uLong(text.size()), 1);
        compress2(reinterpret_cast<Bytef*>(twice.data()), &n2, reinterpret_cast<const Bytef*>(once.data()), n1, 0);
        const auto* in = reinterpret_cast<const uint8_t*>(twice.data());
        char* o = b64.data();
        for (uLongf i = 0; i + 3 <= n2; i += 3) {
            const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
            *o++ = kAlphabet[v >> 18];
            *o++ = kAlphabet[(v >> 12) & 63];
            *o++ = kAlphabet[(v >> 6) & 63];
            *o++ = kAlphabet[v & 63];
            if (i % 57 == 54) {
                *o++ = '\r';
                *o++ = '\n';
            }
        }
        benchmark::DoNotOptimize(o);
    }

private:
    std::string text, once, twice, b64;
};

class TDecodeBare {
public:
    TDecodeBare()
        : packed(EncodeCodeText(Codes()).toStdString()), bytes(packed.size(), '\0'), once(Codes().size() * 2, '\0'),
          text(Codes().size(), '\0')
    {
        std::fill(std::begin(digit), std::end(digit), int8_t(-1));
        for (int i = 0; i < 64; ++i)
            digit[uint8_t(kAlphabet[i])] = int8_t(i);
    }
    bool Run()
    {
        uint8_t* o = reinterpret_cast<uint8_t*>(bytes.data());
        uint32_t acc = 0;
        int bits = 0;
        for (const char ch : packed) {
            const int v = digit[uint8_t(ch)];
            if (v < 0)
                continue;
            acc = acc << 6 | uint32_t(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                *o++ = uint8_t(acc >> bits);
            }
        }
        uLongf n1 = uLongf(once.size()), n2 = uLongf(text.size());
        uncompress(reinterpret_cast<Bytef*>(once.data()), &n1, reinterpret_cast<const Bytef*>(bytes.data()),
                   uLong(o - reinterpret_cast<uint8_t*>(bytes.data())));
        const bool ok = uncompress(reinterpret_cast<Bytef*>(text.data()), &n2,
                                   reinterpret_cast<const Bytef*>(once.data()), n1) == Z_OK;
        benchmark::DoNotOptimize(text.data());
        return ok;
    }

private:
    std::string packed, bytes, once, text;
    int8_t digit[256];
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Times ours() and the bare pass in turn, and reports the bare pass's time and ours over it.
template <class Ours, class Bare>
void BesideBare(benchmark::State& state, Ours ours, Bare& bare)
{
    double oursMs = 0, bareMs = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        ours();
        oursMs += MsSince(t0);
        state.PauseTiming();
        const Clock::time_point t1 = Clock::now();
        bare.Run();
        bareMs += MsSince(t1);
        state.ResumeTiming();
    }
    state.counters["zlib_ms"] = bareMs / double(state.iterations());
    state.counters["x_zlib"] = oursMs / bareMs;
    state.counters["target"] = 0.5;
    state.SetBytesProcessed(state.iterations() * Codes().size());
}

void BM_EncodeCodeText(benchmark::State& state)
{
    const QString& codes = Codes();
    TEncodeBare bare;
    BesideBare(state, [&] { benchmark::DoNotOptimize(EncodeCodeText(codes)); }, bare);
}

void BM_DecodeCodeText(benchmark::State& state)
{
    const QString packed = EncodeCodeText(Codes());
    TDecodeBare bare;
    BesideBare(state, [&] { benchmark::DoNotOptimize(DecodeCodeText(packed)); }, bare);
}

void BM_EncodeBare(benchmark::State& state)
{
    TEncodeBare bare;
    for (auto _ : state)
        bare.Run();
    state.SetBytesProcessed(state.iterations() * Codes().size());
}

void BM_DecodeBare(benchmark::State& state)
{
    TDecodeBare bare;
    for (auto _ : state)
        if (!bare.Run())
            state.SkipWithError("bare pass did not inflate");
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

// The same with the plain code text as payload (the size of the list itself). Target: under
// 60 ms.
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
    state.counters["target_ms"] = 60;
}

} // namespace

BENCHMARK(BM_EncodeCodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeyBodyWriteAndCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeyBodyOfCodeText)->Unit(benchmark::kMillisecond);

// The jingcai follow-up filter's form values for a parlay of about a million tickets: the
// panel's expression expanded into single tickets, joined and packed ("singleCodes"), with the
// match items. Twelve matches, six bankers of which two to four hit, 8串1: 998,730 tickets.
// A second case sends a million stored tickets (a second pass), without the expansion.

#include "lottery/uJcWebFilter.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<TJcWebFilterMatch> Matches()
{
    std::vector<TJcWebFilterMatch> matches;
    const QDateTime kickoff(QDate(2026, 12, 15), QTime(19, 30));
    for (int k = 0; k < 12; ++k) {
        TJcWebFilterMatch m;
        m.index = 2001 + k;
        m.kickoff = kickoff;
        m.deadline = kickoff.addSecs(-600);
        m.hosts = QStringLiteral("青山竞技");
        m.away = QStringLiteral("白河联队");
        m.handicap = k == 3 || k == 7 ? -1 : 0;
        m.pl[0] = 1.85, m.pl[1] = 3.2, m.pl[2] = 4.1;
        m.sp[0] = 1.8, m.sp[1] = 3.25, m.sp[2] = 4.05;
        m.rqsp[0] = 3.6, m.rqsp[1] = 3.4, m.rqsp[2] = 1.9;
        m.banker = k < 6;
        // Three picks on the first nine, two on the last three; matches 3 and 7 in the handicap play.
        m.picks = k < 9 ? QStringLiteral("310") : QStringLiteral("31");
        if (k == 3 || k == 7)
            m.picks = QStringLiteral("754");
        matches.push_back(m);
    }
    return matches;
}

// The panel's expression of those picks: bankers 0 to 5, others 6 to 11.
QString Expression(const std::vector<TJcWebFilterMatch>& matches)
{
    QStringList bankers, others;
    for (size_t k = 0; k < matches.size(); ++k) {
        QStringList picks;
        for (QChar c : matches[k].picks)
            picks << QString(c);
        const QString item = QStringLiteral("%1=%2").arg(k).arg(picks.join(u'/'));
        (matches[k].banker ? bankers : others) << item;
    }
    return QStringLiteral("SPF|%1$%2|8*1|2-4").arg(bankers.join(u','), others.join(u','));
}

void BM_FormValuesOfTheExpansion(benchmark::State& state)
{
    const std::vector<TJcWebFilterMatch> matches = Matches();
    const QString expression = Expression(matches);
    qsizetype tickets = 0;
    for (auto _ : state) {
        QStringList stored;
        TJcWebFilterValues v;
        if (!BuildJcWebFilterValues(matches, expression, stored, v)) {
            state.SkipWithError("no values");
            return;
        }
        tickets = stored.size();
        benchmark::DoNotOptimize(v.singleCodes.size());
    }
    state.counters["tickets"] = double(tickets);
}
BENCHMARK(BM_FormValuesOfTheExpansion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FormValuesOfAMillionStoredTickets(benchmark::State& state)
{
    const std::vector<TJcWebFilterMatch> matches = Matches();
    const QString expression = Expression(matches);
    QStringList first;
    TJcWebFilterValues firstValues;
    BuildJcWebFilterValues(matches, expression, first, firstValues);
    QStringList stored = first;
    for (qsizetype k = 0; stored.size() < 1'000'000; ++k)
        stored << first[k];
    for (auto _ : state) {
        TJcWebFilterValues v;
        BuildJcWebFilterValues(matches, expression, stored, v);
        benchmark::DoNotOptimize(v.singleCodes.size());
    }
    state.counters["tickets"] = double(stored.size());
}
BENCHMARK(BM_FormValuesOfAMillionStoredTickets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

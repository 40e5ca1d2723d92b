/*
 * Builds the demo match documents out of arithmetic instead of a data store: an issue number or
 * match id is turned into a day block and a number, and these seed a generator that draws the
 * teams, chances, prices and goals. The same seed gives the same draws, while "today" decides
 * which matches are open and which have results. The route handlers pick a document builder, which
 * walks the days of an issue, makes a fixture per match and lets the Fill functions write it into
 * a JSON element. Prices have to be written before results, because a settled price is copied from
 * the element itself. KickOffs reads the same documents back to find kick-off times.
 */
#include "MatchDocs.h"
#include "ServiceText.h"

#include "JcRowDemo.h"
#include "ScoreRowDemo.h"
#include "ServiceRoutes.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace MatchDocs {
namespace {
using vsvc::S;

// ---- the demo calendar -------------------------------------------------------------------------
// Every issue number is derived from its block of days counted from this Monday.
const QDate kEpoch(2020, 1, 6);
constexpr int kSingleBlock = 4;   // a single-match issue starts every 4 days ...
// Longer than the block, so neighbouring issues share two days: block 0 covers days 0 to 5 and
// block 1 days 4 to 9. The block number is part of the seed, so the shared days get separately
// drawn matches in the two issues.
constexpr int kSingleSpan = 6;    // ... and sells matches over 6 days
constexpr int kSinglePerDay = 6;
// Both the distance between issues and the days one issue covers, so win/lose issues do not
// overlap.
constexpr int kDcSfBlock = 7;
constexpr int kDcSfPerDay = 5;
// Match ids keep the number in their last two digits, so this plus the extra numbers defined
// further down (up to 13) has to stay below 100.
constexpr int kJcPerDay = 10;
constexpr int kJcDaysOnSale = 3;
constexpr int kJcPastDays = 5;
constexpr int kZcBlock = 4;
// Days from the block's start to its first kick-offs: block 0 kicks off on day 2, block 1 on day
// 6.
constexpr int kZcOffset = 2;
constexpr int kZcMatches = 14;
constexpr int kZcPastIssues = 4;  // listed after the current issue
constexpr int kZcVoidMatch = 3;   // of the oldest past issue listed
// With blocks of 4 days this reaches 480 days back; an issue older than that is reported as
// unknown.
constexpr int kIssueSearch = 120;  // blocks searched either side when reading an issue number

// Deterministic numbers from a start value (splitmix64).
struct Rng {
    // Seed and position in the sequence at once: each draw replaces it.
    uint64_t state;
    // Folds the parts in one after the other, so their order counts. Callers put a number of their
    // own first (1 to 7), which keeps, say, match 3 of a single issue and match 3 of a choose-9
    // issue with the same block apart. Negative parts wrap to unsigned, so days before the epoch
    // work as well.
    explicit Rng(std::initializer_list<int64_t> parts) : state(0x5DEECE66DULL)
    {
        for (int64_t p : parts)
            state = mix(state ^ uint64_t(p));
    }
    static uint64_t mix(uint64_t x)
    {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    // A value depends on how many draws came before it. An extra draw in the middle of a sequence
    // therefore changes what follows it, in past matches too.
    uint64_t next() { return state = mix(state); }
    // The top 53 bits fill a double's mantissa exactly, giving 0 <= value < 1.
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // Gives 0 to n - 1. For n <= 0 it returns 0 without drawing, so the sequence does not move on.
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
};

struct Team {
    const char* name;
    const char* shortName;
};
// Fixtures hold indices into this table and its size takes part in the draws, so adding, removing
// or moving a team changes the sides of matches already shown as played.
const std::array<Team, 24> kTeams{{
    {"青山竞技", "青山"}, {"白河联队", "白河"}, {"红岩体育", "红岩"}, {"金港联", "金港"},
    {"银湾竞技", "银湾"}, {"东风联队", "东风"}, {"西岭体育", "西岭"}, {"南湖联", "南湖"},
    {"北原竞技", "北原"}, {"长滩联队", "长滩"}, {"云峰体育", "云峰"}, {"海湾联", "海湾"},
    {"石桥竞技", "石桥"}, {"松林联队", "松林"}, {"月湖体育", "月湖"}, {"星城联", "星城"},
    {"晨光竞技", "晨光"}, {"雷霆联队", "雷霆"}, {"飞鹰体育", "飞鹰"}, {"猎豹联", "猎豹"},
    {"蓝鲸竞技", "蓝鲸"}, {"雄狮联队", "雄狮"}, {"苍狼体育", "苍狼"}, {"火凤联", "火凤"},
}};

struct League {
    const char* name;
    int colour;
};
const std::array<League, 6> kLeagues{{
    {"星联超", 0x3366CC}, {"海湾甲", 0x009966}, {"北原杯", 0xCC3333},
    {"云峰联赛", 0x996600}, {"东岸 超级联赛", 0x663399}, {"南湖甲级", 0x0099CC},
}};

// The 25 score codes in board order and their SP members.
const std::array<const char*, 25> kScoreCodes{{"10", "20", "21", "30", "31", "32", "40", "41", "42", "3A",
                                               "00", "11", "22", "33", "1A", "01", "02", "12", "03", "13",
                                               "23", "04", "14", "24", "0A"}};
// Typical SP of each score before the match's own tilt.
const std::array<double, 25> kScoreBase{{7.0, 9.5, 8.5, 17.0, 15.0, 26.0, 40.0, 35.0, 55.0, 60.0,
                                         9.0, 6.5, 13.0, 50.0, 120.0, 9.5, 16.0, 11.0, 32.0, 27.0,
                                         45.0, 80.0, 70.0, 90.0, 70.0}};

// The codes ending in "A" keep just their first character: "3A" becomes cbf_s3, while "31" becomes
// cbf_s31.
QString ScoreKey(const QString& code)
{
    return QStringLiteral("cbf_s") + (code.endsWith(QLatin1Char('A')) ? code.left(1) : code);
}

double Round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// KickOffs parses "dt" with this same pattern, so the two have to change together.
QString DateTimeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}


int DaysFromEpoch(const QDate& day)
{
    return int(kEpoch.daysTo(day));
}

// Division that rounds down for negative a too, for b > 0: -1 / 4 gives -1 here, where plain
// division gives 0. Days before the epoch thus fall into block -1 instead of sharing block 0.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// "yy" + the number of the block within its year, three digits.
QString BlockIssue(const QDate& start, int blockDays, int offset)
{
    // The year and the number come from the block's first day, so a block running over New Year
    // keeps the old year. Block 0 starts on 6 January 2020, day 6 of the year: with 4-day blocks
    // (6 - 1) / 4 + 1 = 2 gives "20002". Starts lie blockDays apart, so successive blocks within a
    // year get successive numbers.
    return start.toString(QStringLiteral("yy"))
           + QStringLiteral("%1").arg(offset + (start.dayOfYear() - 1) / blockDays + 1, 3, 10, QLatin1Char('0'));
}

// ---- one match ------------------------------------------------------------------------------------
struct Fixture {
    int home = 0;
    int away = 1;
    int league = 0;
    QDateTime kickOff;
    // MakeFixture keeps their sum at 1, which the handicap chances rely on.
    double p3 = 0.4, p1 = 0.3, p0 = 0.3;  // chances of home win, draw, away win
    int letball = -1;                       // handicap of the home side
    bool finished = false;
    // Takes precedence over the goals where a result is written: goals may have been drawn for a
    // void match but are not shown.
    bool isVoid = false;
    int homeGoals = 0;
    int awayGoals = 0;
    // MakeFixture draws it between -0.9 and 0.9.
    double tilt = 0;  // -1 (away far stronger) .. 1 (home far stronger)
    int priority = 1;
    // SpOf divides by it, so a value above 1 pushes the prices below the fair 1 / chance.
    double margin = 1.12;  // of the lottery SPs
};

// The order of the draws is part of the data. The goals come last and are drawn only once the
// match is over, so teams, chances, handicap and priority stay the same when an open match becomes
// a finished one.
Fixture MakeFixture(Rng& rng, const QDateTime& kickOff, const QDate& today)
{
    Fixture f;
    f.home = rng.below(int(kTeams.size()));
    // Steps 1 to 23 places on from the home side and wraps round, so a team cannot meet itself:
    // home 20 with a draw of 10 gives (20 + 1 + 10) % 24 = 7.
    f.away = (f.home + 1 + rng.below(int(kTeams.size()) - 1)) % int(kTeams.size());
    f.league = rng.below(int(kLeagues.size()));
    f.kickOff = kickOff;
    f.tilt = rng.unit() * 1.8 - 0.9;
    // The draw gets less likely as the sides grow unequal, and the rest is split by the tilt. For
    // a tilt of 0.5: p1 = 0.24, p3 = 0.76 * 0.7 = 0.532 and p0 = 0.228.
    f.p1 = 0.28 - 0.08 * std::fabs(f.tilt);
    f.p3 = (1 - f.p1) * (0.5 + 0.4 * f.tilt);
    f.p0 = 1 - f.p1 - f.p3;
    // The stronger side gives the goals, two of them beyond a tilt of 0.7. The result is -2, -1, 1
    // or 2 and not 0, which HandicapChances counts on.
    f.letball = f.tilt >= 0 ? (f.tilt > 0.7 ? -2 : -1) : (f.tilt < -0.7 ? 2 : 1);
    f.priority = 1 + rng.below(5);
    // Goes by the date, not the clock: a match of today stays open until the day is over.
    f.finished = kickOff.date() < today;
    if (f.finished) {
        f.isVoid = rng.below(40) == 0;
        // One number picks the outcome by the chances: with p3 = 0.532 and p1 = 0.24, values below
        // 0.532 are home wins, those below 0.772 draws and the others away wins. The loser's goals
        // are then drawn below the winner's, so the score cannot contradict the outcome.
        const double r = rng.unit();
        if (r < f.p3) {
            f.homeGoals = 1 + rng.below(4);
            f.awayGoals = rng.below(f.homeGoals);
        } else if (r < f.p3 + f.p1) {
            f.homeGoals = f.awayGoals = rng.below(4);
        } else {
            f.awayGoals = 1 + rng.below(4);
            f.homeGoals = rng.below(f.awayGoals);
        }
    }
    return f;
}

// For a handicap result callers add the handicap to the home goals first: 2:1 with -1 is compared
// as 1:1 and gives "1".
QString Outcome(int home, int away)
{
    return home > away ? QStringLiteral("3") : home == away ? QStringLiteral("1") : QStringLiteral("0");
}

// Probabilities of the handicap outcomes (home side after the handicap wins, draws, loses).
std::array<double, 3> HandicapChances(const Fixture& f)
{
    // Share of a win that is by exactly one goal, and by exactly two.
    const double by1 = 0.45, by2 = 0.3;
    double q3 = 0, q1 = 0;
    // A handicap moves the narrow results over. With -1 a win by one goal turns into a draw: p3 =
    // 0.532 splits into 0.532 * 0.55 = 0.2926 for the win and 0.2394 for the draw. The default
    // case is +2, where a defeat by one still wins and a defeat by two draws.
    switch (f.letball) {
    case -1: q3 = f.p3 * (1 - by1); q1 = f.p3 * by1; break;
    case -2: q3 = f.p3 * (1 - by1 - by2); q1 = f.p3 * by2; break;
    case 1: q3 = f.p3 + f.p1; q1 = f.p0 * by1; break;
    default: q3 = f.p3 + f.p1 + f.p0 * by1; q1 = f.p0 * by2; break;
    }
    // The third chance is what remains, so the three sum to 1; in the -1 example it is 0.468, the
    // plain draw and away win together.
    return {q3, q1, 1 - q3 - q1};
}

// The price is 1 / (chance * margin): 0.532 at 1.12 gives 1.68. The chance is raised to at least
// 0.01, which rules out a division by zero and caps the price at 89.29 for a margin of 1.12; the
// outer limit keeps it from falling below 1.01.
double SpOf(double chance, double margin)
{
    return std::max(1.01, Round2(1.0 / (std::max(chance, 0.01) * margin)));
}

// The members every football match element shares.
void FillCommon(Json& e, const Fixture& f, int64_t id, const QString& linkId)
{
    const Team& h = kTeams[size_t(f.home)];
    const Team& a = kTeams[size_t(f.away)];
    const League& l = kLeagues[size_t(f.league)];
    // The number within the list, not a key across documents; jingcai matches carry their unique
    // id in "i" as well.
    e["id"] = id;
    e["home"] = h.name;
    e["awary"] = a.name;
    e["hm3"] = h.shortName;
    e["am3"] = a.shortName;
    // Computed from the team's index, so a team shows the same rank, 1 to 20, in each match. It is
    // a string because some lists put a league text in front of it.
    e["hm"] = std::to_string(1 + (f.home * 7) % 20);
    e["am"] = std::to_string(1 + (f.away * 7) % 20);
    e["name"] = l.name;
    e["cl"] = l.colour;
    e["dt"] = S(DateTimeText(f.kickOff));
    // Two closing times ahead of the kick-off, 15 minutes here and 30 minutes for the next one.
    e["dt_mk"] = S(DateTimeText(f.kickOff.addSecs(-15 * 60)));
    e["dt_dg"] = S(DateTimeText(f.kickOff.addSecs(-30 * 60)));
    e["tname"] = "足球";
    e["d"] = false;
    e["vo"] = f.priority;
    // Priority 3 with a tilt of 0.4 gives 0.8 + 0.3 + 0.02 = 1.12. The win/draw/lose list replaces
    // this value later.
    e["yxz"] = Round2(0.8 + 0.1 * f.priority + 0.05 * f.tilt);
    const std::string link = S(linkId);
    // The four links share a fixed prefix that LinksOnSite looks for and replaces; a prefix
    // changed in one place alone would leave the links pointing at the placeholder host.
    e["fenxi"] = "https://www.example.com/fenxi/" + link;
    e["lgurl"] = "https://www.example.com/league/" + std::to_string(f.league + 1);
    e["hurl"] = "https://www.example.com/team/" + std::to_string(f.home + 1);
    e["aurl"] = "https://www.example.com/team/" + std::to_string(f.away + 1);
}

// Writes two price sets from the same chances. The odds use the smaller margin of 1.06, so they
// come out a little higher than the lottery's prices. FillResult copies from the first set and has
// to run after this.
void FillPlainSp(Json& e, const Fixture& f)
{
    e["spf_sp3"] = SpOf(f.p3, f.margin);
    e["spf_sp1"] = SpOf(f.p1, f.margin);
    e["spf_sp0"] = SpOf(f.p0, f.margin);
    e["oh"] = SpOf(f.p3, 1.06);
    e["od"] = SpOf(f.p1, 1.06);
    e["oa"] = SpOf(f.p0, 1.06);
}

// Knows three states: open (empty result, price 0), void (result "-1", price 1, "st" 2) and
// played. It settles on the plain score; callers whose prices include a handicap overwrite the
// result and its price afterwards.
void FillResult(Json& e, const Fixture& f)
{
    if (!f.finished) {
        e["spf_rs"] = "";
        e["score"] = "";
        e["spf_sp"] = 0;
        e["st"] = 0;
        return;
    }
    if (f.isVoid) {
        e["spf_rs"] = "-1";
        e["score"] = "";
        e["spf_sp"] = 1;
        e["st"] = 2;
        return;
    }
    const QString rs = Outcome(f.homeGoals, f.awayGoals);
    e["spf_rs"] = S(rs);
    e["score"] = S(QStringLiteral("%1:%2").arg(f.homeGoals).arg(f.awayGoals));
    // The settled price is read back from the element, so it equals the price on offer, including
    // one the caller has changed or set to 0.
    const char* key = rs == QLatin1String("3") ? "spf_sp3" : rs == QLatin1String("1") ? "spf_sp1" : "spf_sp0";
    e["spf_sp"] = e[key];
    e["st"] = 0;
}

// A score without a code of its own falls into the "other" code of its outcome: 4:3 gives "43",
// which is not in the table, and so "3A".
QString ScoreCodeOf(int h, int a)
{
    const QString code = QStringLiteral("%1%2").arg(h).arg(a);
    for (const char* c : kScoreCodes)
        if (code == QLatin1String(c))
            return code;
    return h > a ? QStringLiteral("3A") : h == a ? QStringLiteral("1A") : QStringLiteral("0A");
}

void FillScores(Json& e, const Fixture& f)
{
    for (size_t k = 0; k < kScoreCodes.size(); ++k) {
        const QString code = QString::fromLatin1(kScoreCodes[k]);
        const int h = code.at(0).digitValue();
        const int a = code.at(1) == QLatin1Char('A') ? h : code.at(1).digitValue();
        // Scores on the stronger side's way get cheaper.
        const double side = h > a ? f.tilt : h < a ? -f.tilt : -std::fabs(f.tilt) * 0.5;
        // The tilt shifts the typical price by up to about 40 percent. At a tilt of 0.5 a 2:1
        // costs 8.5 * (1 - 0.225) = 6.59 and a 0:1 costs 9.5 * (1 + 0.225) = 11.64.
        e[S(ScoreKey(code))] = Round2(std::max(3.5, kScoreBase[k] * (1.0 - 0.45 * side)));
    }
    if (!f.finished) {
        e["cbf_rs"] = "";
        e["cbf_sp"] = 0;
    } else if (f.isVoid) {
        e["cbf_rs"] = "延期";
        e["cbf_sp"] = 1;
    } else {
        const QString code = ScoreCodeOf(f.homeGoals, f.awayGoals);
        e["cbf_rs"] = code == QLatin1String("3A")   ? "胜其他"
                      : code == QLatin1String("1A") ? "平其他"
                      : code == QLatin1String("0A") ? "负其他"
                                                    : S(QStringLiteral("%1:%2").arg(f.homeGoals).arg(f.awayGoals));
        // Reads one of the prices written by the loop above, under the same key function, so the
        // loop has to come first.
        e["cbf_sp"] = e[S(ScoreKey(code))];
    }
}

// Levels 0 to 7 and ranks given as league texts, for every kind of row to show.
void MixRowMembers(Json& e, int no)
{
    // Replaces the priority FillCommon wrote, and needs the rank strings it wrote too:
    // get<std::string>() throws on another type. Number 17 shows the three effects together: level
    // 17 % 8 = 1, and both ranks get a prefix because 17 % 5 = 2 and 17 % 7 = 3.
    e["vo"] = no % 8;
    if (no % 5 == 2)
        e["hm"] = "联" + e["hm"].get<std::string>();
    if (no % 7 == 3)
        e["am"] = "杯" + e["am"].get<std::string>();
}

// The links of the match elements point at the web site of the service that answers.
void LinksOnSite(Json& node, const QString& base)
{
    // Walks arrays and objects of any depth, so it does not depend on a document's layout. What
    // follows the prefix is kept and placed under "/web/" of the base address, which turns
    // "analysis/1000103" into the path of the analysis page. Other strings stay as they are.
    static const std::string kSite = "https://www.example.com/";
    if (node.is_array()) {
        for (auto& v : node)
            LinksOnSite(v, base);
    } else if (node.is_object()) {
        for (auto& [key, v] : node.items()) {
            if (v.is_string() && (key == "fenxi" || key == "lgurl" || key == "hurl" || key == "aurl")) {
                const std::string& url = v.get_ref<const std::string&>();
                if (url.rfind(kSite, 0) == 0)
                    v = base.toStdString() + "/web/" + url.substr(kSite.size());
            } else {
                LinksOnSite(v, base);
            }
        }
    }
}

Json OnSite(Json doc, const QString& base)
{
    LinksOnSite(doc, base);
    return doc;
}

// ---- single match (win/draw/lose and score) ---------------------------------------------------
int SingleBlockOf(const QDate& day)
{
    // Gives the newest issue already started on that day, although the one before it may still
    // have matches: day 5 belongs to block 1 while block 0 runs to day 5 as well.
    return FloorDiv(DaysFromEpoch(day), kSingleBlock);
}

QDate SingleStart(int block)
{
    return kEpoch.addDays(qint64(block) * kSingleBlock);
}

QString SingleIssue(int block)
{
    return BlockIssue(SingleStart(block), kSingleBlock, 0);
}

QDate DcSfStart(int block)
{
    return kEpoch.addDays(qint64(block) * kDcSfBlock);
}

QString DcSfIssue(int block)
{
    // The offset of 500 keeps these numbers clear of the single-match ones: weekly blocks give 501
    // to 553 within a year, 4-day blocks at most 92.
    return BlockIssue(DcSfStart(block), kDcSfBlock, 500);
}

int DcSfBlockOf(const QDate& day)
{
    return FloorDiv(DaysFromEpoch(day), kDcSfBlock);
}

QDate ZcKickOffDay(int block)
{
    return kEpoch.addDays(qint64(block) * kZcBlock + kZcOffset);
}

QString ZcIssue(int block)
{
    return BlockIssue(ZcKickOffDay(block), kZcBlock, 0);
}

// The first block whose matches kick off today or later.
int ZcCurrentBlock(const QDate& today)
{
    // Division rounded up, for the smallest block with 4 * block + 2 >= today. Day 2 gives block
    // 0, which kicks off that day; day 3 gives (1 + 3) / 4 = 1, which kicks off on day 6.
    const int days = DaysFromEpoch(today) - kZcOffset;
    return FloorDiv(days + kZcBlock - 1, kZcBlock);
}

// The block of an issue number near the current one; false when it is none of them.
template <typename IssueOf>
bool FindBlock(const QString& issue, int current, IssueOf issueOf, int& block)
{
    // Works outwards from the current block and compares the generated numbers, so no reverse
    // formula for issue numbers is needed. It also finds blocks that have not started; callers
    // check the upper limit themselves. On failure "block" keeps its old value.
    for (int d = 0; d <= kIssueSearch; ++d) {
        for (int b : {current - d, current + d}) {
            if (issueOf(b) == issue) {
                block = b;
                return true;
            }
        }
    }
    return false;
}

const std::array<int, kSinglePerDay> kSingleMinutes{{13 * 60, 15 * 60 + 30, 19 * 60, 20 * 60 + 45, 22 * 60,
                                                     23 * 60 + 30}};

// The kind is not part of the seed, so the score list and the win/draw/lose list of an issue show
// the same teams, chances and goals under the same number. The order of the steps below matters,
// as later ones overwrite members set by earlier ones.
Json SingleList(const QString& kind, int block, const QDate& today)
{
    Json list = Json::array();
    const QDate start = SingleStart(block);
    int no = 0;
    for (int day = 0; day < kSingleSpan; ++day) {
        for (int m = 0; m < kSinglePerDay; ++m) {
            // Runs on through the days, from 1 to 36: the second match of the third day is number
            // 14. The special cases below go by this number.
            ++no;
            int minutes = kSingleMinutes[size_t(m)];
            // The win/draw/lose list's last day opens with kick-offs on either side of the
            // sale-day start (10:00): 09:59 still belongs to the day before.
            if (kind == QLatin1String("spf") && day == kSingleSpan - 1 && m < 2)
                minutes = m == 0 ? 9 * 60 + 59 : 10 * 60;
            const QDateTime kick(start.addDays(day), QTime(0, 0).addSecs(minutes * 60));
            Rng rng{1, block, no};
            Fixture f = MakeFixture(rng, kick, today);
            Json e = Json::object();
            FillCommon(e, f, no, QStringLiteral("dc%1-%2").arg(block).arg(no));
            FillPlainSp(e, f);
            // About half the matches have a handicap; the score play has none.
            e["let"] = kind == QLatin1String("cbf") || no % 2 == 0 ? "0" : std::to_string(f.letball);
            // Odd numbers of the win/draw/lose list are sold with the handicap, so their three
            // prices are replaced here, before a result is copied from them. The odds in "oh",
            // "od" and "oa" stay those of the plain outcome.
            if (no % 2 != 0 && kind != QLatin1String("cbf")) {
                const auto q = HandicapChances(f);
                e["spf_sp3"] = SpOf(q[0], f.margin);
                e["spf_sp1"] = SpOf(q[1], f.margin);
                e["spf_sp0"] = SpOf(q[2], f.margin);
            }
            e["d"] = no == 5;  // one match the service keeps from being picked
            MixRowMembers(e, no);
            if (kind == QLatin1String("spf")) {
                // Priority values over the whole range 0 to 5, and a Champions-league match
                // every ninth.
                e["yxz"] = Round2(double((no * 137) % 501) / 100.0);
                // 137 and 501 have no common factor, so the values spread over 0.00 to 5.00
                // without repeating within an issue: number 4 gives 548 % 501 = 47 and so 0.47.
                if (no % 9 == 4)
                    e["name"] = "欧冠联赛";
            }
            FillResult(e, f);
            // FillResult has settled the plain score; a match sold with a handicap needs the
            // outcome after it. A 2:1 with -1 turns from "3" into "1", and its price has to change
            // along with it.
            if (f.finished && !f.isVoid && no % 2 != 0 && kind != QLatin1String("cbf")) {
                const QString rs = Outcome(f.homeGoals + f.letball, f.awayGoals);
                e["spf_rs"] = S(rs);
                const char* key = rs == QLatin1String("3") ? "spf_sp3" : rs == QLatin1String("1") ? "spf_sp1" : "spf_sp0";
                e["spf_sp"] = e[key];
            }
            // The settled SPs of yesterday's first two matches are not published yet.
            if (f.finished && kind == QLatin1String("spf") && m < 2 && kick.date() == today.addDays(-1)
                && !f.isVoid)
                e["spf_sp"] = 0;
            // Comes after the settlement because it overrides it. Numbers 9, 21 and 33 take the
            // first form and 3, 15 and 27 the second, once they are finished.
            if (f.finished && kind != QLatin1String("cbf") && no % 12 == 9) {
                e["spf_rs"] = "*";   // void by the lottery
                e["spf_sp"] = 1;
            } else if (f.finished && kind != QLatin1String("cbf") && no % 12 == 3) {
                e["st"] = 2;         // cancelled
                e["spf_rs"] = "-1";
                e["spf_sp"] = 1;
            }
            FillScores(e, f);
            list.push_back(std::move(e));
        }
    }
    if (kind == QLatin1String("cbf"))
        AddScoreRowFacts(list);
    return list;
}

// The position counts: 0 is kFootball, whose results follow the goals, and 1 gets the larger
// handicaps in DcSfMatch.
const std::array<const char*, 4> kSports{{"足球", "篮球", "网球", "排球"}};
constexpr int kFootball = 0;
// Today's win/lose sale day has eight football matches of these priorities ("vo"), the last
// three kicking off after midnight (still today's sale day).
constexpr std::array<int, 8> kDcSfPriorityDay{{3, 0, 5, 3, 1, 0, 0, 2}};

// A win/lose match: sport -1 draws one (the first of a day is football).
Json DcSfMatch(int block, int no, const QDateTime& kick, int sport, const QDate& today)
{
    Rng rng{2, block, no};
    Fixture f = MakeFixture(rng, kick, today);
    // Win/lose has no draw: the handicap of half goals (or points) decides.
    if (sport < 0)
        sport = rng.below(int(kSports.size()));
    // A two-way chance in place of the fixture's three. A tilt of 0.4 gives 0.64 for the home side
    // and 0.36 for the away side, which at the margin of 1.15 makes prices of 1.36 and 2.42.
    const double p3 = std::clamp(0.5 + 0.35 * f.tilt, 0.1, 0.9);
    Json e = Json::object();
    FillCommon(e, f, no, QStringLiteral("sf%1-%2").arg(block).arg(no));
    e["tname"] = kSports[size_t(sport)];
    MixRowMembers(e, no);
    // Sport 1 gets 4.5 to 9.5, the others 0.5 or 1.5. Whole goals plus a half cannot end level, so
    // one of the two sides wins in any case.
    const double half = sport == 1 ? 4.5 + rng.below(6) : 0.5 + rng.below(2);
    const double handicap = f.tilt >= 0 ? -half : half;  // added to the home side
    e["let"] = S((f.tilt >= 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(half, 'f', 1));
    e["spf_sp3"] = SpOf(p3, 1.15);
    e["spf_sp0"] = SpOf(1 - p3, 1.15);
    if (!f.finished) {
        e["spf_rs"] = "";
        e["score"] = "";
        e["spf_sp"] = 0;
        e["st"] = 0;
    } else {
        // Football follows its score; the other sports only report the winner.
        const bool homeWins = sport == kFootball ? f.homeGoals + handicap > f.awayGoals : rng.unit() < p3;
        // In football a 2:1 with -1.5 compares 0.5 with 1 and goes to the away side, "0". In the
        // other sports the winner is drawn with the chance behind the prices, and the score stays
        // empty.
        e["spf_rs"] = homeWins ? "3" : "0";
        e["score"] = sport == kFootball ? S(QStringLiteral("%1:%2").arg(f.homeGoals).arg(f.awayGoals)) : "";
        e["spf_sp"] = e[homeWins ? "spf_sp3" : "spf_sp0"];
        e["st"] = 0;
    }
    return e;
}

Json DcSfList(int block, const QDate& today)
{
    Json list = Json::array();
    const QDate start = DcSfStart(block);
    int no = 0;
    for (int day = 0; day < kDcSfBlock; ++day) {
        const QDate date = start.addDays(day);
        const bool priorityDay = date == today;
        const int count = priorityDay ? int(kDcSfPriorityDay.size()) : kDcSfPerDay;
        for (int m = 0; m < count; ++m) {
            ++no;
            // Kick-offs are 125 minutes apart and may cross midnight: the fifth is at 22:20 and
            // the sixth at 00:25 on the next date. That is how the last three of today's eight
            // fall after midnight.
            const QDateTime kick = QDateTime(date, QTime(14, 0)).addSecs(qint64(m) * 125 * 60);
            Json e = DcSfMatch(block, no, kick, m == 0 || priorityDay ? kFootball : -1, today);
            if (priorityDay)
                e["vo"] = kDcSfPriorityDay[size_t(m)];
            list.push_back(std::move(e));
        }
    }
    // The current issue ends with a match of another sport played yesterday and listed late:
    // the last match of the list is over while the last football match is still open.
    if (block == DcSfBlockOf(today))
        list.push_back(DcSfMatch(block, ++no, QDateTime(today.addDays(-1), QTime(20, 0)), 1, today));
    return list;
}

// ---- jingcai --------------------------------------------------------------------------------------
// A jingcai match: sale day and its number on that day.
Json JcMatch(const QDate& saleDay, int n, bool proxyBuy, const QDate& today)
{
    const int day = DaysFromEpoch(saleDay);
    // Holds the sale day and the number in one id: 7 January 2020 is day 1, so its match 3 is
    // 1000103. JcMatchData takes the id apart again and JcDelayedMatchId repeats the formula, so
    // the three have to agree.
    const int64_t matchId = 1000000 + int64_t(day) * 100 + n;
    const QDateTime kick(saleDay, QTime(15, 0));
    Rng rng{3, day, n};
    // Starts at 15:00 with one match an hour, so number 10 kicks off at midnight and higher
    // numbers on the following date.
    Fixture f = MakeFixture(rng, kick.addSecs(qint64(n - 1) * 60 * 60), today);
    // Replaces the fixture's own answer, which goes by the kick-off date: a match here counts as
    // finished by its sale day, so the late kick-offs settle along with the rest of their day.
    f.finished = saleDay < today;
    Json e = Json::object();
    // The weekday, Monday being 1, and the number: match 4 of a Wednesday is 3004. It repeats
    // weekly, unlike "i".
    FillCommon(e, f, saleDay.dayOfWeek() * 1000 + n, QString::number(matchId));
    // Jingcai matches link to the web site's analysis page (MatchAnalysisDocs.cpp).
    e["fenxi"] = "https://www.example.com/analysis/" + std::to_string(matchId);
    e["i"] = matchId;
    e["oid"] = 7000000 + matchId % 1000000;
    FillPlainSp(e, f);
    const auto q = HandicapChances(f);
    e["spf_rqsp3"] = SpOf(q[0], f.margin);
    e["spf_rqsp1"] = SpOf(q[1], f.margin);
    e["spf_rqsp0"] = SpOf(q[2], f.margin);
    e["letball"] = f.letball;
    // Every third match is sold only in the handicap play: its plain SPs are 0.
    const bool plainOnSale = n % 3 != 0;
    // "let" tells which play the plain members stand for and is "0" when the plain play is sold,
    // while "letball" holds the handicap in both cases.
    e["let"] = plainOnSale ? "0" : std::to_string(f.letball);
    if (!plainOnSale) {
        e["spf_sp3"] = 0;
        e["spf_sp1"] = 0;
        e["spf_sp0"] = 0;
    }
    e["spf_flag"] = plainOnSale ? 2 : 1;
    e["bf"] = n % 2 == 0;
    // With proxyBuy exactly one of the two flags is 1, the one of the play on sale; without it
    // both are 0.
    e["spf_dg"] = proxyBuy && plainOnSale ? 1 : 0;
    e["rqspf_dg"] = proxyBuy && !plainOnSale ? 1 : 0;
    FillResult(e, f);
    // The plain prices were set to 0 before FillResult, so a played match has 0 here already. This
    // line also clears the 1 that a void match was given.
    if (!plainOnSale && f.finished)
        e["spf_sp"] = 0;
    if (f.finished && !f.isVoid) {
        const QString rq = Outcome(f.homeGoals + f.letball, f.awayGoals);
        e["spf_rqrs"] = S(rq);
        e["spf_rqsp"] = e[rq == QLatin1String("3") ? "spf_rqsp3" : rq == QLatin1String("1") ? "spf_rqsp1" : "spf_rqsp0"];
    } else {
        e["spf_rqrs"] = f.isVoid ? "-1" : "";
        e["spf_rqsp"] = f.isVoid ? 1 : 0;
    }
    FillScores(e, f);
    AddJcRowFacts(e, n, f.finished);
    return e;
}

Json JcDayList(const QDate& saleDay, bool proxyBuy, const QDate& today)
{
    Json list = Json::array();
    for (int n = 1; n <= kJcPerDay; ++n)
        list.push_back(JcMatch(saleDay, n, proxyBuy, today));
    return list;
}

// Matches of the single-bet list beyond a day's ten: numbers 11 and 12 of each sale day are
// not sold as single bets (both flags 0).
constexpr int kJcDgUnsold = 2;

Json JcOnSale(bool proxyBuy, const QDate& today)
{
    Json list = Json::array();
    for (int d = 0; d < kJcDaysOnSale; ++d) {
        // The rows are moved out of a temporary list that lives until the loop ends. In the
        // single-bet form a day has twelve rows instead of ten, and with the four of the later day
        // the list holds 40 matches against 30 in the plain form.
        for (auto& e : JcDayList(today.addDays(d), proxyBuy, today))
            list.push_back(std::move(e));
        if (proxyBuy)
            for (int n = kJcPerDay + 1; n <= kJcPerDay + kJcDgUnsold; ++n)
                list.push_back(JcMatch(today.addDays(d), n, false, today));
    }
    if (proxyBuy) {
        // A later sale day with exactly three single-bet matches (numbers 1, 2 and 4, all in the
        // plain play) and one that is not sold as a single bet (number 3).
        const QDate late = today.addDays(kJcDaysOnSale);
        for (int n = 1; n <= 4; ++n)
            list.push_back(JcMatch(late, n, n != 3, today));
    }
    return list;
}

// Reads six digits as yymmdd in the years from 2000. Other text, and a date that does not exist
// such as "200230", gives an invalid date, which callers have to check for.
QDate JcIssueDay(const QString& issue)
{
    if (issue.size() != 6)
        return {};
    for (QChar c : issue)
        if (!c.isDigit())
            return {};
    return QDate(2000 + issue.left(2).toInt(), issue.mid(2, 2).toInt(), issue.mid(4, 2).toInt());
}

Json CList(Json list)
{
    Json c = Json::object();
    c["list"] = std::move(list);
    Json matchs = Json::object();
    matchs["C"] = std::move(c);
    return matchs;
}

// ---- choose 9 -------------------------------------------------------------------------------------
Json ZcIssueObject(int block, const QDate& today, int currentBlock)
{
    const QDate kickDay = ZcKickOffDay(block);
    Json issue = Json::object();
    Rng hotRng{4, block};
    std::array<int, kZcMatches> order{};
    std::iota(order.begin(), order.end(), 1);
    // A shuffle from the end towards the front: each number from 1 to 14 stays in the list exactly
    // once. It has a generator of its own, so the matches do not depend on it.
    for (int i = kZcMatches - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(hotRng.below(i + 1))]);
    QStringList hot;
    for (int n : order)
        hot << QString::number(n);
    // The furthest pre-sale issue has neither odds nor a hot order yet; the nearer one has its
    // odds but no hot order.
    const bool early = block >= currentBlock + 2;
    // Filled for the current issue and past ones; both pre-sale issues leave it empty.
    issue["hot"] = block > currentBlock ? "" : S(hot.join(QLatin1Char(',')));
    // The oldest past issue listed marks its void match "*" (the others "-1") and gives some
    // ranks as league texts.
    const bool oldest = block == currentBlock - kZcPastIssues;
    issue["sd"] = S(DateTimeText(QDateTime(kickDay.addDays(-4), QTime(12, 0))));
    issue["fd"] = S(DateTimeText(QDateTime(kickDay, QTime(14, 30))));
    // Takes the earlier of today and the day after the kick-offs, so an open issue shows this
    // morning and an old one stops at its second match day.
    issue["lt"] = S(DateTimeText(QDateTime(std::min(today, kickDay.addDays(1)), QTime(8, 0))));
    // Proxy buying and entries close before the first match.
    issue["dt_dg"] = S(DateTimeText(QDateTime(kickDay, QTime(14, 0))));
    issue["dt_mk"] = S(DateTimeText(QDateTime(kickDay, QTime(14, 15))));

    Json list = Json::array();
    // Keeps the chances for the odds below, match n at index n - 1. The forced void flag is set
    // after the copy, which does no harm as the odds read chances and not results.
    std::vector<Fixture> fixtures;
    for (int n = 1; n <= kZcMatches; ++n) {
        // Nine matches on the first day, 50 minutes apart from 15:00 to 21:40, and numbers 10 to
        // 14 on the next day from 15:00 to 18:20.
        const QDateTime kick(kickDay.addDays(n > 9 ? 1 : 0), QTime(15, 0).addSecs(qint64((n - 1) % 9) * 50 * 60));
        Rng rng{5, block, n};
        Fixture f = MakeFixture(rng, kick, today);
        fixtures.push_back(f);
        Json e = Json::object();
        if (oldest && n == kZcVoidMatch)
            f.isVoid = true;
        FillCommon(e, f, n, QStringLiteral("zc%1-%2").arg(block).arg(n));
        if (oldest && n % 4 == 1)
            e["hm"] = "联" + e["hm"].get<std::string>();
        if (oldest && n % 4 == 2)
            e["am"] = "杯" + e["am"].get<std::string>();
        if (!f.finished)
            e["rs"] = "";
        else
            e["rs"] = f.isVoid ? (oldest ? "*" : "-1") : S(Outcome(f.homeGoals, f.awayGoals));
        e["score"] = f.finished && !f.isVoid ? S(QStringLiteral("%1:%2").arg(f.homeGoals).arg(f.awayGoals)) : "";
        list.push_back(std::move(e));
    }
    // The second match day has to be over as well: with kick-offs on days 10 and 11 the prize
    // figures appear from day 12 on and are 0 until then.
    const bool settled = kickDay.addDays(1) < today;
    Rng prize{6, block};
    issue["rp"] = settled ? 2000 + prize.below(300000) : 0;
    issue["rn"] = settled ? 10 + prize.below(20000) : 0;
    issue["list"] = std::move(list);

    if (!early) {
        Json odds = Json::object();
        const QStringList books = ZcBookmakers();
        Json names = Json::array();
        for (const QString& b : books)
            names.push_back(S(b));
        odds["name"] = names;
        for (int b = 0; b < books.size(); ++b) {
            Json arr = Json::array();
            // The last bookmaker has not priced every match.
            const int count = b == books.size() - 1 ? kZcMatches - 4 : kZcMatches;
            for (int n = 1; n <= count; ++n) {
                const Fixture& f = fixtures[size_t(n - 1)];
                Rng rng{7, block, n, b};
                // The first name gets the unshaded chances, the others a factor between 0.97 and
                // 1.03. It multiplies the home chance and divides the away chance, so the two
                // prices move apart: with p3 = 0.532, p0 = 0.228 and a shade of 1.02, home falls
                // from 1.74 to 1.71 while away rises from 4.06 to 4.14.
                const double shade = b == 0 ? 1.0 : 0.97 + 0.06 * rng.unit();
                Json o = Json::object();
                o["id"] = n;
                o["oh"] = SpOf(f.p3 * shade, 1.08);
                o["od"] = SpOf(f.p1, 1.08);
                o["oa"] = SpOf(f.p0 / shade, 1.08);
                o["foh"] = SpOf(f.p3 * shade, 1.04);
                o["fod"] = SpOf(f.p1, 1.04);
                o["foa"] = SpOf(f.p0 / shade, 1.04);
                arr.push_back(std::move(o));
            }
            // Keyed by the text also listed in "name", so a reader can go from the list of names
            // to the prices.
            odds[S(books.at(b))] = std::move(arr);
        }
        issue["odds"] = std::move(odds);
    }
    return issue;
}

Json Strings(const QStringList& list)
{
    Json a = Json::array();
    for (const QString& s : list)
        a.push_back(S(s));
    return a;
}
}

// ---- public ------------------------------------------------------------------------------------------
QString CurrentSingleIssue(const QDate& today)
{
    return SingleIssue(SingleBlockOf(today));
}

QString CurrentDcSfIssue(const QDate& today)
{
    return DcSfIssue(DcSfBlockOf(today));
}

QString CurrentZcIssue(const QDate& today)
{
    return ZcIssue(ZcCurrentBlock(today));
}

// Counts in issues, not days; 0 gives the current one.
QString PastZcIssue(const QDate& today, int back)
{
    return ZcIssue(ZcCurrentBlock(today) - back);
}

QStringList ZcBookmakers()
{
    // The order has a meaning in ZcIssueObject: the first entry gets the unshaded prices and the
    // last one prices just the first ten matches.
    return {QStringLiteral("平均赔率"), QStringLiteral("北辰"), QStringLiteral("星河"), QStringLiteral("远洋")};
}

Json SingleMatchResult(const QString& kind, const QString& issue, const QDate& today)
{
    // Selects one pair of functions for numbering and listing, so the code below serves both
    // families of issues.
    const bool winLose = kind == QLatin1String("dcsf");
    const int current = winLose ? DcSfBlockOf(today) : SingleBlockOf(today);
    auto issueOf = [winLose](int b) { return winLose ? DcSfIssue(b) : SingleIssue(b); };
    auto listOf = [&](int b) { return winLose ? DcSfList(b, today) : SingleList(kind, b, today); };

    Json result = Json::object();
    Json matchs = Json::object();
    if (issue.isEmpty()) {
        QStringList terms;
        // The current issue and the three before it, newest first; the document below is the one
        // of the first entry.
        for (int b = current; b > current - 4; --b)
            terms << issueOf(b);
        result["terms"] = Strings(terms);
        matchs[S(terms.first())] = Json{{"list", listOf(current)}};
    } else {
        // An unknown or future number is not an error: "matchs" is then an empty object, and
        // "terms" is left out for any named issue.
        int block = 0;
        // Issues up to the current one are known; later ones are not out yet.
        if (FindBlock(issue, current, issueOf, block) && block <= current)
            matchs[S(issue)] = Json{{"list", listOf(block)}};
    }
    result["matchs"] = std::move(matchs);
    return result;
}

Json JcResult(bool proxyBuy, const QString& issue, const QDate& today)
{
    Json result = Json::object();
    if (issue.isEmpty()) {
        QStringList terms;
        for (int d = 0; d < kJcPastDays; ++d)
            terms << today.addDays(-d).toString(QStringLiteral("yyMMdd"));
        result["terms"] = Strings(terms);
        result["matchs"] = CList(JcOnSale(proxyBuy, today));
        return result;
    }
    // Three cases: text that is no date gives an empty list, today or a later day gives the whole
    // on-sale list whichever day was named, and a past day gives its own ten matches.
    const QDate day = JcIssueDay(issue);
    if (!day.isValid())
        result["matchs"] = CList(Json::array());
    else if (day >= today)
        result["matchs"] = CList(JcOnSale(proxyBuy, today));
    else
        result["matchs"] = CList(JcDayList(day, proxyBuy, today));
    return result;
}

namespace {
// The number of the put-off match of a past sale day (beyond the day's list and its unsold ones).
constexpr int kJcDelayedNo = kJcPerDay + kJcDgUnsold + 1;

Json JcDelayedMatch(const QDate& saleDay, const QDate& today)
{
    // Builds an ordinary match first, so teams and prices are there, and then overwrites the
    // results, settled prices and state of both plays. The number lies outside the daily lists, so
    // it is reached through its id.
    Json e = JcMatch(saleDay, kJcDelayedNo, false, today);
    e["spf_rs"] = "*";
    e["spf_rqrs"] = "*";
    e["score"] = "";
    e["spf_sp"] = 1;
    e["spf_rqsp"] = 1;
    e["st"] = 2;
    return e;
}
}

QString JcDelayedMatchId(const QDate& saleDay)
{
    return QString::number(1000000 + int64_t(DaysFromEpoch(saleDay)) * 100 + kJcDelayedNo);
}

Json JcMatchData(const QString& idsOrIssue, const QDate& today)
{
    Json result = Json::object();
    // Tries the text as a full date, then as a six-digit sale day, and last as ids. Six digits
    // that form no date end up in the id loop, where they are too small and are dropped.
    const QDate saleDay = QDate::fromString(idsOrIssue, QStringLiteral("yyyy-MM-dd"));
    const QDate day = saleDay.isValid() ? saleDay : JcIssueDay(idsOrIssue);
    if (day.isValid()) {
        result["matchs"] = CList(day >= today ? JcOnSale(false, today) : JcDayList(day, false, today));
        return result;
    }
    Json list = Json::array();
    for (const QString& part : idsOrIssue.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 1000000)
            continue;
        // Undoes the formula in JcMatch: 1000413 gives number 13 and day 4.
        const int n = int(id % 100);
        const qlonglong dayNo = (id - 1000000) / 100;
        // Number 13 is accepted for a past sale day alone; on a later one it falls through to the
        // range check below and is dropped.
        if (n == kJcDelayedNo && dayNo <= 100000 && kEpoch.addDays(dayNo) < today) {
            list.push_back(JcDelayedMatch(kEpoch.addDays(dayNo), today));
            continue;
        }
        // Ids outside a day's ten matches are left out without an error, so the answer can hold
        // fewer matches than were asked for. The limit on the day keeps the date and the int
        // arithmetic within range.
        if (n < 1 || n > kJcPerDay || dayNo > 100000)
            continue;
        list.push_back(JcMatch(kEpoch.addDays(dayNo), n, false, today));
    }
    result["matchs"] = CList(std::move(list));
    return result;
}

Json ZcResult(const QString& issue, const QDate& today)
{
    const int current = ZcCurrentBlock(today);
    Json result = Json::object();
    Json matchs = Json::object();
    if (issue.isEmpty()) {
        QStringList terms, presale;
        for (int b = current; b >= current - kZcPastIssues; --b)
            terms << ZcIssue(b);
        presale << ZcIssue(current + 1) << ZcIssue(current + 2);
        result["terms"] = Strings(terms);
        result["presaleterms"] = Strings(presale);
        matchs[S(terms.first())] = ZcIssueObject(current, today, current);
    } else {
        int block = 0;
        // Allows the two pre-sale issues, the same ones listed in "presaleterms", and nothing
        // later.
        if (FindBlock(issue, current, ZcIssue, block) && block <= current + 2)
            matchs[S(issue)] = ZcIssueObject(block, today, current);
    }
    result["matchs"] = std::move(matchs);
    return result;
}

std::vector<QDateTime> KickOffs(int ltid, const QString& issue, const QString& mid, const QDate& today)
{
    // The three families look their matches up differently: jingcai by ids across sale days,
    // choose 9 by issue with all its matches, the rest by issue and number. So the issue is not
    // used for jingcai and mid is not used for choose 9.
    const bool jc = ltid == LotKind::Jc || ltid == LotKind::JcDg;
    const bool zc = ltid == LotKind::R9;
    const Json doc = jc ? JcMatchData(mid, today)
                   : zc ? ZcResult(issue, today)
                        : SingleMatchResult(ltid == LotKind::DcSf   ? QStringLiteral("dcsf")
                                            : ltid == LotKind::DcBf ? QStringLiteral("cbf")
                                                                    : QStringLiteral("spf"),
                                            issue, today);
    const Json* list = jc ? JsonRead::Path(doc, {QStringLiteral("matchs"), QStringLiteral("C"), QStringLiteral("list")})
                          : JsonRead::Path(doc, {QStringLiteral("matchs"), issue, QStringLiteral("list")});
    if (!list || !list->is_array() || (!zc && mid.trimmed().isEmpty()))
        return {};
    const auto kickOff = [](const Json& e) {
        return QDateTime::fromString(JsonRead::Text(e, "dt"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    std::vector<QDateTime> out;
    if (zc) {
        for (const Json& e : *list)
            out.push_back(kickOff(e));
    } else {
        for (const QString& key : mid.split(QLatin1Char(','))) {
            bool ok = false;
            const int64_t id = key.trimmed().toLongLong(&ok);
            // Jingcai ids are compared with "i", since "id" repeats weekly there. The search also
            // runs for text that is no number, which gives 0, so the check after it tests the
            // conversion too.
            const auto it = std::find_if(list->begin(), list->end(),
                                         [&](const Json& e) { return JsonRead::Whole(e, jc ? "i" : "id") == id; });
            // All or nothing: one unknown or empty entry, such as a trailing comma leaves, empties
            // the whole answer, so a caller does not mistake part of a selection for all of it.
            // Known ids come back in the order asked, repeats included.
            if (!ok || it == list->end())
                return {};
            out.push_back(kickOff(*it));
        }
    }
    // An unreadable time rejects the answer as well, so a list that is returned has at least one
    // entry and valid times throughout.
    if (out.empty() || std::any_of(out.begin(), out.end(), [](const QDateTime& t) { return !t.isValid(); }))
        return {};
    return out;
}

void RegisterMatchDocRoutes()
{
    using vsvc::GetReply;
    using vsvc::GetRequest;
    // Turns a missing group into an empty string, which the document builders read as "no issue
    // given".
    auto arg = [](const GetRequest& req, size_t k) {
        return k < req.matches.size() ? QString::fromStdString(req.matches[k]) : QString();
    };
    // With ids after the issue: the issue's document narrowed to those matches ("id").
    vsvc::registerGetRoute("/dz/(spf|cbf|dcsf)(?:/([0-9]+)(?:/([0-9]+(?:,[0-9]+)*))?)?", [arg](const GetRequest& req) {
        const QString issue = arg(req, 2);
        Json doc = SingleMatchResult(arg(req, 1), issue, req.now.date());
        const QStringList ids = arg(req, 3).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Indexing a missing key creates it as null, so asking for an unknown issue adds an empty
        // entry to the document; the else branch below removes it again.
        Json* list = ids.isEmpty() ? nullptr : &doc["matchs"][S(issue)]["list"];
        if (list && list->is_array()) {
            // Walks the document and not the request, so matches keep their list order and an id
            // asked for twice appears once.
            Json kept = Json::array();
            for (const Json& m : *list)
                if (m.contains("id") && ids.contains(QString::fromStdString(m["id"].is_string() ? m["id"].get<std::string>()
                                                                                                 : m["id"].dump())))
                    kept.push_back(m);
            *list = std::move(kept);
        } else if (list) {
            doc["matchs"].erase(S(issue));
        }
        return GetReply::result(OnSite(std::move(doc), req.baseUrl));
    });
    // A sale-day issue "yymmdd"; longer digit runs are match ids (below).
    vsvc::registerGetRoute("/dz/jc/(spf|dg)(?:/([0-9]{1,6}))?", [arg](const GetRequest& req) {
        // "dg" asks for the single-bet form. The pattern lets fewer than six digits through, and
        // JcResult answers those with an empty list.
        return GetReply::result(OnSite(JcResult(arg(req, 1) == QLatin1String("dg"), arg(req, 2), req.now.date()), req.baseUrl));
    });
    // The matches of a comma list of ids (the expert recommendations and the plan windows read
    // their matches so), or of a sale day "yyyy-mm-dd" (the matches still on sale from it on).
    vsvc::registerGetRoute("/dz/jc/spf/([0-9]+(?:,[0-9]+)+|[0-9]{7,}|[0-9]{4}-[0-9]{2}-[0-9]{2})", [arg](const GetRequest& req) {
        return GetReply::result(OnSite(JcMatchData(arg(req, 1), req.now.date()), req.baseUrl));
    });
    vsvc::registerGetRoute("/dz/zc(?:/([0-9]+))?", [arg](const GetRequest& req) {
        return GetReply::result(ZcResult(arg(req, 1), req.now.date()));
    });
    vsvc::registerGetRoute("/bf/jc/spf/([0-9,]+)", [arg](const GetRequest& req) {
        // The pattern also takes stray commas, which JcMatchData skips, and a lone six-digit value
        // that forms a date is read as a sale day.
        return GetReply::result(OnSite(JcMatchData(arg(req, 1), req.now.date()), req.baseUrl));
    });
}
}

VORNEX_SERVICE_MODULE(registerMatchDocs)
{
    MatchDocs::RegisterMatchDocRoutes();
}

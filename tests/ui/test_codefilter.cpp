// The follow-up filter: the tests of one code, the local filter run against a one-by-one
// reference, the conditions dialog with its stored settings, and the full version's result
// through the real filter window against the local service.
#include "FilterServiceFixture.h"

#include "base/wire/DcFun.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/net/unt_http.h"
#include "ui/codes/frmCFseniorSet.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmwebfilter.h"
#include "lottery/uDcList.h"
#include "ui/rows/uMatchPanel.h"
#include "lottery/uR9List.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <functional>
#include <tuple>
#include <random>

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    return std::vector<uint8_t>(v.begin(), v.end());
}

// ---- the tests of one code ---------------------------------------------------------------------

TEST(FilterConditions, CountsSumsAndBreaks)
{
    struct Case {
        std::vector<uint8_t> code;
        int wins, draws, losses, sum, breaks;
    } cases[] = {
        {Bytes({3, 1, 0, 3}), 2, 1, 1, 7, 3},
        {Bytes({3, 3, 99, 3}), 3, 0, 0, 9, 0},
        {Bytes({99, 1, 1, 3}), 1, 2, 0, 5, 1},
        // Handicap outcomes break but are never remembered; nothing before the first 0, 1, 3.
        {Bytes({4, 3, 7, 3, 5}), 2, 0, 0, 6, 2},
    };
    using Field = std::tuple<bool ReturnPMT::*, int ReturnPMT::*, int ReturnPMT::*>;
    const Field fields[] = {
        {&ReturnPMT::boolS, &ReturnPMT::minS, &ReturnPMT::MaxS},
        {&ReturnPMT::boolP, &ReturnPMT::minP, &ReturnPMT::MaxP},
        {&ReturnPMT::boolF, &ReturnPMT::minF, &ReturnPMT::MaxF},
        {&ReturnPMT::boolSum, &ReturnPMT::minSum, &ReturnPMT::MaxSum},
        {&ReturnPMT::boolBPnt, &ReturnPMT::minBPnt, &ReturnPMT::MaxBPnt},
    };
    for (const Case& c : cases) {
        const int expected[] = {c.wins, c.draws, c.losses, c.sum, c.breaks};
        for (int f = 0; f < 5; ++f) {
            const auto [on, lo, hi] = fields[f];
            ReturnPMT p;
            p.*on = true;
            p.*lo = p.*hi = expected[f];
            EXPECT_FALSE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
            p.*lo = expected[f] + 1;
            p.*hi = 99;
            EXPECT_TRUE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
            p.*lo = 0;
            p.*hi = expected[f] - 1;
            EXPECT_TRUE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
        }
    }
}

TEST(FilterConditions, PrizeIsTruncatedAndBothBoundsAreStrict)
{
    ReturnPMT p;
    p.boolBonus = true;
    p.minBonus = 1;
    p.MaxBonus = 10000;
    const uint8_t code[] = {3, 1};
    const std::pair<double, bool> cases[] = {{10000.0, true}, {9999.99, false}, {1.5, true}, {2.0, false}, {0, true}};
    for (const auto& [prize, fails] : cases)
        EXPECT_EQ(CheckCountConditions(code, 2, p, prize), fails) << prize;
    p.boolBonus = false;
    EXPECT_FALSE(CheckCountConditions(code, 2, p, 10000.0));
}

TEST(FilterConditions, HitMatchItems)
{
    const QString item = QStringLiteral("3,#,10|1-2;");
    const std::pair<std::vector<uint8_t>, bool> cases[] = {
        {Bytes({3, 1, 0}), false},   // 2 hits
        {Bytes({1, 1, 1}), false},   // 1 hit
        {Bytes({0, 3, 3}), true},    // none
    };
    for (const auto& [code, fails] : cases)
        EXPECT_EQ(CheckHitConditions(code.data(), 3, item), fails);

    const uint8_t code[] = {3, 99, 0};
    // Every item must hold; the first failing one decides.
    EXPECT_TRUE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|1-1;#,#,3|1-1;")));
    // Text after the last ";" is no item; a bound that is no number reads 0.
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("1,1,1|3-3")));
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|x-1;")));
    EXPECT_TRUE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|2-y;")));
    // Characters other than digits never hit, whatever byte they might be taken for.
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("Z,\u0093,*|0-0;")));
    // Entries beyond the code's positions are ignored.
    EXPECT_FALSE(CheckHitConditions(code, 2, QStringLiteral("3,#,0|1-1;")));
}

TEST(FilterConditions, OddsOrder)
{
    const std::tuple<double, double, double, const char*> cases[] = {
        {1.5, 3.2, 5.0, "310"}, {2.0, 2.0005, 1.2, "031"}, {2.0, 2.0, 2.0, "310"}, {5.0, 3.2, 1.5, "013"},
        {3.2, 1.5, 5.0, "130"}, {1.5, 5.0, 3.2, "301"},    {5.0, 1.5, 3.2, "103"}, {2.5, 2.5, 1.5, "031"},
    };
    for (const auto& [o3, o1, o0, order] : cases)
        EXPECT_EQ(GetOddsOrder(o3, o1, o0), QLatin1String(order)) << o3 << " " << o1 << " " << o0;
}

TEST(FilterConditions, OddsAndPickRanks)
{
    const uint8_t code[] = {3, 1, 99, 0};
    const QStringList odds = {QStringLiteral("3130"), QStringLiteral("1013"), QStringLiteral("0x01")};
    const QStringList picks = {QStringLiteral("3300"), QStringLiteral("1111"), QStringLiteral("0000")};
    ReturnPMT p;
    p.sp = true;
    p.msp = p.xsp = 2;   // three hits: positions 1, 2 and 4
    EXPECT_TRUE(CheckOddsRankConditions(code, 4, p, odds, picks));
    p.msp = p.xsp = 3;
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds, picks));
    p.mp = true;
    p.mmp = p.xmp = 0;   // "x" never matches; position 3 is not part of the code
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds, picks));
    // Without three odds texts the odds conditions are skipped, the pick conditions apply.
    p.msp = p.xsp = 0;
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds.mid(0, 2), picks));
    p.sx = true;
    p.msx = p.xsx = 2;   // positions 1 and 4
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, {}, picks));
    p.mx = true;
    p.mmx = 0;
    p.xmx = 0;
    EXPECT_TRUE(CheckOddsRankConditions(code, 4, p, {}, picks));   // the third pick hits at position 4
}

// ---- the run against a one-by-one reference ------------------------------------------------------

// Filters the list once with the run and once code by code, from the last code to the first,
// with the one-code tests; both must delete the same codes and keep the same prizes.
void ExpectRunMatchesReference(const QStringList& lines, const QStringList& prizes, int len, const ReturnPMT& p,
                               const QStringList& odds, const QStringList& picks, int32_t* deletedCount = nullptr)
{
    TDcCode fast, reference;
    ASSERT_TRUE(fast.Fill(lines.join(QStringLiteral("\r\n")), prizes.join(QLatin1Char(','))));
    ASSERT_TRUE(reference.Fill(lines.join(QStringLiteral("\r\n")), prizes.join(QLatin1Char(','))));
    fast.SetCurCodePage(2);
    const int32_t deleted = FilterCodeList(fast, p, odds, picks);

    reference.SetCurCodePage(1);
    int32_t refDeleted = 0;
    for (int32_t i = reference.Count() - 1; i >= 0; --i) {
        const uint8_t* c = reference.Codes(i)->data();
        const double bonus = std::trunc(reference.Bonus(i));
        if (CheckCountConditions(c, len, p, bonus) || CheckOddsRankConditions(c, len, p, odds, picks)
            || (p.boolHit && CheckHitConditions(c, len, p.CheckHit))) {
            reference.Delete2(i);
            ++refDeleted;
        }
    }
    ASSERT_EQ(deleted, refDeleted);
    if (deletedCount)
        *deletedCount = deleted;
    ASSERT_EQ(fast.Text(), reference.Text());
    ASSERT_EQ(fast.FoBonus.size(), reference.FoBonus.size());
    for (size_t i = 0; i < fast.FoBonus.size(); ++i)
        ASSERT_EQ(fast.FoBonus[i], reference.FoBonus[i]);
}

TEST(FilterRun, MatchesAOneByOneReferenceOnRandomLists)
{
    std::mt19937 rng(20261216);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char outcomes[] = "310";
    for (int round = 0; round < 60; ++round) {
        const int len = uni(3, 24);
        const int n = uni(0, 400);
        QStringList lines, prizes;
        for (int i = 0; i < n; ++i) {
            QString code;
            for (int k = 0; k < len; ++k)
                code += uni(0, 9) == 0 ? QLatin1Char('#') : QLatin1Char(outcomes[uni(0, 2)]);
            lines << code;
            prizes << QString::number(uni(0, 3000000) / 100.0, 'f', 2);
        }
        ReturnPMT p;
        auto range = [&](bool& on, int& lo, int& hi, int top) {
            on = uni(0, 2) == 0;
            lo = uni(0, top);
            hi = uni(lo, top + 1);
        };
        range(p.boolS, p.minS, p.MaxS, len);
        range(p.boolP, p.minP, p.MaxP, len);
        range(p.boolF, p.minF, p.MaxF, len);
        range(p.boolSum, p.minSum, p.MaxSum, 3 * len);
        range(p.boolBPnt, p.minBPnt, p.MaxBPnt, len);
        range(p.boolBonus, p.minBonus, p.MaxBonus, 30000);
        range(p.sp, p.msp, p.xsp, len);
        range(p.cp, p.mcp, p.xcp, len);
        range(p.mp, p.mmp, p.xmp, len);
        range(p.sx, p.msx, p.xsx, len);
        range(p.cx, p.mcx, p.xcx, len);
        range(p.mx, p.mmx, p.xmx, len);
        p.boolHit = uni(0, 1) == 0;
        for (int items = uni(0, 3); items > 0; --items) {
            QStringList entries;
            for (int k = 0; k < len; ++k) {
                const int kind = uni(0, 3);
                entries << (kind == 0 ? QStringLiteral("#") : kind == 1 ? QStringLiteral("31") : QString(QLatin1Char(outcomes[uni(0, 2)])));
            }
            const int lo = uni(0, len / 2);
            p.CheckHit += entries.join(QLatin1Char(',')) + QStringLiteral("|%1-%2;").arg(lo).arg(uni(lo, len));
        }
        QStringList picks, odds;
        for (int k = 0; k < 3; ++k) {
            QString pick, rank;
            for (int i = 0; i < len; ++i) {
                pick += QLatin1Char("3102"[uni(0, 3)]);
                rank += QLatin1Char(outcomes[uni(0, 2)]);
            }
            picks << pick;
            odds << rank;
        }
        if (uni(0, 3) == 0)
            odds.clear();

        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(ExpectRunMatchesReference(lines, prizes, len, p, odds, picks));
    }
}

// Conditions outside the usual ranges: more counted conditions than the run tests at once, a
// hit item whose counts run past a byte, bounds no count can meet and bounds written oddly.
TEST(FilterRun, UnusualConditionsMatchTheReference)
{
    std::mt19937 rng(7);
    const int len = 6;
    QStringList lines, prizes;
    for (int i = 0; i < 600; ++i) {
        QString code;
        for (int k = 0; k < len; ++k)
            code += QLatin1Char("310#"[rng() % 4]);
        lines << code;
        prizes << QString::number(double(rng() % 300000) / 100, 'f', 2);
    }
    const QStringList picks = {QStringLiteral("310310"), QStringLiteral("103103"), QStringLiteral("031031")};
    const QStringList odds = {QStringLiteral("331100"), QStringLiteral("110033"), QStringLiteral("003311")};
    QString twentyItems;   // only the last one deletes codes
    for (int k = 0; k < 20; ++k)
        twentyItems += QStringLiteral("3,1,0,3,1,0|%1-6;").arg(k < 19 ? 0 : 2);
    const QString wideItem = QString(300, QLatin1Char('3')) + QStringLiteral(",1,#,#,#,#|300-301;");

    enum Deleted { Some, All };
    const std::tuple<const char*, Deleted, std::function<void(ReturnPMT&)>> cases[] = {
        {"twenty hit items", Some, [&](ReturnPMT& p) { p.CheckHit = twentyItems; }},
        {"twenty hit items and every rank", Some,
         [&](ReturnPMT& p) {
             p.CheckHit = twentyItems;
             p.sp = p.cp = p.mp = p.sx = p.cx = p.mx = true;
             p.xsp = p.xcp = p.xmp = p.xsx = p.xcx = p.xmx = 4;
             p.mmx = 1;
         }},
        {"hit counts past a byte", Some, [&](ReturnPMT& p) { p.CheckHit = wideItem; }},
        {"hit counts past a byte with a rank", Some,
         [&](ReturnPMT& p) {
             p.CheckHit = wideItem + QStringLiteral("#,#,3,3,3,3|1-4;");
             p.sx = true;
             p.msx = 1;
             p.xsx = 3;
         }},
        {"a bound below zero", All, [](ReturnPMT& p) { p.boolS = true; p.minS = -3; p.MaxS = -1; }},
        {"a lower bound above any count", All, [](ReturnPMT& p) { p.boolP = true; p.minP = 300; p.MaxP = 400; }},
        {"bounds around every count", Some,
         [](ReturnPMT& p) {
             p.boolSum = true;
             p.minSum = -5;
             p.MaxSum = 1000;
             p.boolF = true;
             p.MaxF = 2;
         }},
        {"oddly written hit bounds", Some,
         [](ReturnPMT& p) { p.CheckHit = QStringLiteral("3,1,#|-1-2;3,1|1-2-5;0,0,0|0-3-9;"); }},
    };
    for (const auto& [name, deletes, set] : cases) {
        ReturnPMT p;
        p.boolHit = true;
        set(p);
        SCOPED_TRACE(name);
        int32_t deleted = -1;
        ASSERT_NO_FATAL_FAILURE(ExpectRunMatchesReference(lines, prizes, len, p, odds, picks, &deleted));
        if (deletes == All)
            EXPECT_EQ(deleted, lines.size());
        else
            EXPECT_TRUE(deleted > 0 && deleted < lines.size()) << deleted;
    }
}

// A list long enough to be tested in several ranges at once keeps its order and its prizes.
TEST(FilterRun, ALongListKeepsItsOrder)
{
    std::mt19937 rng(31);
    const int len = 15;
    const int n = 150000;
    QStringList lines, prizes;
    lines.reserve(n);
    prizes.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString code(len, QLatin1Char('#'));
        for (int k = 0; k < len; ++k)
            if (rng() % 8 != 0)
                code[k] = QLatin1Char("310"[rng() % 3]);
        lines << code;
        prizes << QString::number(double(rng() % 2000000) / 100, 'f', 2);
    }
    const QStringList picks = {QStringLiteral("310310310310310"), QStringLiteral("103103103103103"),
                               QStringLiteral("031031031031031")};
    ReturnPMT p;
    p.boolS = p.boolBPnt = p.sx = p.boolBonus = p.boolHit = true;
    p.minS = 3;
    p.MaxS = 8;
    p.minBPnt = 4;
    p.MaxBPnt = 12;
    p.xsx = 7;
    p.MaxBonus = 15000;
    p.CheckHit = QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|1-5;");

    TDcCode list;
    ASSERT_TRUE(list.Fill(lines.join(QLatin1Char('\n')), prizes.join(QLatin1Char(','))));
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const uint8_t* c = list.Codes(i)->data();
        if (!CheckCountConditions(c, len, p, list.Bonus(i)) && !CheckOddsRankConditions(c, len, p, {}, picks)
            && !CheckHitConditions(c, len, p.CheckHit))
            kept.push_back(i);
    }
    ASSERT_GT(kept.size(), size_t(n / 10));
    ASSERT_LT(kept.size(), size_t(n - n / 10));

    const int32_t deleted = FilterCodeList(list, p, {}, picks);
    EXPECT_EQ(deleted, n - int32_t(kept.size()));
    ASSERT_EQ(list.Count(), int32_t(kept.size()));
    for (size_t j = 0; j < kept.size(); ++j) {
        ASSERT_EQ(list.StringCode(int32_t(j)), lines[kept[j]]) << j;
        ASSERT_EQ(list.Bonus(int32_t(j)), prizes[kept[j]].toDouble()) << j;
    }
}

// Breaks are counted against the latest outcome however far back it lies, in codes of sixteen
// positions and in longer ones.
TEST(FilterRun, BreaksAcrossLongGaps)
{
    const std::pair<const char*, int> codes[] = {
        {"3##############1", 1}, {"###############3", 0}, {"1#######1#######", 0}, {"1#######3######0", 2},
        {"3#1#0#3#1#0#3#1#", 7}, {"0000000000000000", 0}, {"3333333311111111", 1}, {"1###0###########", 1},
    };
    for (const QString& tail : {QString(), QStringLiteral("#####")}) {
        QStringList lines, prizes;
        for (const auto& [code, breaks] : codes) {
            lines << QLatin1String(code) + tail;
            prizes << QStringLiteral("10.00");
        }
        for (int k = 0; k <= 7; ++k) {
            SCOPED_TRACE(QStringLiteral("%1 positions, %2 breaks").arg(16 + tail.size()).arg(k).toStdString());
            ReturnPMT p;
            p.boolBPnt = true;
            p.minBPnt = p.MaxBPnt = k;
            int32_t deleted = -1;
            ASSERT_NO_FATAL_FAILURE(
                ExpectRunMatchesReference(lines, prizes, int(16 + tail.size()), p, {}, {}, &deleted));
            EXPECT_EQ(deleted, std::count_if(std::begin(codes), std::end(codes), [k](const auto& c) { return c.second != k; }));
        }
    }
}

// ---- a play page for the run -------------------------------------------------------------------

struct TestPage : TLocalFilterPage {
    int playType = 1;
    TDcCode codes;
    const TDcItems* items = nullptr;
    const TR9Items* r9 = nullptr;
    QStringList selected;
    QString fullVersion;
    bool changefilter = true;
    int32_t beforeDel = 0;
    int redraws = 0;

    int FilterPlayType() const override { return playType; }
    TDcCode& FilterCodes() override { return codes; }
    const TDcItems* FilterItems() const override { return items; }
    const TR9Items* FilterR9Items() const override { return r9; }
    QStringList FilterSelMatchID() const override { return selected; }
    QString FullVersionFile() const override { return fullVersion; }
    void SetChangefilter(bool value) override { changefilter = value; }
    int32_t BeforeDelCount() const override { return beforeDel; }
    void SetBeforeDelCount(int32_t value) override { beforeDel = value; }
    void RedrawCodes() override { ++redraws; }
};

// ---- the dialog --------------------------------------------------------------------------------

class CodeFilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        UserSettings = Json::object();
    }
    ScopedScriptedUi ui;
};

TEST_F(CodeFilterDialogTest, PresetsAndARangeWithoutSelection)
{
    TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("后续过滤"));
    EXPECT_EQ(dlg.clientSize(), QSize(601, 345));   // no full-version form
    EXPECT_FALSE(dlg.btnfilter->isVisible());
    EXPECT_EQ(dlg.cbb_minS->currentIndex(), 3);
    EXPECT_EQ(dlg.cbb_maxS->currentIndex(), 7);
    EXPECT_EQ(dlg.cbb_maxP->currentIndex(), -1);
    EXPECT_EQ(dlg.cbb_mmp->currentIndex(), -1);
    EXPECT_EQ(dlg.cbb_maxsum->count(), 43);
    EXPECT_EQ(dlg.cbb_maxbreakpoint->count(), 14);
    EXPECT_EQ(dlg.edt_maxbonus->text(), QStringLiteral("10000"));
    EXPECT_FALSE(dlg.cbb_minP->isEnabled());
    if (const QString shots = qEnvironmentVariable("VORNEX_SHOT_DIR"); !shots.isEmpty())
        dlg.grab().save(shots + "/codefilter.png");

    dlg.Tmschkbx_P->click();
    EXPECT_TRUE(dlg.cbb_minP->isEnabled());
    EXPECT_TRUE(dlg.cbb_maxP->isEnabled());
    dlg.Tmschkbx_bonus->click();
    EXPECT_TRUE(dlg.edt_minbonus->isEnabled());
    ui->answerDialog(mrOk);
    dlg.btnok->click();
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("平场数设置不正确！")));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(UserSettings.contains("DcfilterSet"));

    // Then the prize bounds, compared as numbers.
    dlg.cbb_maxP->setCurrentIndex(2);
    dlg.edt_minbonus->setText(QStringLiteral("20"));
    dlg.edt_maxbonus->setText(QStringLiteral("9.5"));
    ui->answerDialog(mrOk);
    dlg.btnok->click();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("预估奖金设置不正确！")));
}

TEST_F(CodeFilterDialogTest, OnlyHitMatchesWithACancelledEditorIsNoCondition)
{
    TDcItems items;
    for (int k = 0; k < 3; ++k) {
        TDcItem* it = items.AddItem();
        it->Index = 1001 + k;
        it->Hosts = QStringLiteral("主%1").arg(k);
        it->Away = QStringLiteral("客%1").arg(k);
    }
    TCodeFilterSetForm dlg(nullptr, &items, {QStringLiteral("1"), QStringLiteral("3")}, 2);
    dlg.show();
    int editorRows = -1;
    ui->answerDialog([&](QDialog* d) {
        auto* editor = qobject_cast<TfmCFseniorSet*>(d);
        editorRows = editor ? editor->MatchRowCount() : -1;
        return int(mrCancel);
    });
    dlg.btnHit->click();
    EXPECT_EQ(editorRows, 2);   // the selected positions 1 and 3
    EXPECT_TRUE(dlg.Tmschkbx_Hit->isChecked());
    EXPECT_EQ(dlg.Fcount, 0);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了0个条件！"));
    EXPECT_TRUE(dlg.btnHit->isVisible());

    ui->answerDialog(mrOk);
    dlg.btnok->click();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请设置过滤条件！")));

    // The editor's conditions count once it answers with them.
    ui->answerDialog([&](QDialog* d) {
        auto* editor = static_cast<TfmCFseniorSet*>(d);
        editor->TogglePick(0, 3);
        editor->btnAdd->click();
        return int(mrOk);
    });
    dlg.btnHit->click();
    EXPECT_EQ(dlg.Fcount, 1);
    EXPECT_EQ(dlg.Hitstr.count(QLatin1Char(';')), 1);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了1个条件！"));
    dlg.btnok->click();
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_TRUE(dlg.MainPMT.boolHit);
    EXPECT_EQ(dlg.MainPMT.CheckHit, dlg.Hitstr);
    // Hit-match conditions are not stored for the jingcai family.
    EXPECT_FALSE(UserSettings["JcfilterSet"].contains("CheckHit"));
}

TEST_F(CodeFilterDialogTest, StoredChooseNineConditionsAreShownAndAccepted)
{
    UserSettings["R9filterSet"] = {{"boolHit", true}, {"CheckHit", "3,#|1-1;1,#|0-1;0,#|0-2;"}};
    TR9Items items;
    TCodeFilterSetForm dlg(nullptr, &items);
    dlg.show();
    EXPECT_EQ(dlg.I_PlayType, 3);
    EXPECT_EQ(dlg.edt_Hit->text(), QStringLiteral("共设置了3个条件！"));
    EXPECT_EQ(dlg.Fcount, 3);
    dlg.btnok->click();
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_TRUE(ui->asked().empty());
    EXPECT_EQ(UserSettings["R9filterSet"]["CheckHit"], "3,#|1-1;1,#|0-1;0,#|0-2;");
    EXPECT_EQ(dlg.MainPMT.CheckHit, QStringLiteral("3,#|1-1;1,#|0-1;0,#|0-2;"));
}

TEST_F(CodeFilterDialogTest, StoredKeysAndMissingMembers)
{
    {
        TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
        dlg.Tmschkbx_S->click();
        dlg.cbb_maxS->setCurrentIndex(9);
        dlg.Tmschkbx_bonus->click();
        dlg.edt_minbonus->setText(QStringLiteral("2.5"));   // not a whole number: 0
        dlg.btnok->click();
        ASSERT_EQ(dlg.result(), int(mrOk));
    }
    const Json& dc = UserSettings["DcfilterSet"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : dc.items())
        keys.push_back(k);
    const std::vector<std::string> expected = {
        "boolS", "minS", "maxS", "boolP", "minP", "MaxP", "boolF", "minF", "MaxF", "boolSum", "minSum", "MaxSum",
        "boolBPnt", "minBPnt", "MaxBPnt", "boolBonus", "minBonus", "MaxBonus", "sp", "msp", "xsp", "cp", "mcp",
        "xcp", "mp", "mmp", "xmp", "sx", "msx", "xsx", "cx", "mcx", "xcx", "mx", "mmx", "xmx", "boolHit"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(dc["boolS"], true);
    EXPECT_EQ(dc["maxS"], 9);
    EXPECT_EQ(dc["MaxP"], -1);
    EXPECT_EQ(dc["minBonus"], 0);
    EXPECT_EQ(dc["MaxBonus"], 10000);
    EXPECT_TRUE(dc["boolP"].is_boolean());

    // Loaded again, and a member that is missing reads as nothing, not as the preset.
    UserSettings["DcfilterSet"] = {{"boolS", true}, {"maxS", 9}};
    TCodeFilterSetForm dlg(nullptr, nullptr, {}, 1);
    EXPECT_TRUE(dlg.Tmschkbx_S->isChecked());
    EXPECT_TRUE(dlg.cbb_minS->isEnabled());
    EXPECT_EQ(dlg.cbb_minS->currentIndex(), 0);
    EXPECT_EQ(dlg.cbb_maxS->currentIndex(), 9);
    EXPECT_EQ(dlg.cbb_msp->currentIndex(), 0);
    EXPECT_EQ(dlg.edt_maxbonus->text(), QStringLiteral("0"));
    EXPECT_FALSE(dlg.edt_maxbonus->isEnabled());
    // The jingcai family has its own object.
    TCodeFilterSetForm jc(nullptr, nullptr, {}, 2);
    EXPECT_FALSE(jc.Tmschkbx_S->isChecked());
    EXPECT_EQ(jc.cbb_minS->currentIndex(), 3);
}

// ---- against the local service ---------------------------------------------------------------------

class FilterServiceTest : public FilterServiceFixture {
protected:
    void SetUp() override
    {
        ResetAppVars();
        UserSettings = Json::object();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        SetServerTime(service->now());
        UseFilterService();
    }
    void TearDown() override { MatchGrdList.FreeAll(); }

    ScopedScriptedUi ui;
};

QVariant Js(QWebEnginePage* page, const QString& script)
{
    return PageJs(page, script);
}

TEST_F(FilterServiceTest, TheFullVersionReplacesTheCodes)
{
    TDcItems items;
    for (int k = 0; k < 3; ++k) {
        TDcItem* it = items.AddItem();
        it->Index = 2001 + k;
        it->SP = {2.0, 3.0, 0, 1.5};
    }
    TestPage page;
    page.items = &items;
    page.changefilter = false;
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("330\r\n310\r\n111\r\n003\r\n#33\r\n"), QString()));
    TWebFilterForm form;
    form.path = WebFilterDcPath;
    form.issueId = QStringLiteral("26121");
    form.time = GetServerTime();
    form.totalNum = QStringLiteral("5");
    form.singleCodes = EncodeCodeText(QStringLiteral("330,310,111,003,#33"));
    page.fullVersion = WriteWebFilterForm(form);

    QString key;
    // The dialog: "进入完整版"; the filter window: at least two wins, confirmed.
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = static_cast<TCodeFilterSetForm*>(d);
        EXPECT_EQ(dlg->clientSize(), QSize(601, 421));
        EXPECT_TRUE(dlg->btnfilter->isVisible());
        dlg->btnfilter->click();
        return dlg->result();
    });
    ui->answerDialog([&](QDialog* d) {
        auto* web = static_cast<Tfmwebfilter*>(d);
        QWebEnginePage* p = web->embdwb01->page();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Js(p, "!!document.getElementById('confirm')").toBool(); }, 30000));
        key = Js(p, "document.getElementById('glKey').value").toString();
        Js(p, "document.getElementById('onS').checked = true; document.getElementById('minS').value = '2';"
              "document.getElementById('confirm').click();");
        QSignalSpy finished(web, &QDialog::finished);
        if (!finished.wait(30000))
            return 0;
        return web->result();
    });
    RunLocalFilter(page);
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_FALSE(key.isEmpty());
    EXPECT_TRUE(page.changefilter);
    EXPECT_EQ(page.codes.Text(), QStringLiteral("330\r\n#33\r\n"));
    // Priced over the page's items, two decimals.
    TCode first;
    first.fill(CodeByteNone);
    first[0] = first[1] = 3;
    first[2] = 0;
    EXPECT_EQ(page.codes.Bonus(0), QString::number(items.DcBonus(first), 'f', 2).toDouble());
    EXPECT_GT(page.codes.Bonus(0), 0);
    EXPECT_EQ(page.beforeDel, 3);
    EXPECT_EQ(page.redraws, 1);
    QFile::remove(page.fullVersion);
}

TEST_F(FilterServiceTest, ABadFullVersionResultKeepsTheList)
{
    TestPage page;
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("330\r\n310\r\n"), QStringLiteral("1,2")));
    const QString bad[] = {QStringLiteral("not base64 at all!"), EncodeCodeText(QStringLiteral("3300,3100")),
                           EncodeCodeText(QStringLiteral("33A,310")), EncodeCodeText(QString())};
    for (const QString& result : bad) {
        ui->answerDialog(mrOk);
        EXPECT_FALSE(ReplaceCodesFromWebFilter(page, result));
        EXPECT_EQ(page.codes.Text(), QStringLiteral("330\r\n310\r\n"));
    }
    ASSERT_EQ(ui->asked().size(), 4u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("完整版过滤结果有误，号码未改变！")));
    EXPECT_TRUE(page.changefilter);
    EXPECT_EQ(page.redraws, 0);
}

TEST_F(FilterServiceTest, MissingOddsSkipTheOddsConditionsButNotThePickOrder)
{
    TDcList list;
    list.SetServerURl(MatchDataUrl + "spf");
    list.SetAllowBall(true);
    list.SetIssue(QString());
    // Four matches that can still be picked, in one panel; the service sent no odds for the second.
    TDcItems all;
    for (const TDcItemPtr& it : list.AllItems())
        if (all.Count() < 4 && !it->DisableSelection && it->KjRes().isEmpty() && it->state == 0
            && it->MatchTime > service->now().addSecs(3600))
            all.Add(it);
    ASSERT_EQ(all.Count(), 4);
    all.Items(1)->PL = TSpCode{};
    QWidget area;
    auto* panel = new TMatchStapGrd(&area);
    panel->setObjectName(QStringLiteral("grdstp1"));
    panel->Setshowsp(true);
    panel->AddGroup(QStringLiteral("第一天"));
    for (int k = 0; k < 4; ++k)
        panel->AddDetailRow(all.ItemPtr(k), k + 1);
    MatchGrdList.AddObject(panel->objectName(), panel);
    // Picks: row 0 "31", row 1 "0", row 2 nothing, row 3 "3".
    const std::pair<int, int> picks[] = {{0, 3}, {0, 1}, {1, 0}, {3, 3}};
    for (const auto& [row, digit] : picks) {
        ASSERT_TRUE(panel->lstRow[row]->BoxOf(digit)->isEnabled()) << row;
        panel->lstRow[row]->BoxOf(digit)->setCheckedByCode(true);
    }
    ASSERT_EQ(panel->lstRow[0]->sort310value(), QStringLiteral("31"));

    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    EXPECT_EQ(pickOrder, QStringList({QStringLiteral("303"), QStringLiteral("122"), QStringLiteral("222")}));
    EXPECT_TRUE(oddsOrder.isEmpty());

    // Codes over the three picked matches; first-pick hits at least 2, second-by-odds on.
    TestPage page;
    page.items = &all;
    ASSERT_TRUE(page.codes.Fill(QStringLiteral("303\r\n103\r\n113\r\n300\r\n"), QString()));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = static_cast<TCodeFilterSetForm*>(d);
        dlg->Tmschkbx_sx->click();
        dlg->cbb_msx->setCurrentIndex(2);
        dlg->cbb_xsx->setCurrentIndex(3);
        dlg->Tmschkbx_cp->click();
        dlg->cbb_mcp->setCurrentIndex(3);
        dlg->cbb_xcp->setCurrentIndex(3);
        dlg->btnok->click();
        return dlg->result();
    });
    ui->answerDialog(mrOk);   // the message about the odds
    RunLocalFilter(page);
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    EXPECT_EQ(page.codes.Text(), QStringLiteral("303\r\n103\r\n300\r\n"));
    EXPECT_EQ(page.beforeDel, 1);
    EXPECT_EQ(page.redraws, 1);
    EXPECT_FALSE(page.changefilter);

    // With every odds shown the odds orders come back, one rank per picked row, read from the boxes.
    TDetailRowGrd* second = panel->lstRow[1];
    second->rbsp3->setText(QStringLiteral("2.50"));
    second->rbsp1->setText(QStringLiteral("3.10"));
    second->rbsp0->setText(QStringLiteral("2.80"));
    BuildFilterOrders(pickOrder, oddsOrder);
    ASSERT_EQ(oddsOrder.size(), 3);
    EXPECT_EQ(oddsOrder[0].size(), 3);
    EXPECT_EQ(QString(oddsOrder[0][1]) + oddsOrder[1][1] + oddsOrder[2][1], QStringLiteral("301"));
}

} // namespace

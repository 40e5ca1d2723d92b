// The jingcai page's selection against the local service in the real main window: the 12-match
// limit and the pass choices with the counts, the count checks, picks written back and typed
// match numbers, the rate bar's clicks, the machine pick and the sale-time check.
#include "JcSpfPageFixture.h"

#include "api/Recommend.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "ui/codes/frmEntryMatch.h"
#include "jingcai/frmMachineMatchJc.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcGridRule.h"
#include "lottery/uJcSysCalc.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uCodeRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QComboBox>
#include <QTabBar>
#include <algorithm>

namespace {

class JcSelectTest : public JcSpfPageFixture {
protected:
    // The page in win/draw/lose play, where every shown row takes plain picks.
    TfaJcSpf* openSpf()
    {
        TfaJcSpf* p = open();
        if (p)
            p->pgJcRqSpf->setCurrentIndex(1);
        return p;
    }
    QString status() const { return win->pnlstatus->text(); }
    static QString saleDay(const TJcDetailRowGrd* row)
    {
        return EventSaleDay(row->FDataItm->MatchTime, QTime(12, 0)).toString("yyyy-MM-dd");
    }
    // The priority a row shows in win/draw/lose play.
    static double shownPriority(const TJcDetailRowGrd* row)
    {
        return JcRowPriority(static_cast<const TJcItem&>(*row->FDataItm), jtSpf);
    }
    // The tickable rows of the last sale day (none of its matches has kicked off).
    static QList<TJcDetailRowGrd*> lastDayRows(const TfaJcSpf* p)
    {
        const QList<TJcDetailRowGrd*> all = TickableRows(p);
        QList<TJcDetailRowGrd*> out;
        for (TJcDetailRowGrd* row : all)
            if (saleDay(row) == saleDay(all.last()))
                out << row;
        return out;
    }
    // "录入场次" with text typed and "确定", then the error box answered when one is expected and
    // the dialog cancelled when it is expected back (noting the text it offers in reopened). The
    // number of times the dialog showed.
    int enterNumbers(TfaJcSpf* p, const QString& text, bool errorBox, QString* reopened = nullptr)
    {
        ui->answerDialog([text](QDialog* d) {
            auto* dlg = qobject_cast<TfmEntryMatch*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->edmatch->setText(text);
            dlg->btnok->click();
            return dlg->result();
        });
        if (errorBox)
            ui->answerDialog(mrOk);
        if (reopened)
            ui->answerDialog([reopened](QDialog* d) {
                if (auto* dlg = qobject_cast<TfmEntryMatch*>(d))
                    *reopened = dlg->edmatch->text();
                return int(mrCancel);
            });
        const size_t asked = ui->asked().size();
        p->actEntryMatch->trigger();
        int shown = 0;
        for (size_t k = asked; k < ui->asked().size(); ++k)
            shown += ui->asked()[k].caption == QStringLiteral("录入场次");
        return shown;
    }
    // The enabled pass choices' tags and the ticked one.
    static QList<int> enabledPasses(const TfaJcSpf* p)
    {
        QList<int> out;
        for (QRadioButton* r : {p->faJcSpfFilter1->spscrb2, p->faJcSpfFilter1->spscrb3, p->faJcSpfFilter1->spscrb4})
            if (r->isEnabled())
                out << r->property("Tag").toInt();
        return out;
    }
};

TEST_F(JcSelectTest, ThirteenthMatchIsRefusedAndPassChoicesFollowTheCount)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 13);

    const struct {
        int ticked;
        QList<int> passes;
    } steps[] = {{1, {}}, {2, {2}}, {3, {2, 3}}, {4, {2, 3, 4}}, {5, {2, 3, 4}}};
    int done = 0;
    for (const auto& s : steps) {
        while (done < s.ticked)
            rows[done++]->rbsp3->click();
        EXPECT_EQ(p->Selection.Count(), s.ticked);
        EXPECT_EQ(enabledPasses(p), s.passes) << s.ticked;
        EXPECT_EQ(p->GetChipMode(), s.ticked >= 2 ? 2 : 0);
    }
    // Linked picks: three outcomes a match; 2串1 of five matches is C(5,2) x 9 bets.
    EXPECT_EQ(p->nChipCount, 90);
    EXPECT_EQ(status(), QStringLiteral("已选5场，共90注"));
    EXPECT_EQ(p->faJcSpfFilter1->edtbefore->text(), QStringLiteral("90"));
    EXPECT_EQ(p->faJcSpfFilter1->edtafter->text(), QStringLiteral("45"));
    // The code columns are headed by the hosts, the others by "主 队".
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[0]->caption(), rows[0]->FDataItm->Hosts);
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[5]->caption(), QStringLiteral("主 队"));

    // A pass choice of 4 counts 4-match tickets.
    p->faJcSpfFilter1->spscrb4->click();
    EXPECT_EQ(p->nChipCount, 5 * 81);

    while (done < 12)
        rows[done++]->rbsp3->click();
    EXPECT_EQ(p->Selection.Count(), 12);
    ui->answerDialog(mrOk);
    rows[12]->rbsp1->click();
    EXPECT_EQ(p->Selection.Count(), 12);
    EXPECT_TRUE(rows[12]->sort310value().isEmpty());
    EXPECT_FALSE(rows[12]->rball->isChecked());
    EXPECT_FALSE(rows[12]->dan());
    EXPECT_FALSE(rows[11]->sort310value().isEmpty());
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().value(0).contains(QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！")));
    EXPECT_EQ(p->Selection.Count(), 12);

    // "清空场次": no picks, no pass choice, the status of none.
    p->actclearselect->trigger();
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_TRUE(enabledPasses(p).isEmpty());
    EXPECT_EQ(status(), QStringLiteral("已选0场"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, SelectionTextAndRequestFormWithABanker)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 3);
    JcPickLinked = false;   // single outcomes
    rows[0]->rbsp3->click();
    rows[0]->rbsp1->click();
    rows[1]->rbsp0->click();
    rows[2]->rbsp3->click();
    rows[1]->Setdan(true);
    EXPECT_EQ(p->Selection.text, QStringLiteral("0=3/1/F,1=0/T,2=3/F"));
    EXPECT_EQ(p->Selection.RequestForm(), QStringLiteral("1=0$0=3/1,2=3"));
    QStringList ids;
    for (int k = 0; k < 3; ++k)
        ids << QString::number(rows[k]->FDataItm->id);
    EXPECT_EQ(p->Selection.ids, ids.join(','));
    EXPECT_EQ(p->Selection.items.Count(), 3);
    // With the banker in every ticket: 2 + 1 two-match tickets.
    EXPECT_EQ(p->nChipCount, 3);
    // The selection a request takes is built afresh from the grid and equals the one on show.
    {
        const std::optional<TJcSelection> now = p->CurrentSelection();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->text, p->Selection.text);
        EXPECT_EQ(now->ids, p->Selection.ids);
        EXPECT_EQ(now->first, rows[0]->oid - 1);
        EXPECT_EQ(now->last, rows[2]->oid - 1);
        EXPECT_EQ(now->positions, p->Selection.positions);
    }

    // Every pick taken back: no match is left for the frame or the code titles.
    for (SkinCheckBox* box : {rows[0]->rbsp3, rows[0]->rbsp1, rows[1]->rbsp0})
        box->click();
    // One match cannot be planned.
    EXPECT_EQ(p->Selection.Count(), 1);
    EXPECT_FALSE(p->CurrentSelection());
    rows[2]->rbsp3->click();
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_EQ(p->Selection.items.Count(), 0);
    EXPECT_TRUE(p->Selection.text.isEmpty());
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[0]->caption(), QStringLiteral("主 队"));
}

TEST_F(JcSelectTest, CodeCountChecks)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const struct {
        const char* before;
        const char* after;
        bool ok;
        const char16_t* message;
    } cases[] = {
        {"200000", "100000", true, u""},
        {"200000", "100001", false, u"处理后注数最多为10万注！"},
        {"4000000", "300", true, u""},
        {"4000001", "300", false, u"过滤原号码最大注数不能超过400万注，请重新选择场次！"},
        {"10", "11", false, u"请输入有效的注数！"},
        {"x", "", true, u""},
    };
    for (const auto& c : cases) {
        p->faJcSpfFilter1->edtbefore->setText(QString::fromLatin1(c.before));
        {
            const QSignalBlocker block(p->faJcSpfFilter1->edtafter);
            p->faJcSpfFilter1->edtafter->setText(QString::fromLatin1(c.after));
        }
        const int boxes = boxTexts().size();
        if (!c.ok)
            ui->answerDialog(mrOk);
        EXPECT_EQ(p->CheckCodeCounts(), c.ok) << c.before << " " << c.after;
        if (c.ok)
            EXPECT_EQ(boxTexts().size(), boxes);
        else
            EXPECT_TRUE(boxTexts().value(boxes).contains(QString::fromUtf16(c.message))) << c.before;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, PicksWrittenBackTypedMatchNumbersAndRefusedPastes)
{
    TfaJcSpf* p = open();   // mixed play: picks of both lines
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 4);
    rows[0]->rball->click();
    rows[2]->rbsp3->click();
    const QString copy = p->GetHaveIDCode();
    ASSERT_FALSE(copy.isEmpty());
    const QString first = rows[0]->sort310value();
    p->ClearCheck();
    EXPECT_TRUE(p->GetHaveIDCode().isEmpty());
    p->SetHaveIDCode(copy);
    EXPECT_EQ(p->GetHaveIDCode(), copy);
    EXPECT_EQ(rows[0]->sort310value(), first);
    EXPECT_EQ(p->Selection.Count(), 2);

    // A paste with anything but numbers and outcome codes changes nothing.
    for (const QString& bad : {QStringLiteral("%1=3,x1=1").arg(rows[1]->FDataItm->Index),
                               QStringLiteral("%1=39").arg(rows[1]->FDataItm->Index), QStringLiteral("1001")}) {
        const int boxes = boxTexts().size();
        ui->answerDialog(mrOk);
        p->SetHaveIDCode(bad);
        EXPECT_EQ(p->GetHaveIDCode(), copy) << bad.toStdString();
        EXPECT_TRUE(boxTexts().value(boxes).contains(QStringLiteral("请复制正确的号码格式！")));
    }

    // "录入场次": opens with the selected numbers; three numbers separated by blanks get "310".
    p->pgJcRqSpf->setCurrentIndex(1);
    const QList<TJcDetailRowGrd*> spf = TickableRows(p);
    ASSERT_GE(spf.size(), 5);
    spf[4]->rbsp3->click();
    const QString typed = QStringLiteral("%1 %2  %3").arg(spf[0]->FDataItm->Index).arg(spf[1]->FDataItm->Index).arg(
        spf[3]->FDataItm->Index);
    QString shown;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmEntryMatch*>(d);
        if (!dlg)
            return int(mrCancel);
        shown = dlg->edmatch->text();
        dlg->edmatch->setText(typed);
        dlg->btnok->click();
        return dlg->result();
    });
    p->actEntryMatch->trigger();
    EXPECT_EQ(shown, QString::number(spf[4]->FDataItm->Index));
    EXPECT_EQ(p->Selection.Count(), 3);
    for (int k : {0, 1, 3})
        EXPECT_EQ(spf[k]->sort310value(), QStringLiteral("310"));
    EXPECT_TRUE(spf[4]->sort310value().isEmpty());

    // Numbers some of which no row has: the matches found take the place of the old picks, the
    // others are named, and that is all.
    const QString mixed = QStringLiteral("%1,8001 %2 9999").arg(spf[2]->FDataItm->Index).arg(spf[4]->FDataItm->Index);
    EXPECT_EQ(enterNumbers(p, mixed, true), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("场次信息有误！以下场次不在列表中：8001,9999"));
    EXPECT_EQ(p->Selection.Count(), 2);
    for (int k : {2, 4})
        EXPECT_EQ(spf[k]->sort310value(), QStringLiteral("310")) << k;
    for (int k : {0, 1, 3})
        EXPECT_TRUE(spf[k]->sort310value().isEmpty()) << k;
    // Only numbers no row has: named, the picks stay, and the dialog comes back with the text as
    // typed.
    const QString before = p->GetHaveIDCode();
    QString offered;
    EXPECT_EQ(enterNumbers(p, QStringLiteral("8001"), true, &offered), 2);
    EXPECT_EQ(offered, QStringLiteral("8001"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("场次信息有误！以下场次不在列表中：8001"));
    EXPECT_EQ(p->GetHaveIDCode(), before);
    // No number at all: the picks are emptied.
    EXPECT_EQ(enterNumbers(p, QStringLiteral(" ,; "), false), 1);
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_TRUE(p->GetHaveIDCode().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// Mixed play: a match of a one-goal handicap offers one plain pick and one handicap pick (the
// plain "3" hidden for +1, the plain "0" for -1); a typed number finds it all the same and it
// gets what its row's all box gives, never a hidden pick.
TEST_F(JcSelectTest, TypedNumbersInMixedPlayGiveEachMatchThePicksItsRowOffers)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(JcFiltType, jtHH);
    TJcDetailRowGrd* plus = nullptr;
    TJcDetailRowGrd* minus = nullptr;
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        if (!row->rball->isEnabled())
            continue;
        if (!plus && row->rbsp3->isHidden())
            plus = row;
        else if (!minus && row->rbsp0->isHidden())
            minus = row;
    }
    ASSERT_TRUE(plus && minus);
    EXPECT_EQ(plus->FDataItm->lotlose, 1);
    EXPECT_EQ(minus->FDataItm->lotlose, -1);
    // What a click on each all box gives.
    QStringList offered;
    for (TJcDetailRowGrd* row : {plus, minus}) {
        row->rball->click();
        offered << row->sort310value();
        for (QChar c : offered.last())
            EXPECT_TRUE(row->Usable(row->BoxOfCode(c.digitValue()))) << offered.last().toStdString();
    }
    p->ClearCheck();

    EXPECT_EQ(enterNumbers(p, QStringLiteral("%1 %2").arg(plus->FDataItm->Index).arg(minus->FDataItm->Index), false), 1);
    EXPECT_EQ(p->Selection.Count(), 2);
    EXPECT_EQ(plus->sort310value(), offered[0]);
    EXPECT_EQ(minus->sort310value(), offered[1]);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, RateBarClicksAndTypedCount)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 2);
    rows[0]->rbsp3->click();
    rows[1]->rbsp3->click();
    ASSERT_EQ(p->nChipCount, 9);
    TfaJcSpfFilter* f = p->faJcSpfFilter1;

    // Each click from the rate before it: the rate after (or unchanged), the wanted count.
    const struct {
        int x, y;
        int rate;   // rate after the click
    } clicks[] = {
        {10, 12, 0},    {36, 7, 10},   {60, 18, 20},   {90, 12, 30},  {110, 12, 40},  {140, 12, 50},
        {160, 12, 60},  {190, 12, 70}, {210, 12, 80},  {240, 12, 90}, {270, 12, 100}, {100, 12, 100},  // between zones
        {100, 19, 100},                                   // between the rows
        {100, 30, 35},                                    // the scale: (100 x 100 - 1200) / 250
        {90, 30, 35},                                     // on the thumb of 35 (x 90): no change
        {91, 42, 31},  {12, 21, 0},  {300, 30, 100},
    };
    for (const auto& c : clicks) {
        p->FilterRateClick(QPoint(c.x, c.y));
        EXPECT_EQ(f->trbfilterrate->value(), c.rate) << c.x << "," << c.y;
        EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("%1％").arg(c.rate));
        EXPECT_EQ(f->edtafter->text().toLongLong(), (9 * c.rate + 99) / 100) << c.x << "," << c.y;
        EXPECT_EQ(UserSettings["pr"], c.rate);
    }

    // A typed count moves the rate: 4 of 9 is 44.4 %, rounded up.
    f->edtafter->setText(QStringLiteral("4"));
    EXPECT_EQ(f->trbfilterrate->value(), 45);
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("4"));
    EXPECT_EQ(UserSettings["pr"], 45);
}

TEST_F(JcSelectTest, MachinePickOfMoreThanTheDayHoldsAsksAgainWithThePreviousAnswer)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> all = TickableRows(p);
    const QList<TJcDetailRowGrd*> dayRows = lastDayRows(p);
    ASSERT_FALSE(dayRows.isEmpty());
    const QString day = saleDay(dayRows.first());
    QList<double> priorities;
    for (TJcDetailRowGrd* row : dayRows)
        priorities << shownPriority(row);
    std::sort(priorities.begin(), priorities.end());
    ASSERT_GE(priorities.size(), 4);
    ASSERT_GT(priorities[3], priorities[2] + 0.02);   // a range holding exactly three
    const QString from = QString::number(priorities[0], 'f', 2), to = QString::number(priorities[2], 'f', 2);

    int dayIndex = -1;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmMachineMatchJc*>(d);
        if (!dlg)
            return int(mrCancel);
        dayIndex = dlg->cbbtiempo->findText(day);
        dlg->SelectDayIndex(dayIndex);
        dlg->setvalue(5);
        dlg->edtbegin->setText(from);
        dlg->edtend->setText(to);
        dlg->btnok->click();
        return dlg->result();
    });
    ui->answerDialog(mrNo);   // "返回重选"
    struct {
        int day = -1, count = 0;
        QString from, to;
    } reopened;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmMachineMatchJc*>(d);
        if (!dlg)
            return int(mrCancel);
        reopened = {dlg->DayIndex(), dlg->value(), dlg->edtbegin->text(), dlg->edtend->text()};
        return int(mrCancel);
    });
    p->actMachineSel->trigger();
    ASSERT_GE(dayIndex, 0);
    EXPECT_TRUE(boxTexts().value(0).contains(QStringLiteral("符合您选择条件的比赛只有3场!")));
    EXPECT_EQ(reopened.day, dayIndex);
    EXPECT_EQ(reopened.count, 5);
    EXPECT_EQ(reopened.from, from);
    EXPECT_EQ(reopened.to, to);
    // The first attempt's picks: three matches of that day, all outcomes.
    EXPECT_EQ(p->Selection.Count(), 3);
    for (TJcDetailRowGrd* row : all)
        if (!row->sort310value().isEmpty()) {
            EXPECT_EQ(saleDay(row), day);
            EXPECT_EQ(row->sort310value().size(), 3);
        }
    EXPECT_TRUE(p->Fstr.isEmpty());

    // Two of the day's seven, drawn without repetition: no box.
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmMachineMatchJc*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->SelectDayIndex(dayIndex);
        dlg->setvalue(2);
        dlg->edtbegin->clear();
        dlg->edtend->clear();
        dlg->btnok->click();
        return dlg->result();
    });
    p->actMachineSel->trigger();
    EXPECT_EQ(p->Selection.Count(), 2);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The machine pick keeps to the priority each row shows: a match without a level shows 0.00 and
// stays out of a range its own value lies in.
TEST_F(JcSelectTest, MachinePickKeepsToThePriorityTheRowsShow)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> dayRows = lastDayRows(p);
    ASSERT_FALSE(dayRows.isEmpty());
    const QString day = saleDay(dayRows.first());
    const auto shown = &JcSelectTest::shownPriority;
    double highest = 0;
    for (TJcDetailRowGrd* row : dayRows)
        highest = std::max(highest, shown(row));
    // From 1.30 to just below the day's highest: the rows outside are the highest one and the
    // one without a level, whose match carries a value inside.
    const double lo = 1.30, hi = highest - 0.05;
    QList<TJcDetailRowGrd*> inside;
    bool levelless = false;
    for (TJcDetailRowGrd* row : dayRows) {
        const auto& item = static_cast<const TJcItem&>(*row->FDataItm);
        if (shown(row) >= lo - 0.01 && shown(row) <= hi + 0.01)
            inside << row;
        else if (item.Priority == 0) {
            const std::optional<double> value = JcGridPriority(item, jtSpf);
            levelless = value && *value >= lo && *value <= hi;
            EXPECT_EQ(row->lblrqlevel->text(), QStringLiteral("0.00"));
        }
    }
    ASSERT_TRUE(levelless);
    ASSERT_GE(inside.size(), 3);
    ASSERT_LE(inside.size(), dayRows.size() - 2);

    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        const QList<TJcDetailRowGrd*> picked = p->MachinePickRows(day, int(inside.size()) - 1, lo, hi, random);
        EXPECT_EQ(picked.size(), inside.size() - 1) << seed;
        for (TJcDetailRowGrd* row : picked)
            EXPECT_TRUE(inside.contains(row)) << seed << " took " << row->FDataItm->Index << " showing " << shown(row);
    }
    // Asking for more than the range holds takes exactly the rows inside it; rows with picks stay
    // out.
    QRandomGenerator random(7);
    EXPECT_EQ(p->MachinePickRows(day, 12, lo, hi, random), inside);
    inside.first()->rbsp3->click();
    EXPECT_EQ(p->MachinePickRows(day, 12, lo, hi, random), inside.mid(1));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The range holds a row by the priority it shows, bounds included, with no slack either way: a
// bound one hundredth past the shown value leaves the row out, the shown value itself takes it.
TEST_F(JcSelectTest, MachinePickRangeTakesTheShownPriorityWithBothEndsIncluded)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> dayRows = lastDayRows(p);
    ASSERT_GE(dayRows.size(), 3);
    const QString day = saleDay(dayRows.first());
    // The bounds as hundredths from the value a row shows (kFar: far off), typed into the dialog
    // with two decimals.
    constexpr int kFar = 5000;
    const struct {
        int lo, hi;
        bool taken;
    } cases[] = {
        {0, 0, true},   {-1, 1, true},     {0, kFar, true},  {-kFar, 0, true},
        {1, kFar, false}, {-kFar, -1, false}, {1, 1, false},  {-1, -1, false},
    };
    const auto typed = [](qint64 hundredths) {
        return QString::number(double(std::max<qint64>(0, hundredths)) / 100, 'f', 2).toDouble();
    };
    QRandomGenerator random(3);
    int rowsTried = 0;
    for (TJcDetailRowGrd* row : dayRows) {
        const qint64 shown = std::llround(row->lblrqlevel->text().toDouble() * 100);
        if (shown < 1)
            continue;   // a bound below 0.00 would be none
        ++rowsTried;
        for (const auto& c : cases) {
            const double lo = typed(shown + c.lo), hi = typed(shown + c.hi);
            EXPECT_EQ(p->MachinePickRows(day, 1000, lo, hi, random).contains(row), c.taken)
                << row->lblrqlevel->text().toStdString() << " in " << lo << " - " << hi;
        }
        // Without bounds every row is taken.
        EXPECT_TRUE(p->MachinePickRows(day, 1000, -1, -1, random).contains(row));
    }
    EXPECT_GE(rowsTried, 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, SaleTimeCheckShowsTheScheduleOutsideTheWindow)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const auto savedStart = JcSaleStart;
    const auto savedEnd = JcSaleEnd;
    const TDateTime savedNow = ServerTime;
    // 2026-12-14 is a Monday.
    const struct {
        QTime weekdayStart, weekdayEnd, weekendStart, weekendEnd;
        QDateTime now;
        const char16_t* refusal;   // null: open
    } cases[] = {
        {QTime(9, 0), QTime(0, 0), QTime(9, 0), QTime(0, 15), QDateTime(QDate(2026, 12, 14), QTime(8, 0)),
         u"已过销售时间,"},
        {QTime(9, 0), QTime(0, 0), QTime(9, 0), QTime(0, 15), QDateTime(QDate(2026, 12, 14), QTime(0, 10)), nullptr},
        {QTime(9, 0), QTime(0, 0), QTime(11, 0), QTime(1, 0), QDateTime(QDate(2026, 12, 14), QTime(10, 0)), nullptr},
    };
    for (const auto& c : cases) {
        JcSaleStart = {c.weekdayStart, c.weekendStart};
        JcSaleEnd = {c.weekdayEnd, c.weekendEnd};
        ServerTime = c.now;
        const int boxes = boxTexts().size();
        if (c.refusal)
            ui->answerDialog(mrOk);
        EXPECT_EQ(p->CheckSaleTime(), c.refusal == nullptr) << c.now.toString().toStdString();
        if (c.refusal) {
            const QString text = boxTexts().value(boxes);
            EXPECT_TRUE(text.startsWith(QString::fromUtf16(c.refusal))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("我们销售时间："))) << text.toStdString();
        }
    }
    JcSaleStart = savedStart;
    JcSaleEnd = savedEnd;
    ServerTime = savedNow;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, ExpertPicksTickThePlainOutcomesOfTheirMatches)
{
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    JcPickLinked = false;
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 2);
    // An id no row has is passed over.
    p->SetSelectCode(QStringLiteral("%1,999,%2|31,3,0").arg(rows[0]->FDataItm->id).arg(rows[1]->FDataItm->id));
    EXPECT_EQ(rows[0]->sort310value(), QStringLiteral("31"));
    EXPECT_EQ(rows[1]->sort310value(), QStringLiteral("0"));
    EXPECT_EQ(p->Selection.Count(), 2);
    EXPECT_EQ(p->nChipCount, 2);
}

TEST_F(JcSelectTest, OnePlayPerMatchAndTheProxyBuyDeadline)
{
    TfaJcSpf* p = open();   // mixed play: both lines of a row
    ASSERT_NE(p, nullptr);
    TJcDetailRowGrd* row = TickableRows(p).value(0);
    ASSERT_NE(row, nullptr);
    row->Setsort310value(QStringLiteral("3"));
    EXPECT_TRUE(p->CheckOnePlayPerMatch());
    row->Setsort310value(QStringLiteral("37"));
    ui->answerDialog(mrOk);
    EXPECT_FALSE(p->CheckOnePlayPerMatch());
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("过滤助手，不支持同一场比赛选择两种玩法")));

    // The match at a position of the list against the service clock.
    const int at = row->oid - 1;
    const TDcItem& item = *p->curitms->Items(at);
    const TDateTime kickoff = item.MatchTime;
    const TDateTime dg = ParseDateTime(JsonRead::Text(item.Js(), "dt_dg"), TDateTime());
    ASSERT_TRUE(dg.isValid() && dg < kickoff);
    const TDateTime savedNow = ServerTime;
    const struct {
        TDateTime now;
        bool replay;
        const char16_t* refusal;   // null: passes
    } cases[] = {
        {dg.addSecs(-60), false, nullptr},
        {dg.addSecs(60), false, u"您选择的比赛已过代购截止时间！"},
        {kickoff.addSecs(60), false, u"您选择的比赛已经开赛，不能测试或者代购！"},
        {kickoff.addSecs(60), true, u"您选择的比赛已经结束，不能测试或者代购!"},
    };
    for (const auto& c : cases) {
        ServerTime = c.now;
        win->allowregain = c.replay;
        const int boxes = boxTexts().size();
        if (c.refusal)
            ui->answerDialog(mrOk);
        EXPECT_EQ(p->CheckDgDeadline(at), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_TRUE(boxTexts().value(boxes).contains(QString::fromUtf16(c.refusal)));
        }
    }
    ServerTime = savedNow;
    win->allowregain = false;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcSelectTest, RecommendationCountOfTheSelectionOnShow)
{
    JcCalcParams = {0.94, 0.87, 0.87, 0.88, 0.89, 1.1, 0.93, 0.87};   // the service's configuration
    TfaJcSpf* p = openSpf();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 3);
    QStringList all;
    for (TJcDetailRowGrd* row : rows)
        all << QString::number(row->FDataItm->id);
    TJcMatchDataResult data;
    ASSERT_TRUE(RunRequestAndWait(Recommend::MatchData(nullptr, all.join(','), 10000,
                                                       [&data](const TJcMatchDataResult& r) { data = r; })));
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    const TJcSysCalcParams params = TJcSysCalcParams::FromConfig(JcCalcParams);
    // Two matches whose recommendation holds tickets.
    int a = -1, b = -1, expected = 0;
    for (int i = 0; i < rows.size() && a < 0; ++i)
        for (int j = i + 1; j < rows.size() && a < 0; ++j) {
            const int n = TJcSysCalcCount::CalcSysCountSPF(all[i] + ',' + all[j], data.matches, 10000, params);
            if (n > 0) {
                a = i;
                b = j;
                expected = n;
            }
        }
    ASSERT_GE(a, 0);
    int c = 0;
    while (c == a || c == b)
        ++c;
    const QString shown = QStringLiteral(">%1</FONT><FONT color=\"#666666\">注(系统推荐)").arg(expected);

    rows[a]->rbsp3->click();
    rows[b]->rbsp3->click();
    ASSERT_EVENTUALLY(p->faJcSpfFilter1->lblreccount->text().contains(shown), 10000);
    // A third match at once: the count of the two is no longer shown, whatever answers first.
    rows[c]->rbsp3->click();
    rows[c]->rbsp3->click();
    EXPECT_FALSE(p->faJcSpfFilter1->lblreccount->text().contains(shown));
    ASSERT_EVENTUALLY(p->faJcSpfFilter1->lblreccount->text().contains(shown), 10000);
    rows[b]->rbsp3->click();
    EXPECT_TRUE(p->faJcSpfFilter1->lblreccount->text().contains(QStringLiteral(">0</FONT>")));
}

} // namespace

// The choose-9 page against the local service: the first load (issue boxes, rows, odds box,
// labels), the deadline label's states, the odds company's captions, the pre-sale and past
// issues with replay, void results, and which rows may be picked.
#include "R9PageFixture.h"

#include "base/state/uAppVar.h"
#include "single/fraDcSpf.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uCodeRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTest>

namespace {

class R9Page : public R9PageFixture {
protected:
    static QString TimeText(const QDateTime& t) { return QLocale::c().toString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    // The page on the latest past issue, replay on; null when it is not.
    TfaR9* openInReplay()
    {
        TfaR9* p = open();
        if (!p)
            return nullptr;
        ui->answerDialog(mrOk);
        p->cbbissue->setCurrentIndex(1);
        waitLoad(p);
        EXPECT_TRUE(p->GetAllowregain());
        return p->GetAllowregain() ? p : nullptr;
    }
    static bool AllPickable(const TfaR9* p)
    {
        for (const TR9DetailRowGrd* row : p->MatchRows())
            if (!row->rbsp3->isEnabled() || !row->rball->isEnabled() || !row->rbdan->isEnabled())
                return false;
        return true;
    }
};

TEST_F(R9Page, FirstLoadShowsTheCurrentIssue)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QString current = currentIssue();
    EXPECT_FALSE(p->spscrb1->isHidden());
    EXPECT_TRUE(p->spscrb1->isChecked());
    EXPECT_EQ(p->spscrb1->text(), current);
    EXPECT_EQ(p->FCurIssue, current);
    const QStringList presale = p->FList.PreSaleIssues();
    ASSERT_EQ(presale.size(), 2);
    EXPECT_FALSE(p->spscrb2->isHidden());
    EXPECT_FALSE(p->spscrb3->isHidden());
    EXPECT_EQ(p->spscrb2->text(), presale[0]);
    EXPECT_EQ(p->spscrb3->text(), presale[1]);
    EXPECT_FALSE(p->spscrb2->isChecked());
    EXPECT_FALSE(p->spscrb3->isChecked());
    EXPECT_TRUE(p->spSkinPanel2->isEnabled());

    // The issue box: "历史期" for the current issue, then the past ones.
    ASSERT_EQ(p->cbbissue->count(), 5);
    EXPECT_EQ(p->cbbissue->itemText(0), QStringLiteral("历史期"));
    EXPECT_EQ(p->cbbissue->itemText(1), p->FList.Issues().at(1));
    EXPECT_EQ(p->cbbissue->currentIndex(), 0);
    EXPECT_EQ(p->cbbodds->currentText(), QStringLiteral("平均赔率"));
    EXPECT_EQ(p->cbbodds->count(), MatchDocs::ZcBookmakers().size());

    // 14 rows, numbered, alternating skins, every one pickable before the official end.
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(p->Currowcount, 14);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rows[i]->objectName().startsWith(QStringLiteral("grdstp")));
        EXPECT_EQ(rows[i]->oid, i + 1);
        EXPECT_EQ(rows[i]->property("skin").toString(), i % 2 == 0 ? QStringLiteral("matchpanel2") : QStringLiteral("matchpanel1"));
        EXPECT_EQ(captionsOn(rows[i]), captionsOf(current, QStringLiteral("平均赔率"), i + 1));
        EXPECT_TRUE(rows[i]->lblres->text().isEmpty());
    }
    EXPECT_TRUE(AllPickable(p));
    EXPECT_FALSE(p->GetAllowregain());
    // Short names shown, ranks in brackets.
    const Json first = issueDoc(current)["list"][0];
    EXPECT_EQ(rows[0]->lblhost->text(), QString::fromStdString(first["hm3"].get<std::string>()));
    EXPECT_EQ(rows[0]->lblhrank->text(), "[" + QString::fromStdString(first["hm"].get<std::string>()) + "]");
    // The title row names the home teams.
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[0]->caption(), p->FList.AllItems.Items(0)->Hosts);
    EXPECT_TRUE(p->lblupdatetime->text().startsWith(QStringLiteral("数据最新更新时间：")));
    EXPECT_EQ(p->lblupdatetime->text().mid(9), TimeText(p->FList.Update()));
    // No codes yet: page "1", 0 codes and 0 pages.
    EXPECT_EQ(p->fr9fltr1->spcmbpage->count(), 1);
    EXPECT_EQ(p->fr9fltr1->edtafter->text(), QStringLiteral("0"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Page, DeadlineLabelCycles)
{
    R9DgDeadline = 40;
    R9MkDeadline = 15;
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QDateTime end = p->FList.Edate();
    ASSERT_TRUE(end > Clock());
    struct State {
        const char* caption;
        int minutesBefore;
    };
    const State states[] = {{"代购截止", 40}, {"官方截止", 0}, {"做单截止", 15}, {"代购截止", 40}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p->lbldeadline->text(), QString::fromUtf8(states[k].caption));
        EXPECT_EQ(p->lbltime->text(), TimeText(end.addSecs(-60 * states[k].minutesBefore)));
        // The caption, the arrow and the time share the click.
        QWidget* target = k == 1 ? static_cast<QWidget*>(p->lbldown) : k == 2 ? p->lbltime : p->lbldeadline;
        QTest::mouseClick(target, Qt::LeftButton);
    }
}

TEST_F(R9Page, OddsCompanyRewritesTheCaptions)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QString current = currentIssue();
    const QStringList books = MatchDocs::ZcBookmakers();
    // The last company has not priced the last four matches.
    for (const QString& book : {books[1], books[3], books[0]}) {
        SCOPED_TRACE(book.toStdString());
        p->cbbodds->setCurrentIndex(p->cbbodds->findText(book));
        const QList<TR9DetailRowGrd*> rows = p->MatchRows();
        ASSERT_EQ(rows.size(), 14);
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(captionsOn(rows[i]), captionsOf(current, book, i + 1)) << i;
    }
}

TEST_F(R9Page, PreSaleAndCurrentIssueBoxes)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QString presale = p->spscrb2->text();
    p->spscrb2->click();
    waitLoad(p);
    EXPECT_EQ(p->FList.Issue(), presale);
    EXPECT_TRUE(p->spscrb2->isChecked());
    EXPECT_FALSE(p->spscrb1->isChecked());
    EXPECT_FALSE(p->FBIssueVer);
    EXPECT_EQ(p->MatchRows().size(), 14);
    EXPECT_EQ(p->cbbissue->currentIndex(), 0);
    EXPECT_FALSE(p->GetAllowregain());
    // No reminder when leaving the current issue for a pre-sale one.
    EXPECT_TRUE(ui->asked().empty());

    // Back on the current issue: no reminder either, since the pre-sale box was the last one.
    p->spscrb1->click();
    waitLoad(p);
    EXPECT_EQ(p->FList.Issue(), currentIssue());
    EXPECT_TRUE(p->spscrb1->isChecked());
    EXPECT_FALSE(p->spscrb2->isChecked());
    EXPECT_TRUE(p->FBIssueVer);
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_TRUE(ui->asked().empty());
}

TEST_F(R9Page, PastIssueTurnsReplayOn)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    // The oldest past issue: a void match "*" and ranks given as league texts.
    const int index = p->cbbissue->count() - 1;
    const QString past = p->cbbissue->itemText(index);
    ui->answerDialog(mrOk);
    p->cbbissue->setCurrentIndex(index);
    waitLoad(p);
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("您选择了历史期号，系统自动进入复盘功能")));
    EXPECT_TRUE(p->GetAllowregain());
    EXPECT_EQ(p->FList.Issue(), past);
    EXPECT_EQ(p->cbbissue->currentIndex(), index);
    EXPECT_FALSE(p->spscrb1->isChecked() || p->spscrb2->isChecked() || p->spscrb3->isChecked());
    EXPECT_TRUE(p->FBIssueVer);

    const Json doc = issueDoc(past);
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    ASSERT_EQ(rows.size(), 14);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Json& e = doc["list"][size_t(i)];
        const QString rs = QString::fromStdString(e["rs"].get<std::string>());
        if (rs == QLatin1String("*")) {
            // Void: no result text, the void mark.
            EXPECT_TRUE(rows[i]->lblres->text().isEmpty());
            EXPECT_EQ(rows[i]->imlres->imageIndex(), 4);
        } else {
            EXPECT_EQ(rows[i]->lblres->text(), rs);
            EXPECT_EQ(rows[i]->lblscore->text(), QString::fromStdString(e["score"].get<std::string>()));
        }
        // A rank that is no ASCII text is not shown.
        const QString hm = QString::fromStdString(e["hm"].get<std::string>());
        EXPECT_EQ(rows[i]->lblhrank->text().isEmpty(), AsciiOnlyText(hm).isEmpty());
    }
    EXPECT_EQ(doc["list"][2]["rs"], "*");
    // In replay every match with a result may be picked (all have one here); the three captions
    // stay.
    EXPECT_TRUE(AllPickable(p));
    EXPECT_FALSE(rows[0]->rbsp1->text().isEmpty());

    // Back to the first entry: replay off, its reminder, the current issue.
    ui->answerDialog(mrOk);
    p->cbbissue->setCurrentIndex(0);
    waitLoad(p);
    EXPECT_FALSE(p->GetAllowregain());
    EXPECT_EQ(p->FList.Issue(), currentIssue());
    EXPECT_TRUE(p->spscrb1->isChecked());
    EXPECT_EQ(ui->asked().size(), 2u);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Replay belongs to the page that entered it: the next kind's page loads its current issue
// without the replay commands.
TEST_F(R9Page, ReplayEndsWithThePage)
{
    TfaR9* p = openInReplay();
    ASSERT_NE(p, nullptr);
    win->RequestKind(LotKind::DcSpf, dtNone, false);
    ASSERT_EVENTUALLY(dynamic_cast<TfaDcSpf*>(CurLottery) != nullptr, 5000);
    auto* spf = dynamic_cast<TfaDcSpf*>(CurLottery);
    ASSERT_EVENTUALLY(TIssueRefresh::Pending(spf) == 0 && spf->pgDcSpfScore->isEnabled(), 15000);
    EXPECT_FALSE(spf->GetAllowregain());
    EXPECT_FALSE(spf->actDuiJiang->isVisible());
}

TEST_F(R9Page, ResultsOutsideReplayLeaveOnlyTheDrawnCaption)
{
    TfaR9* p = openInReplay();
    ASSERT_NE(p, nullptr);
    // The same list shown outside replay: the odds company switched, the other captions cleared.
    p->SetAllowregain(false);
    p->cbbodds->setCurrentIndex(p->cbbodds->findText(QStringLiteral("北辰")));
    for (TR9DetailRowGrd* row : p->MatchRows()) {
        const QString rs = row->FDataItm->KjRes();
        if (rs.isEmpty() || rs == QLatin1String("*"))
            continue;
        const int drawn = rs.toInt();
        for (int d : {3, 1, 0})
            EXPECT_EQ(row->BoxOf(d)->text().isEmpty(), d != drawn) << rs.toStdString();
    }
}

TEST_F(R9Page, WhichMatchesMayBePicked)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QDateTime end = p->FList.Edate();
    struct Case {
        const char* name;
        bool replay;
        QString result;
        bool disabled;
        QDateTime now;
        bool selectable;
    };
    const Case cases[] = {
        {"before the end", false, "", false, end.addSecs(-60), true},
        {"at the end", false, "", false, end, false},
        {"disabled", false, "", true, end.addSecs(-60), false},
        {"replay with a result", true, "3", false, end.addDays(3), true},
        {"replay without a result", true, "", false, end.addDays(3), false},
        {"replay, disabled", true, "1", true, end.addDays(3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TR9Item item;
        item.SetKjRes(c.result);
        item.DisableSelection = c.disabled;
        p->SetAllowregain(c.replay);
        SetServerTime(c.now);
        EXPECT_EQ(p->Selectable(item), c.selectable);
    }
    p->SetAllowregain(false);

    // After the official end a reload leaves no row to pick.
    SetServerTime(end.addSecs(60));
    p->actrefresh->trigger();
    waitLoad(p);
    ASSERT_EQ(p->MatchRows().size(), 14);
    for (const TR9DetailRowGrd* row : p->MatchRows())
        EXPECT_FALSE(row->rbsp3->isEnabled() || row->rball->isEnabled() || row->rbdan->isEnabled());
}

} // namespace

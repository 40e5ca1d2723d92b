// The single-match win/draw/lose page's selection on the real page against the local service:
// the pass choices from four matches, the 13th pick undone, bankers and the pass choices, the
// filter rate and the wanted count, picks pasted and entered, the kick-off interval reminder.
#include "DcPageFixture.h"

#include "shell/frmMain.h"
#include "ui/codes/frmEntryMatch.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/uFilterRate.h"
#include "ui/rows/uCodeRows.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DcSpfSelectTest : public DcPageFixture {
protected:
    // The page with its pickable rows; the interval reminder silenced unless remind.
    TfaDcSpf* openPickable(int atLeast, bool remind = false)
    {
        TfaDcSpf* p = open();
        if (!p)
            return nullptr;
        p->SetBanIntervalRemind(!remind);
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled())
                rows << row;
        EXPECT_GE(rows.size(), atLeast);
        return rows.size() >= atLeast ? p : nullptr;
    }
    QString status() const { return win->pnlstatus->text(); }
    static QList<int> enabledPasses(const TfaDcSpf* p)
    {
        QList<int> out;
        for (QRadioButton* r : p->fdcspfltr1->PassBoxes)
            if (r->isEnabled())
                out << r->property("Tag").toInt();
        return out;
    }
    QList<TDcDetailRowGrd*> rows;
};

TEST_F(DcSpfSelectTest, PassChoicesFromTheFourthMatch)
{
    TfaDcSpf* p = openPickable(4);
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    for (int k = 0; k < 3; ++k)
        rows[k]->rbsp3->click();
    EXPECT_EQ(p->CurrentSel, 3);
    EXPECT_EQ(status(), QStringLiteral("已选3场"));
    EXPECT_TRUE(enabledPasses(p).isEmpty());
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->edtafter->text().isEmpty());

    rows[3]->rbsp1->click();
    rows[3]->rbsp0->click();
    EXPECT_EQ(enabledPasses(p), QList<int>{4});
    EXPECT_TRUE(f->PassBox(4)->isChecked());
    EXPECT_EQ(p->GetChipMode(), 4);
    EXPECT_EQ(status(), QStringLiteral("已选4场，共2注"));
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("1"));   // 50 % of 2
    EXPECT_EQ(p->SelMatchID.size(), 4);
    EXPECT_EQ(p->SelMatchOId.first(), QString::number(rows[0]->oid));
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[3]->caption(), rows[3]->FDataItm->Hosts);
    EXPECT_EQ(p->GrdCodeTitle->lstcodelabel[4]->caption(), QStringLiteral("主 队"));
}

// The nine pass boxes and the two prize boxes share the upper panel without covering each other.
TEST_F(DcSpfSelectTest, PassAndPrizeBoxesDoNotOverlap)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    ASSERT_EQ(f->PassBoxes.size(), 9);
    const QRect panel = f->sknpnlup->rect();
    for (QRadioButton* r : f->PassBoxes) {
        EXPECT_TRUE(panel.contains(r->geometry())) << r->text().toStdString();
        for (QRadioButton* prize : {f->rbwin, f->rbbonus})
            EXPECT_FALSE(r->geometry().intersects(prize->geometry()))
                << r->text().toStdString() << " / " << prize->text().toStdString();
    }
}

TEST_F(DcSpfSelectTest, ThirteenthPickIsUndone)
{
    TfaDcSpf* p = openPickable(13);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 12; ++k)
        rows[k]->rbsp3->click();
    ASSERT_EQ(p->CurrentSel, 12);
    // The 13th on the last row, then on a row in the middle of the twelve.
    struct Case {
        int untick, clicked;
    };
    for (const Case c : {Case{-1, 12}, Case{6, 6}}) {
        SCOPED_TRACE(c.clicked);
        if (c.untick >= 0) {
            rows[c.untick]->rbsp3->click();   // off: eleven
            rows[12]->rbsp3->click();         // twelve again, the last one among them
        }
        const int shown = boxTexts().size();
        rows[c.clicked]->rbsp0->click();
        EXPECT_EQ(boxTexts().value(shown), QStringLiteral("您选择的赛事必须在4场~12场之间，请重新选择！"));
        EXPECT_TRUE(rows[c.clicked]->sort310value().isEmpty());
        EXPECT_EQ(p->CurrentSel, 12);
        EXPECT_EQ(p->GetChipMode(), 12);
    }
    EXPECT_EQ(rows[12]->sort310value(), QStringLiteral("3"));
}

TEST_F(DcSpfSelectTest, BankersNarrowThePassChoices)
{
    struct Case {
        int bankers;
        QList<int> enabled;
        int checked;
    };
    const Case cases[] = {{2, {4, 5, 6}, 6}, {5, {5, 6}, 6}, {6, {4, 5, 6}, 6}};
    TfaDcSpf* p = openPickable(6);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bankers);
        p->ClearCheck();
        for (int k = 0; k < 6; ++k)
            rows[k]->rbsp3->click();
        for (int k = 0; k < c.bankers; ++k)
            rows[k]->rbdan()->click();
        EXPECT_EQ(p->CurrentDanSel, c.bankers);
        EXPECT_EQ(enabledPasses(p), c.enabled);
        EXPECT_EQ(p->GetChipMode(), c.checked);
    }
    // With bankers a chosen pass type stays while it is still in the range.
    p->fdcspfltr1->PassBox(5)->click();
    rows[5]->rbsp1->click();
    EXPECT_EQ(p->GetChipMode(), 5);
    EXPECT_EQ(p->GetPickList().count(QLatin1Char('T')), 6);
}

TEST_F(DcSpfSelectTest, FilterRateAndWantedCount)
{
    TfaDcSpf* p = openPickable(4);
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    p->nChipCount = 1000;
    f->trbfilterrate->setValue(49);
    f->trbfilterrate->setValue(50);
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("500"));
    EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("50％"));
    EXPECT_EQ(UserSettings["pr"], 50);
    f->edtafter->setText(QStringLiteral("333"));
    EXPECT_EQ(f->trbfilterrate->value(), 34);
    EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("34％"));
    EXPECT_EQ(UserSettings["pr"], 34);
    // A count too long for 64 bits is as large as any: the whole selection, never a wrapped count.
    f->edtafter->setText(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(f->trbfilterrate->value(), 100);
    EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("100％"));
    // The scale's labels: "30".
    EXPECT_TRUE(ClickRateBar(f->trbfilterrate, QPoint(85, 12)));
    EXPECT_EQ(f->trbfilterrate->value(), 30);
    EXPECT_EQ(f->edtafter->text(), QStringLiteral("300"));
}

TEST_F(DcSpfSelectTest, PasteAndEntryOfMatches)
{
    TfaDcSpf* p = openPickable(6);
    ASSERT_NE(p, nullptr);
    const int a = rows[0]->FDataItm->Index, b = rows[2]->FDataItm->Index;
    QGuiApplication::clipboard()->setText(QStringLiteral("%1=31T,%2=0").arg(a).arg(b));
    p->actpaste->trigger();
    EXPECT_EQ(rows[0]->sort310value(), QStringLiteral("31"));
    EXPECT_TRUE(rows[0]->dan());
    EXPECT_EQ(rows[2]->sort310value(), QStringLiteral("0"));
    EXPECT_FALSE(rows[2]->dan());
    EXPECT_EQ(p->GetHaveIDCode(), QStringLiteral("%1=31T,%2=0").arg(a).arg(b));
    EXPECT_EQ(p->CurrentSel, 2);
    EXPECT_EQ(p->CurrentDanSel, 1);

    // A malformed text: the format message, nothing changed.
    for (const QString& bad : {QStringLiteral("%1=31X").arg(a), QStringLiteral("x=3"), QStringLiteral("%1=").arg(a),
                               QStringLiteral("%1=3,%2=4").arg(a).arg(b)}) {
        const int shown = boxTexts().size();
        QGuiApplication::clipboard()->setText(bad);
        ui->answerDialog(mrOk);
        p->actpaste->trigger();
        EXPECT_EQ(boxTexts().value(shown), QStringLiteral("请复制正确的号码格式！")) << bad.toStdString();
        EXPECT_EQ(p->GetHaveIDCode(), QStringLiteral("%1=31T,%2=0").arg(a).arg(b));
    }

    // "录入场次": every digit run a match number, each given "310".
    const int n[4] = {rows[1]->FDataItm->Index, rows[3]->FDataItm->Index, rows[4]->FDataItm->Index,
                      rows[5]->FDataItm->Index};
    const auto enter = [&](const QString& text) {
        ui->answerDialog([text](QDialog* d) {
            auto* dlg = qobject_cast<TfmEntryMatch*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            dlg->edmatch->setText(text);
            return int(mrOk);
        });
        p->actEntryMatch->trigger();
    };
    enter(QStringLiteral("%1 %2,%3;x%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]));
    EXPECT_EQ(p->CurrentSel, 4);
    for (int k : {1, 3, 4, 5})
        EXPECT_EQ(rows[k]->sort310value(), QStringLiteral("310")) << k;
    EXPECT_TRUE(rows[0]->sort310value().isEmpty());
    // Numbers some of which name no enabled row: the rows that exist are picked, the others named
    // (the error box), and that is all: the dialog does not come back.
    const auto entriesShown = [&](const std::function<void()>& act) {
        const size_t asked = ui->asked().size();
        act();
        int shown = 0;
        for (size_t k = asked; k < ui->asked().size(); ++k)
            shown += ui->asked()[k].caption == QStringLiteral("录入场次");
        return shown;
    };
    const QString typed = QStringLiteral("%1 99999,%2 88888").arg(n[0]).arg(n[1]);
    EXPECT_EQ(entriesShown([&] {
        ui->answerDialog([&](QDialog* d) {
            qobject_cast<TfmEntryMatch*>(d)->edmatch->setText(typed);
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the error box
        p->actEntryMatch->trigger();
    }), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("场次信息有误！以下场次不在列表中：99999,88888"));
    EXPECT_EQ(p->CurrentSel, 2);
    for (int k : {1, 3})
        EXPECT_EQ(rows[k]->sort310value(), QStringLiteral("310")) << k;
    EXPECT_TRUE(rows[4]->sort310value().isEmpty());
    // Nothing on the grid: the selection stays as it was, and the dialog comes back with the text
    // as typed.
    const QString before = p->GetHaveIDCode();
    QString offered;
    EXPECT_EQ(entriesShown([&] {
        ui->answerDialog([&](QDialog* d) {
            qobject_cast<TfmEntryMatch*>(d)->edmatch->setText(QStringLiteral("77777"));
            return int(mrOk);
        });
        ui->answerDialog(mrOk);
        ui->answerDialog([&offered](QDialog* d) {
            offered = qobject_cast<TfmEntryMatch*>(d)->edmatch->text();
            return int(mrCancel);
        });
        p->actEntryMatch->trigger();
    }), 2);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("场次信息有误！以下场次不在列表中：77777"));
    EXPECT_EQ(offered, QStringLiteral("77777"));
    EXPECT_EQ(p->GetHaveIDCode(), before);
    // An empty text empties the picks, as on every page.
    enter(QString());
    EXPECT_EQ(p->CurrentSel, 0);
    EXPECT_TRUE(p->GetHaveIDCode().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The code title names the host teams of the selection, and a reload that drops the selection
// empties it although the old rows stay on show until the new list arrives.
TEST_F(DcSpfSelectTest, CodeTitleFollowsTheSelection)
{
    TfaDcSpf* p = openPickable(4);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 4; ++k)
        rows[k]->rball->click();
    const auto title = [p](int i) { return p->GrdCodeTitle->lstcodelabel[i]->caption(); };
    EXPECT_EQ(title(0), rows[0]->FDataItm->Hosts);
    EXPECT_EQ(title(3), rows[3]->FDataItm->Hosts);
    EXPECT_EQ(title(4), QStringLiteral("主 队"));
    p->actrefresh->trigger();
    EXPECT_EQ(title(0), QStringLiteral("主 队"));
    waitLoad(p);
    EXPECT_EQ(p->CurrentSel, 0);
    EXPECT_EQ(title(0), QStringLiteral("主 队"));
}

TEST_F(DcSpfSelectTest, DescriptionOfTheSelectedMatches)
{
    TfaDcSpf* p = openPickable(4);
    ASSERT_NE(p, nullptr);
    // Without a selection: the refusal.
    p->actGetDescription->trigger();
    EXPECT_EQ(boxTexts().value(0), QStringLiteral("请先选择比赛场次！"));
    for (int k = 0; k < 4; ++k)
        rows[k]->rbsp3->click();
    QString lines;
    for (int k = 0; k < 4; ++k)
        lines += QStringLiteral("第 %1 场\t%2   VS   %3\r\n")
                     .arg(rows[k]->FDataItm->Index)
                     .arg(rows[k]->FDataItm->Hosts, rows[k]->FDataItm->Away);
    EXPECT_EQ(p->GetDescription(true), lines);
    EXPECT_EQ(p->GetDescription(false), QStringLiteral("本方案的4串1场次组合为：\r\n") + lines);
    // The dialog names the pass type and holds the lines.
    QString caption, memo;
    ui->answerDialog([&](QDialog* d) {
        caption = d->findChild<QGroupBox*>(QStringLiteral("grpdesc"))->title();
        memo = d->findChild<QPlainTextEdit*>(QStringLiteral("mmodesc"))->toPlainText();
        return int(mrCancel);
    });
    p->actGetDescription->trigger();
    EXPECT_EQ(caption, QStringLiteral("   本方案的4串1场次组合为："));
    EXPECT_EQ(memo.remove(QLatin1Char('\r')).trimmed(), QString(lines).remove(QLatin1Char('\r')).trimmed());
}

TEST_F(DcSpfSelectTest, IntervalReminderAfterSixtyWholeMinutes)
{
    TfaDcSpf* p = openPickable(3, true);
    ASSERT_NE(p, nullptr);
    struct Case {
        int seconds;        // between the two kick-offs
        bool reminded;
        bool tick, ok;      // the reminder's answer
        bool silenced;      // "ir" afterwards
    };
    const Case cases[] = {{60 * 60 + 59, false, false, false, false},
                          {61 * 60, true, true, false, false},   // cancelled: the box is not kept
                          {61 * 60, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        p->ClearCheck();
        p->SetBanIntervalRemind(false);
        // The second match kicks off that long after the first.
        rows[1]->FDataItm->MatchTime = rows[0]->FDataItm->MatchTime.addSecs(c.seconds);
        int shown = 0;
        if (c.reminded)
            ui->answerDialog([&shown, c](QDialog* d) {
                auto* dlg = qobject_cast<TBanIntervalDialog*>(d);
                EXPECT_NE(dlg, nullptr);
                if (!dlg)
                    return int(mrCancel);
                ++shown;
                dlg->chkvertext->setChecked(c.tick);
                (c.ok ? dlg->btnok : dlg->btncancel)->click();
                return dlg->result();
            });
        rows[0]->rbsp3->click();
        rows[1]->rbsp3->click();
        EXPECT_EQ(shown, c.reminded ? 1 : 0);
        EXPECT_EQ(p->GetBanIntervalRemind(), c.silenced);
        EXPECT_EQ(rows[1]->sort310value(), QStringLiteral("3"));   // the pick stays
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace

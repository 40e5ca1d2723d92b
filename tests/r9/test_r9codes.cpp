// The choose-9 page's code list: pages of ten codes, deleting ticked codes, importing a code file
// (a cancelled import keeps the codes), the replay check on a past issue of the local service, the
// codes saved under the offered name, and the local follow-up filter over the page's rows.
#include "R9PageFixture.h"

#include "ui/rows/uCodeRows.h"

#include "ui/codes/CodeFilterSet.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

class R9Codes : public R9PageFixture {
protected:
    // Code n (0-based) as 14 characters: nine outcomes from n's base-3 digits, then "#".
    static QString CodeOf(int n)
    {
        QString code;
        for (int k = 0; k < 9; ++k, n /= 3)
            code += QStringLiteral("310").at(n % 3);
        return code + QStringLiteral("#####");
    }
    QString writeFile(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("codes%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toLatin1());
        return path;
    }
    void import(TfaR9* p, const QStringList& lines)
    {
        ui->answerFile(writeFile(lines));
        p->actopencode->trigger();
    }
    static QString rowCode(const TR9CodeRowGrd* row)
    {
        QString out;
        for (const QLabel* cell : row->lstcodelabel)
            out += cell->text();
        return out;
    }
    // The page on the latest past issue, in replay; null when it did not get there.
    TfaR9* openReplay()
    {
        TfaR9* p = open();
        if (!p)
            return nullptr;
        ui->answerDialog(mrOk);   // the replay reminder
        p->cbbissue->setCurrentIndex(1);
        waitLoad(p);
        return p->GetAllowregain() ? p : nullptr;
    }
    int files = 0;
};

TEST_F(R9Codes, PagesDeletingAndImport)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    p->fr9fltr1->edtafter->setText(QStringLiteral("150"));
    QStringList codes;
    for (int n = 0; n < 25; ++n)
        codes << CodeOf(n);
    import(p, codes);
    ASSERT_EQ(p->CurCode.Count(), 25);
    EXPECT_TRUE(p->FcurIsLoad);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);
    QComboBox* box = p->fr9fltr1->spcmbpage;
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "3");
    EXPECT_TRUE(p->fr9fltr1->htmlbl1->text().contains(">25<"));
    EXPECT_EQ(rowCode(p->lstCodeRow[0]), CodeOf(0));
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);

    // "下一页" up to the last page, where it stays.
    for (int k = 0; k < 3; ++k)
        p->fr9fltr1->btnnext->click();
    EXPECT_EQ(p->CurCode.CurCodePage(), 3);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(p->lstCodeRow[4]->id(), 25);
    EXPECT_EQ(p->lstCodeRow[5]->id(), 0);

    // Rows 3 and 7 of page 2 ticked and deleted: the codes at 13 and 17 go, the next move up.
    box->setCurrentIndex(1);
    ASSERT_EQ(p->lstCodeRow[2]->id(), 13);
    p->lstCodeRow[2]->Setselected(true);
    p->lstCodeRow[6]->Setselected(true);
    p->actDeleteCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 23);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(rowCode(p->lstCodeRow[2]), CodeOf(13));
    EXPECT_EQ(rowCode(p->lstCodeRow[6]), CodeOf(18));
    EXPECT_EQ(p->Codes.BeforeDelCount(), 150);

    // A cancelled import keeps the codes.
    ui->answerFile(QString());
    p->actopencode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 23);

    // A line with a "2" is not taken; "*" reads as "#".
    import(p, {QStringLiteral("3103#1#0#31#0#"), QStringLiteral("3102#1#0#31#0#"), QStringLiteral("3103*1*0#31#0#")});
    ASSERT_EQ(p->CurCode.Count(), 2);
    EXPECT_EQ(p->CurCode.StringCode(0), QStringLiteral("3103#1#0#31#0#"));
    EXPECT_EQ(p->CurCode.StringCode(1), QStringLiteral("3103#1#0#31#0#"));
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);
    EXPECT_EQ(box->count(), 1);

    // The follow-up filter's dialog cancelled: the codes stay; without codes it is refused.
    const size_t asked = ui->asked().size();
    ui->answerDialog(mrCancel);
    p->actfilter->trigger();
    ASSERT_EQ(ui->asked().size(), asked + 1);
    EXPECT_EQ(p->CurCode.Count(), 2);
    p->ClearCheck();
    p->actfilter->trigger();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("没有投注号码，请先智能过滤！"));
}

TEST_F(R9Codes, ReplayCheckMarksTheWinners)
{
    TfaR9* p = openReplay();
    ASSERT_NE(p, nullptr);
    const Json doc = issueDoc(p->FList.Issue());
    // The winner plays the results of nine decided matches; the loser misses one of them.
    QString winner(14, '#'), loser(14, '#');
    int taken = 0;
    for (int i = 0; i < 14 && taken < 9; ++i) {
        const QString rs = QString::fromStdString(doc["list"][size_t(i)]["rs"].get<std::string>());
        if (rs != "3" && rs != "1" && rs != "0")
            continue;
        winner[i] = rs[0];
        loser[i] = taken == 0 ? (rs == "3" ? QChar('0') : QChar('3')) : rs[0];
        ++taken;
    }
    ASSERT_EQ(taken, 9);
    struct Case {
        const char* name;
        QStringList codes;
        QString info;
        bool firstMarked;
    };
    const Case cases[] = {
        {"no winner", {loser, loser}, QStringLiteral("总共中奖0注。"), false},
        {"a winner first", {winner, loser}, QStringLiteral("总共中奖1注。"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        import(p, c.codes);
        ASSERT_EQ(p->CurCode.Count(), 2);
        ui->answerDialog(mrOk);
        p->actDuiJiang->trigger();
        EXPECT_TRUE(ui->asked().back().text.contains(c.info));
        const QString want = c.firstMarked ? QStringLiteral("bredlabel") : QStringLiteral("stdlabel");
        const TR9CodeRowGrd* row = p->lstCodeRow[0];
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(row->lstcodelabel[k]->property("skin").toString(),
                      winner[k] == '#' ? QStringLiteral("stdlabel") : want) << k;
        for (const QLabel* cell : p->lstCodeRow[1]->lstcodelabel)
            EXPECT_EQ(cell->property("skin").toString(), QStringLiteral("stdlabel"));
    }

    // In replay the codes save to a text file named after the issue on show.
    EXPECT_EQ(p->GetIssueText(), p->FList.Issue());
    ui->answerDialog([](QDialog* d) {
        d->findChild<QAbstractButton*>("btnok")->click();
        return d->result();
    });
    const QString saved = dir.filePath(QStringLiteral("r9.txt"));
    ui->answerFile(saved);
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    p->actSaveCode->trigger();
    const auto offer = std::find_if(ui->asked().begin(), ui->asked().end(),
                                    [](const ScriptedUiServices::Asked& a) { return a.kind == "save"; });
    ASSERT_NE(offer, ui->asked().end());
    EXPECT_EQ(QFileInfo(offer->offered).fileName(), QStringLiteral("任选9场_%1期_demo_2注.txt").arg(p->FList.Issue()));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码保存完毕！")));

    // The distribution window over the codes.
    const size_t before = ui->asked().size();
    ui->answerDialog(mrCancel);
    p->actDistribution->trigger();
    ASSERT_EQ(ui->asked().size(), before + 1);
    EXPECT_EQ(ui->unexpected(), 0);

    // Outside replay, without codes from the service, "号码保存" saves them as a plan instead:
    // with no matches picked it is refused, and no file is written.
    p->SetAllowregain(false);
    ui->answerDialog(mrOk);
    p->actSaveCode->trigger();
    ASSERT_EQ(ui->asked().size(), before + 2);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("请先选择比赛场次！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// Picks on rows 0 and 2 of a past issue with row 1 left unpicked between them, then the same rows
// outside replay, where the finished matches show only their drawn outcome: the first-pick
// condition counts the positions of the rows (not of the picked rows only), and the favourite
// condition, which every code would fail with the odds complete, is skipped with its warning.
TEST_F(R9Codes, LocalFilterOverTheRows)
{
    TfaR9* p = openReplay();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);   // no reminder for the gap between the picked rows
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    const Json doc = issueDoc(p->FList.Issue());
    QString drawn[3];
    for (int i = 0; i < 3; ++i) {
        drawn[i] = QString::fromStdString(doc["list"][size_t(i)]["rs"].get<std::string>());
        ASSERT_TRUE(drawn[i] == "3" || drawn[i] == "1" || drawn[i] == "0") << i;
    }
    rows[0]->BoxOf(drawn[0].toInt())->click();
    rows[2]->BoxOf(drawn[2].toInt())->click();
    ASSERT_TRUE(rows[1]->sort310value().isEmpty());

    // Both picks hit; the first pick only; the first pick and, at row 1, the second pick's outcome
    // (a hit only if the positions counted the picked rows alone).
    const QString rest(11, '#');
    const QString both = drawn[0] + '#' + drawn[2] + rest;
    const QString first = drawn[0] + QStringLiteral("##") + rest;
    const QString shifted = drawn[0] + drawn[2] + '#' + rest;
    import(p, {both, first, shifted});
    ASSERT_EQ(p->CurCode.Count(), 3);

    p->SetAllowregain(false);
    p->cbbodds->setCurrentIndex(p->cbbodds->findText(QStringLiteral("北辰")));
    ASSERT_TRUE(rows[0]->BoxOf(drawn[0] == "3" ? 0 : 3)->text().isEmpty());

    const size_t asked = ui->asked().size();
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TCodeFilterSetForm*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        EXPECT_EQ(dlg->I_PlayType, 3);
        dlg->Tmschkbx_sx->click();   // the first pick exactly twice
        dlg->cbb_msx->setCurrentIndex(2);
        dlg->cbb_xsx->setCurrentIndex(2);
        dlg->Tmschkbx_sp->click();   // the favourite three times: no code plays three matches
        dlg->cbb_msp->setCurrentIndex(3);
        dlg->cbb_xsp->setCurrentIndex(3);
        dlg->btnok->click();
        return dlg->result();
    });
    ui->answerDialog(mrOk);   // the warning
    p->actfilter->trigger();
    ASSERT_EQ(ui->asked().size(), asked + 2);
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    ASSERT_EQ(p->CurCode.Count(), 1);
    EXPECT_EQ(p->CurCode.StringCode(0), both);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 2);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_EQ(p->lstCodeRow[1]->id(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace

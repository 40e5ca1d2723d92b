// The choose-9 page's filter settings kept on the local service: stored under a name and taken
// back (no bankers), the defaults of a value that lacks members, a taken name, and the list
// window's pages, stale answers and deletion.
#include "R9PageFixture.h"

#include "api/Plans.h"
#include "r9/frmFilterSetsave.h"
#include "ui/codes/frmsavedistribtn.h"
#include "ui/kit/uPageNav.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Store and List talk to the service directly, so a test can fill it or see what it holds without
// relying on the page or the list window.
class R9Settings : public R9PageFixture {
protected:
    // False covers both no status at all and a status that reports a refusal.
    static bool Store(const QString& name, const QString& value)
    {
        auto r = Api::RunAndGet<Plans::TFilterSetStatus>([&](auto done) {
            return Plans::StoreFilterSet(nullptr, LotKind::R9, TfaR9::FilterSetKind, name, QString(), value, done);
        });
        return r && r->ok;
    }
    static std::optional<Plans::TFilterSetList> List(int page)
    {
        return Api::RunAndGet<Plans::TFilterSetList>(
            [&](auto done) { return Plans::ListFilterSets(nullptr, LotKind::R9, TfaR9::FilterSetKind, page, done); });
    }
    // Names the setting in the name dialog and saves it; the answer box answered.
    void storeFromPage(TfaR9* p, const QString& name)
    {
        // Both replies are queued before the trigger, in the order the dialogs appear: first the
        // name dialog, then the message with the outcome.
        ui->answerDialog([name](QDialog* d) {
            auto* dlg = qobject_cast<Tfrmsavedistribtn*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("保存设置"));
            EXPECT_EQ(dlg->adved1->validator(), nullptr);
            dlg->adved1->setText(name);
            dlg->btnok->click();
            return dlg->result();
        });
        ui->answerDialog(mrOk);   // the answer
        const size_t asked = ui->asked().size();
        p->actsetsave->trigger();
        // The action stays disabled while the request runs, so its return to enabled marks the
        // end. The count then rises by 2, for the name dialog and the answer box, whether the name
        // was accepted or refused. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        EXPECT_FALSE(p->actsetsave->isEnabled());
        ASSERT_EVENTUALLY(p->actsetsave->isEnabled(), 15000);
        ASSERT_EQ(ui->asked().size(), asked + 2);
    }
    // Joins four controls into one text such as "200-8000 奖金优先 150", so one comparison covers the
    // whole filter state.
    static QString filterState(const TfaR9* p)
    {
        const TfaR9Filter* f = p->fr9fltr1;
        return QStringLiteral("%1-%2 %3 %4")
            .arg(f->spnedtmin->value())
            .arg(f->spnedtmax->value())
            .arg(f->rbbonus->isChecked() ? QStringLiteral("奖金优先") : QStringLiteral("中奖优先"))
            .arg(f->edtafter->text());
    }
    static int bankers(const TfaR9* p)
    {
        int n = 0;
        for (const TR9DetailRowGrd* row : p->MatchRows())
            n += row->rbdan->isChecked() ? 1 : 0;
        return n;
    }
    // A missing item gives an empty text, which lets callers poll a cell before the list has
    // loaded.
    static QString cell(const TfmFilterSetsave& d, int row, int column)
    {
        const QTableWidgetItem* item = d.gl1->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(R9Settings, StoredAndTakenBack)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    const QStringList picks = {"3", "31", "0", "310", "1", "3", "30", "0", "1", "3"};
    for (int i = 0; i < picks.size(); ++i)
        for (QChar c : picks[i])
            p->MatchRows().at(i)->BoxOf(c.digitValue())->click();
    // Two bankers among ten matches leave a real banker choice, so the combo shows. They are
    // ticked to prove later that the setting brings back the picks but not the bankers.
    p->MatchRows().at(0)->rbdan->click();
    p->MatchRows().at(1)->rbdan->click();
    ASSERT_EQ(bankers(p), 2);
    ASSERT_FALSE(p->advcbb1->isHidden());
    p->advcbb1->setCurrentIndex(1);
    TfaR9Filter* f = p->fr9fltr1;
    // All of these differ from the defaults 100, 5000, 中奖优先 and 5000, so a member lost on the way
    // would show up as its default.
    f->spnedtmin->setValue(200);
    f->spnedtmax->setValue(8000);
    f->rbbonus->setChecked(true);
    f->edtafter->setText(QStringLiteral("150"));
    const QString held = p->GetHaveIDCode();
    ASSERT_EQ(held, picks.join(',') + QStringLiteral(",#,#,#,#"));

    storeFromPage(p, QStringLiteral("周末方案"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("保存成功"));
    auto stored = List(1);
    ASSERT_TRUE(stored && stored->ok);
    ASSERT_EQ(stored->sets.size(), 1u);
    EXPECT_EQ(stored->sets[0].name, QStringLiteral("周末方案"));
    // Only %1 is a placeholder, filled with the 14 picks; "$1" is literal text in the stored
    // value. The ticked bankers leave no mark on the picks themselves.
    EXPECT_EQ(stored->sets[0].value, QStringLiteral("{\"mc\":{\"mc\":\"%1,$1\"},\"ft\":{\"minzgjj\":200,\"maxzgjj\":8000,"
                                                    "\"rgcodetype\":1,\"edtafter\":150}}")
                                         .arg(held));

    // The same name again is refused with its own text.
    storeFromPage(p, QStringLiteral("周末方案"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("保存名称不允许重复，请重新输入！"));

    // Everything cleared and changed, then the setting chosen with a double click.
    p->ClearCheck();
    p->advcbb1->setCurrentIndex(0);
    f->spnedtmin->setValue(1);
    f->spnedtmax->setValue(2);
    f->rbwin->setChecked(true);
    f->edtafter->setText(QStringLiteral("7"));
    ui->answerDialog([](QDialog* d) {
        auto* list = qobject_cast<TfmFilterSetsave*>(d);
        EXPECT_NE(list, nullptr);
        // Row 0 holds the titles, so the first setting is row 1. The list loads asynchronously,
        // and its id cell stays empty until the answer arrives; after 15 seconds the dialog is
        // cancelled.
        if (!list || !QTest::qWaitFor([&] { return !cell(*list, 1, TfmFilterSetsave::ColId).isEmpty(); }, 15000))
            return int(mrCancel);
        list->gl1DblClick(1, TfmFilterSetsave::ColName);
        return list->result();
    });
    p->actsetout->trigger();
    EXPECT_EQ(p->GetHaveIDCode(), held);
    EXPECT_EQ(bankers(p), 0);
    EXPECT_EQ(p->Fcbbindex, 1);
    EXPECT_EQ(filterState(p), QStringLiteral("200-8000 奖金优先 150"));
    // Taking a setting must also leave the page without codes from the earlier selection.
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_EQ(ui->unexpected(), 0);

    // Fewer than 9 matches: nothing is asked.
    p->ClearCheck();
    const size_t asked = ui->asked().size();
    // One queued answer is enough, because the message replaces the name dialog; a rise of 1 in
    // the count confirms it.
    ui->answerDialog(mrOk);
    p->actsetsave->trigger();
    ASSERT_EQ(ui->asked().size(), asked + 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("本软件仅支持9串1~14串1，请选择9~14场比赛！"));
}

TEST_F(R9Settings, MissingMembersGiveTheDefaults)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    const QString nine = QStringLiteral("3,1,0,3,1,0,3,1,0,#,#,#,#,#");
    struct Case {
        const char* name;
        QString value;
        QString picks;
        QString filter;
    };
    // A zero counts as missing: minzgjj 0 becomes 100 and edtafter 0 becomes 5000. A number
    // written as text is accepted, so "300" gives 300. Text that is not JSON yields all the
    // defaults and no picks.
    const Case cases[] = {
        {"no ft", QStringLiteral("{\"mc\":{\"mc\":\"%1,$0\"}}").arg(nine), nine, "100-5000 中奖优先 5000"},
        {"zeros and a text", "{\"ft\":{\"minzgjj\":0,\"maxzgjj\":\"300\",\"rgcodetype\":1,\"edtafter\":0}}", "",
         "100-300 奖金优先 5000"},
        {"no JSON", "mc=3,1,0", "", "100-5000 中奖优先 5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The minimum and the radio start on something other than the expected result, so a
        // default has to be written, not merely left in place. The picks are not cleared either:
        // the second case must remove the nine that the first one set.
        p->fr9fltr1->spnedtmin->setValue(7);
        p->fr9fltr1->rbbonus->setChecked(c.filter.contains(QStringLiteral("中奖")));
        p->TakeFilterSetting(c.value);
        EXPECT_EQ(p->GetHaveIDCode(), c.picks.isEmpty() ? QStringList(14, "#").join(',') : c.picks);
        EXPECT_EQ(filterState(p), c.filter);
    }
}

// 45 settings, 20 a page, newest first; an older page's answer arriving late is not shown;
// deleting the last page's last setting loads page 1 with the larger total kept.
TEST_F(R9Settings, ListWindowPagesAndDeletes)
{
    // Stored in rising order, so 设置45 is the newest and heads page 1. The 45 settings fill pages
    // of 20, 20 and 5.
    for (int n = 1; n <= 45; ++n)
        ASSERT_TRUE(Store(QStringLiteral("设置%1").arg(n), QStringLiteral("{}"))) << n;
    TfmFilterSetsave dlg(nullptr, LotKind::R9, TfaR9::FilterSetKind);
    // No events have run yet, so the label still shows its state before the first answer.
    EXPECT_EQ(dlg.nav->l1->text(), QStringLiteral("总数:0　每页：20 页次:1/1"));
    ASSERT_EVENTUALLY(dlg.nav->l1->text() == QStringLiteral("总数:45　每页：20 页次:1/3"), 15000);
    EXPECT_EQ(dlg.nav->cb1->count(), 3);
    EXPECT_EQ(dlg.gl1->rowCount(), 21);
    EXPECT_EQ(cell(dlg, 0, TfmFilterSetsave::ColName), QStringLiteral("名称"));
    EXPECT_TRUE(dlg.gl1->isColumnHidden(TfmFilterSetsave::ColId) && dlg.gl1->isColumnHidden(TfmFilterSetsave::ColValue));

    // Page 2, then at once page 3: both answers arrive, only page 3's is shown.
    dlg.nav->NextClick();
    // A QPointer turns null when its thread object is deleted, so both being null means both jobs
    // are over. Each is taken right after its click, before the next click starts another job.
    QPointer<QThread> second(dlg.LoadJob());
    dlg.nav->LastClick();
    QPointer<QThread> third(dlg.LoadJob());
    ASSERT_EVENTUALLY(!second && !third, 15000);
    EXPECT_EQ(dlg.nav->l1->text(), QStringLiteral("总数:45　每页：20 页次:3/3"));
    // The title row plus five settings. Serials run on across pages, so page 3 starts at 2 x 20 +
    // 1 = 41 and ends with the oldest setting, 设置1.
    ASSERT_EQ(dlg.gl1->rowCount(), 6);
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColSerial), QStringLiteral("41"));
    EXPECT_EQ(cell(dlg, 5, TfmFilterSetsave::ColName), QStringLiteral("设置1"));

    dlg.nav->PriorClick();
    ASSERT_EVENTUALLY(dlg.nav->l1->text() == QStringLiteral("总数:45　每页：20 页次:2/3"), 15000);
    ASSERT_EQ(dlg.gl1->rowCount(), 21);
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColSerial), QStringLiteral("21"));
    EXPECT_EQ(cell(dlg, 20, TfmFilterSetsave::ColSerial), QStringLiteral("40"));
    // Page 1 takes 45 down to 26, so page 2 begins with 设置25.
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColName), QStringLiteral("设置25"));
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColKind), QStringLiteral("过滤设置"));
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColValue), QStringLiteral("{}"));
    EXPECT_NE(dlg.gl1->cellWidget(1, TfmFilterSetsave::ColDelete), nullptr);

    // The title row and the other columns delete nothing (the count below would show it).
    dlg.gl1Click(0, TfmFilterSetsave::ColDelete);
    dlg.gl1Click(1, TfmFilterSetsave::ColName);

    dlg.nav->LastClick();
    ASSERT_EVENTUALLY(dlg.nav->l1->text() == QStringLiteral("总数:45　每页：20 页次:3/3"), 15000);
    // The id is read before the deletion, because the reload that follows replaces the rows.
    const QString last = cell(dlg, 5, TfmFilterSetsave::ColId);
    dlg.gl1Click(5, TfmFilterSetsave::ColDelete);
    ASSERT_EVENTUALLY(dlg.nav->l1->text() == QStringLiteral("总数:45　每页：20 页次:1/3"), 15000);
    EXPECT_EQ(dlg.nav->cb1->currentIndex(), 0);
    EXPECT_EQ(cell(dlg, 1, TfmFilterSetsave::ColSerial), QStringLiteral("1"));
    auto now = List(3);
    ASSERT_TRUE(now && now->ok);
    // The service itself counts 44, while the window's label still says 45. It also shows that the
    // two earlier clicks deleted nothing.
    EXPECT_EQ(now->count, 44);
    // 44 - 2 x 20 = 4 settings remain on page 3, and the last of them must no longer be the
    // deleted one.
    ASSERT_EQ(now->sets.size(), 4u);
    EXPECT_NE(QString::number(now->sets.back().id), last);
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace

// The remark of a test plan under a real X server: a double click of the real pointer on "查看"
// of the bet log's test tab opens the remark editor, a click into the memo clears its
// placeholder, the remark typed is saved with "保存" and the next list shows it.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "ContentDemoPlans.h"
#include "records/frmBetLog.h"
#include "records/frmmv.h"

#include <QProcess>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

class BetLogRemarkE2E : public RecordsFixture {};

TEST_F(BetLogRemarkE2E, DoubleClickOnViewEditsAndSavesTheRemark)
{
    E2E_NEEDS_DISPLAY();
    UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    // A test plan without remark at the head of the single-match test list.
    const int64_t id = JsonRead::Whole(
        service->db().queryOne("SELECT id FROM plans WHERE plan_key = ?",
                               {std::string(vsvc::DemoPlanKeyPrefix) + "content:codes:dc"}),
        "id");
    ASSERT_GT(id, 0);
    service->db().exec("UPDATE plans SET type = 1, remark = '', created = ? WHERE id = ?",
                       {service->now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), id});
    auto stored = [&] {
        return JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {id}), "remark");
    };

    CurLotType = LotKind::DcSpf;
    auto w = std::make_unique<TfmBetLog>();
    waitJob(w->LoadJob());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->pg1->setCurrentIndex(1);
    waitJob(w->LoadJob());
    ASSERT_EQ(w->gl1->item(0, TfmBetLog::ColId)->text().toLongLong(), id);
    QTableWidgetItem* view = w->gl1->item(0, TfmBetLog::ColRemark);
    ASSERT_EQ(view->text(), QStringLiteral("查看"));

    const QString remark = QStringLiteral("keep an eye on the home side");
    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* m = qobject_cast<Tfrmmv*>(d);
        EXPECT_NE(m, nullptr);
        if (!m)
            return int(mrCancel);
        seen = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        EXPECT_EQ(m->memo_mesaje->toPlainText(), QStringLiteral("请输入备注内容..."));
        EXPECT_TRUE(m->IsPlaceholderColour());
        Shot(m, "betlogremark-placeholder");
        ClickOn(m->memo_mesaje->viewport());
        EXPECT_TRUE(m->memo_mesaje->toPlainText().isEmpty());
        EXPECT_FALSE(m->IsPlaceholderColour());
        QTest::keyClicks(m->memo_mesaje, remark);
        Shot(m, "betlogremark-typed");
        ClickOn(m->btnsave);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m->isVisible(); }, 3000));
        return m->result();
    });
    w->gl1->scrollToItem(view);
    PointAt(w->gl1->viewport(), w->gl1->visualItemRect(view).center());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == remark; }, 10000));

    // The next list of the test tab carries the remark.
    w->pg1->setCurrentIndex(0);
    waitJob(w->LoadJob());
    w->pg1->setCurrentIndex(1);
    waitJob(w->LoadJob());
    EXPECT_EQ(w->gl1->item(0, TfmBetLog::ColRemarkText)->text(), remark);
    Shot(w.get(), "betlogremark-list");
    EXPECT_EQ(ui->unexpected(), 0);
}
}

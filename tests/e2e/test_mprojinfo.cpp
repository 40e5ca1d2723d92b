// The modify-matches window under a real X server: the editor open on the first match when the
// window shows, a later match replaced through the drop-down with the real pointer, and the plan
// saved with "保存方案".
#include "ContentDemoPlans.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmMProjInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

namespace {

class MProjInfoE2E : public RecordsFixture {};

QComboBox* EditorAt(const TfmMProjInfo& w, int row)
{
    return qobject_cast<QComboBox*>(w.sg->indexWidget(w.sg->model()->index(row, TfmMProjInfo::ColNo)));
}

TEST_F(MProjInfoE2E, LaterMatchReplacedWithThePointerAndSaved)
{
    E2E_NEEDS_DISPLAY();
    const char* key = "modify:jc-later-done";
    const ContentDemoPlan p = FindContentDemoPlan(*service, key);
    ASSERT_FALSE(p.hash.isEmpty());
    const int64_t id = JsonRead::Whole(service->db().queryOne("SELECT id FROM plans WHERE plan_key = ?",
                                                              {std::string(vsvc::DemoPlanKeyPrefix) + "content:" + key}),
                                       "id");
    TfmMProjInfo w;
    w.hash = p.hash + u'o';
    w.mid = p.mid;
    w.Sp = p.sp;
    w.issue = p.issue;
    w.clot = 10;
    w.faid = id;

    const int last = TfmMProjInfo::HeaderRows + 2;
    QString chosen;
    ui->answerDialog([&](QDialog* d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        // Showing loads the plan and opens the editor on the first match.
        EXPECT_TRUE(QTest::qWaitFor([&] { return EditorAt(w, TfmMProjInfo::HeaderRows) != nullptr; }, 10000));
        Shot(&w, "mprojinfo-first");
        // A double click on the last match's number opens its editor.
        const QRect cell = w.sg->visualItemRect(w.sg->item(last, TfmMProjInfo::ColNo));
        PointAt(w.sg->viewport(), cell.center());
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        QComboBox* box = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (box = EditorAt(w, last)) != nullptr; }, 3000));
        if (!box)
            return int(mrCancel);
        ClickOn(box);
        QAbstractItemView* list = box->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000));
        EXPECT_GE(box->count(), 2);
        chosen = box->model()->index(1, 0).data().toString();
        Shot(list->window(), "mprojinfo-dropdown");
        ClickAt(list->viewport(), list->visualRect(box->model()->index(1, 0)).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.CellText(last, TfmMProjInfo::ColNo) == chosen; }, 3000));
        Shot(&w, "mprojinfo-chosen");
        ClickOn(w.btnok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 10000));
        return w.result();
    });
    ui->answerDialog(int(mrOk));   // "方案修改成功！"
    EXPECT_EQ(UiServices::instance().execDialog(&w), int(mrOk));
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT mid FROM plans WHERE id = ?", {id}), "mid"), w.newmid);
    EXPECT_NE(w.newmid, p.mid);
    EXPECT_EQ(ui->unexpected(), 0);
}
}

// The choose-9 filter frame on its own: the parameter groups (counts, totals, deleting, names),
// the settings it loads and stores, and the coin-relevant total of the groups.
#include "base/state/uAppVar.h"
#include "r9/fraR9Filter.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uBetRows.h"
#include "Shot.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// UserSettings is global, and the frame both reads and writes its entry there. Clearing it before
// and after each test keeps one test's groups out of the next.
class R9Filter : public ::testing::Test {
protected:
    void SetUp() override { UserSettings = Json::object(); }
    void TearDown() override { UserSettings = Json::object(); }

    // A frame made as the page makes it, from the settings stored as "TfaR9Filter".
    static TfaR9Filter* Make(const Json& stored = Json())
    {
        // A null argument leaves the store untouched, so a frame can be built from what an earlier
        // one saved. An empty object is not null and does replace the stored entry.
        if (!stored.is_null())
            UserSettings["TfaR9Filter"] = stored;
        // No parent is given, so the caller owns the frame and must delete it or pass it to
        // TfaBet::Free.
        return TfaBet::Create<TfaR9Filter>(nullptr);
    }
    static void AddGroup(TfaR9Filter* f, int after, int multiple)
    {
        // Only the count and the multiple are set here. The range and the type of the new group
        // come from whatever the frame's other controls hold at that moment.
        f->edtafter->setText(QString::number(after));
        f->spnedtmulti->setValue(multiple);
        f->spSkinButton1Click();
    }
    static Json Group(int nu, int mu)
    {
        // The stored form of one group: "bo" is the range as "min-max", "ct" is 1 when rbbonus was
        // chosen and 0 otherwise, "nu" is the count and "mu" the multiple.
        return Json{{"bo", "100-10000"}, {"ct", 0}, {"nu", nu}, {"mu", mu}};
    }

    ScopedScriptedUi ui;
};

TEST_F(R9Filter, GroupCounts)
{
    struct Case {
        const char* name;
        int nu, mu;
        int64_t count;
    };
    // A zero count or multiple is treated as 1, so 0 and 0 give 1, as do 1 and 0. Otherwise the
    // two are multiplied: 500 * 3 = 1500.
    const Case cases[] = {
        {"no codes, no multiple", 0, 0, 1},
        {"one code, no multiple", 1, 0, 1},
        {"500 codes times 3", 500, 3, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfaR9Filter> f(Make(Json{{"params", Json::array({Group(c.nu, c.mu)})}}));
        ASSERT_EQ(f->lstparam.size(), 1);
        EXPECT_EQ(f->lstparam[0]->subcount(), c.count);
        EXPECT_EQ(f->CalTotalCount(), c.count);
    }
}

TEST_F(R9Filter, AddingAndDeletingGroups)
{
    std::unique_ptr<TfaR9Filter> f(Make());
    // Nothing to add without a count.
    f->edtafter->setText(QStringLiteral("0"));
    f->spSkinButton1Click();
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("请输入有效的注数！")));
    EXPECT_TRUE(f->lstparam.isEmpty());
    EXPECT_EQ(f->pg1->currentIndex(), 0);

    // The range is set once and holds for the three groups added below, while the type changes
    // after the first.
    f->spnedtmin->setValue(200);
    f->spnedtmax->setValue(3000);
    f->rbbonus->setChecked(true);
    AddGroup(f.get(), 500, 3);
    f->rbwin->setChecked(true);
    AddGroup(f.get(), 400, 2);
    AddGroup(f.get(), 300, 1);
    ASSERT_EQ(f->lstparam.size(), 3);
    // A successful add moves both the tab bar and the page stack to the second tab. The refused
    // one above left the tab alone.
    EXPECT_EQ(f->pg1->currentIndex(), 1);
    EXPECT_EQ(f->pgcParam->currentIndex(), 1);
    EXPECT_EQ(f->lstparam[0]->paramcfg(), (Json{{"bo", "200-3000"}, {"ct", 1}, {"nu", 500}, {"mu", 3}}));
    // Each group adds count times multiple: 500 * 3 + 400 * 2 + 300 * 1 = 2600, the number the
    // label must show too.
    EXPECT_EQ(f->CalTotalCount(), 1500 + 800 + 300);
    EXPECT_TRUE(f->htmllbltotal->text().contains(QStringLiteral("<FONT color=\"#FF0000\">2600</FONT>")));
    EXPECT_TRUE(f->htmllbltotal->text().startsWith(QStringLiteral("总注数：")));
    EXPECT_EQ(f->lblparamcount->text(), QStringLiteral("您添加了3组参数"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f->lstparam[k]->objectName(), QStringLiteral("r9pr%1").arg(k + 1));
        // Rows are stacked 23 pixels apart from the top, at 0, 23 and 46, while their names count
        // from 1.
        EXPECT_EQ(f->lstparam[k]->y(), 23 * k);
    }

    // Deleting the first: the later groups move up, the last row goes.
    const Json second = f->lstparam[1]->paramcfg(), third = f->lstparam[2]->paramcfg();
    // Emitting the row's signal stands in for a click on its delete image. The settings of the
    // later groups were copied first, because the rows change during the delete.
    emit f->lstparam[0]->OnDelClick(f->lstparam[0]->imdel);
    ASSERT_EQ(f->lstparam.size(), 2);
    EXPECT_EQ(f->lstparam[0]->paramcfg(), second);
    EXPECT_EQ(f->lstparam[1]->paramcfg(), third);
    // The second row is still "r9pr2" although it now holds the third group: settings move up
    // between rows, and it is the last row that is removed.
    EXPECT_EQ(f->lstparam[1]->objectName(), QStringLiteral("r9pr2"));
    EXPECT_EQ(f->CalTotalCount(), 800 + 300);
    EXPECT_EQ(f->lblparamcount->text(), QStringLiteral("您添加了2组参数"));
    // New rows keep counting upwards.
    AddGroup(f.get(), 10, 1);
    // "r9pr3" was removed, yet its number is not used again, so there are three rows and the
    // newest is the fourth by name.
    EXPECT_EQ(f->lstparam.last()->objectName(), QStringLiteral("r9pr4"));

    // A changed count in a row rewrites the total.
    f->lstparam[0]->edzhushu->setText(QStringLiteral("100"));
    // The first row now holds the former second group with multiple 2, so the total is 100 * 2 +
    // 300 + 10 = 510.
    EXPECT_TRUE(f->htmllbltotal->text().contains(QStringLiteral(">510<")));

    // "继续添加": the first tab again.
    f->spSkinLabel8Click();
    EXPECT_EQ(f->pg1->currentIndex(), 0);
    EXPECT_EQ(f->pgcParam->currentIndex(), 0);
}

TEST_F(R9Filter, ThreeEqualGroupsTotal)
{
    std::unique_ptr<TfaR9Filter> f(Make());
    for (int k = 0; k < 3; ++k)
        AddGroup(f.get(), 500, 3);
    // Equal groups are not merged: each of the three adds its 1500.
    EXPECT_EQ(f->CalTotalCount(), 4500);
    EXPECT_TRUE(f->htmllbltotal->text().contains(QStringLiteral(">4500<")));
}

// The second tab's list shows three groups whole, without scroll bars, above the "继续添加" link and
// the code area; a fourth scrolls up and down only, every row still whole across.
TEST_F(R9Filter, GroupListShowsThreeGroupsWithoutScrollBars)
{
    // The skin affects the sizes of the controls, so it has to be in place before the frame is
    // built and measured.
    ApplySkin(*qApp);
    std::unique_ptr<TfaR9Filter> f(Make());
    f->resize(424, 600);
    // Visibility and final geometry mean something only once the frame is shown, and the fixed
    // size above keeps the measurements repeatable.
    f->show();
    // Measured against the viewport, which leaves out the space that scroll bars take.
    QWidget* view = f->sbparams->viewport();
    // Every control of the row lies inside the list across; the row lies inside it down.
    const auto across = [view](const TR9ParamRowGrd* row) {
        // The right edge of the delete image is taken as the right end of the row's controls.
        return row->imdel->mapTo(view, QPoint(row->imdel->width(), 0)).x() <= view->width();
    };
    const auto down = [view](const TR9ParamRowGrd* row) {
        // The top turns negative once a row is scrolled out above, so both ends are checked.
        const int top = row->mapTo(view, QPoint(0, 0)).y();
        return top >= 0 && top + row->height() <= view->height();
    };
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        AddGroup(f.get(), 100 * k, 1);
        // Layout changes are carried out through posted events. Without this the checks would
        // measure the list as it was before the new row.
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->sbparams->isVisible());
        EXPECT_FALSE(f->sbparams->horizontalScrollBar()->isVisible());
        EXPECT_EQ(f->sbparams->verticalScrollBar()->isVisible(), k > 3);
        for (const TR9ParamRowGrd* row : f->lstparam) {
            EXPECT_TRUE(across(row)) << row->objectName().toStdString();
            if (k <= 3)
                EXPECT_TRUE(down(row)) << row->objectName().toStdString();
        }
        EXPECT_LE(f->sbparams->geometry().bottom(), f->spSkinLabel8->geometry().top());
        EXPECT_LE(f->spSkinLabel8->geometry().bottom(), f->pgcParam->height());
        EXPECT_LE(f->pgcParam->geometry().bottom(), f->panel->geometry().top());
    }
    Shot(f.get(), "r9_groups");
}

TEST_F(R9Filter, StoredSettingsAndTheirDefaults)
{
    struct Case {
        const char* name;
        Json stored;
        int min, max, multiple;
        QString after;
        bool bonus;
        int tab;
    };
    // Zeros are read like missing values and give the defaults, and a tab of -1 falls back to the
    // first. The last case differs from the defaults in every field, so a value that is ignored
    // would show.
    const Case cases[] = {
        {"nothing stored", Json::object(), 100, 10000, 1, "5000", false, 0},
        {"zeros", Json{{"minzgjj", 0}, {"maxzgjj", 0}, {"muti", 0}, {"edtafter", 0}, {"rgcodetype", 0}, {"rgSelType", -1}},
         100, 10000, 1, "5000", false, 0},
        {"values", Json{{"minzgjj", 300}, {"maxzgjj", 90000}, {"muti", 5}, {"edtafter", 800}, {"rgcodetype", 1}, {"rgSelType", 1}},
         300, 90000, 5, "800", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfaR9Filter> f(Make(c.stored));
        EXPECT_EQ(f->spnedtmin->value(), c.min);
        EXPECT_EQ(f->spnedtmax->value(), c.max);
        EXPECT_EQ(f->spnedtmulti->value(), c.multiple);
        EXPECT_EQ(f->edtafter->text(), c.after);
        EXPECT_EQ(f->rbbonus->isChecked(), c.bonus);
        EXPECT_EQ(f->rbwin->isChecked(), !c.bonus);
        EXPECT_EQ(f->pg1->currentIndex(), c.tab);
        EXPECT_EQ(f->pgcParam->currentIndex(), c.tab);
    }
}

TEST_F(R9Filter, GroupsSurviveTheFrame)
{
    const Json params = Json::array({Group(10, 2), Json{{"bo", "500-8000"}, {"ct", 1}, {"nu", 30}, {"mu", 1}}});
    TfaR9Filter* f = Make(Json{{"params", params}});
    ASSERT_EQ(f->lstparam.size(), 2);
    EXPECT_EQ(f->ReadToCfg(), params);
    EXPECT_EQ(f->lblparamcount->text(), QStringLiteral("您添加了2组参数"));
    EXPECT_EQ(f->pg1->currentIndex(), 0);   // loading switches no tab
    // Text that is not a number must not reach the store: the default count, 5000, is saved in its
    // place.
    f->edtafter->setText(QStringLiteral("abc"));
    // Free also ends the frame, so f must not be used after this call. That is why it is a plain
    // pointer here and not a unique_ptr.
    TfaBet::Free(f);   // stores the settings
    EXPECT_EQ(UserSettings["TfaR9Filter"]["params"], params);
    EXPECT_EQ(UserSettings["TfaR9Filter"]["edtafter"], 5000);

    // Called without settings, so this frame loads what the freed one stored.
    std::unique_ptr<TfaR9Filter> again(Make());
    ASSERT_EQ(again->lstparam.size(), 2);
    EXPECT_EQ(again->lstparam[1]->paramcfg(), params[1]);
    EXPECT_EQ(again->lstparam[1]->objectName(), QStringLiteral("r9pr2"));

    // An empty stored list tells nothing.
    std::unique_ptr<TfaR9Filter> none(Make(Json{{"params", Json::array()}}));
    EXPECT_TRUE(none->lstparam.isEmpty());
    EXPECT_TRUE(none->lblparamcount->text().isEmpty());
}

TEST_F(R9Filter, CoinRelevantTotal)
{
    std::unique_ptr<TfaR9Filter> f(Make(Json{{"params", Json::array({Group(10, 2), Group(10, 1)})}}));
    // A group counts only when its count, before the multiple, is above the limit. At limit 10
    // both groups of 10 drop out, even the one that makes 20; at limit 5 they give 10 * 2 + 10 * 1
    // = 30.
    EXPECT_EQ(f->CalTotalFLCount(10), 0);
    EXPECT_EQ(f->CalTotalFLCount(5), 30);
    std::unique_ptr<TfaR9Filter> none(Make(Json{{"params", Json::array()}}));
    EXPECT_EQ(none->CalTotalFLCount(10), 0);
}

} // namespace

/*
 * Builds a small bet from three matches, has the calculator turn it into two JSON values, and
 * checks the prize forecast that TfmJcYZBonus makes of them. The fixture prepares matchjs and
 * codesjs before each test. One test loads the page in the form's web view and drives it through
 * scripts, so there Open() must succeed before Js(), Display(), Label() or Click() is used. The
 * other never shows its form and reads the generated HTML strings directly, which suits hand-made
 * input.
 */
#include "PageJs.h"

#include "ui/kit/fraHtml.h"
#include "ui/codes/frmJcYZBonus.h"
#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uJcList.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Three matches (one with a name that looks like markup), 2*1 and 3*1, multiple 2.
class PrizeReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The odds are written here as win, draw, loss, while the item arrays are indexed by
        // result: 3 for a win, 1 for a draw, 0 for a loss. So sp[0] goes to SP[3] and sp[2] to
        // SP[0]; index 2 is left alone.
        const struct {
            int index;
            const char* host;
            const char* away;
            double sp[3], rq[3];
            int handicap;
        } rows[] = {
            {1001, "<b>曼联</b> & 切尔西", "阿森纳", {1.85, 3.2, 4.1}, {3.6, 3.4, 1.9}, -1},
            {1002, "拜仁", "多特蒙德", {2.1, 3.0, 3.3}, {4.0, 3.5, 1.6}, 1},
            {2003, "皇马", "巴萨", {1.5, 3.9, 5.0}, {2.6, 3.3, 2.4}, -1},
        };
        for (const auto& r : rows) {
            auto it = std::make_unique<TJcItem>();
            it->Index = r.index;
            it->Hosts = QString::fromUtf8(r.host);
            it->Away = QString::fromUtf8(r.away);
            it->SP[3] = r.sp[0];
            it->SP[1] = r.sp[1];
            it->SP[0] = r.sp[2];
            it->RQSP[3] = r.rq[0];
            it->RQSP[1] = r.rq[1];
            it->RQSP[0] = r.rq[2];
            it->lotlose = r.handicap;
            // The calculator receives a plain pointer. Moving the unique_ptr into items afterwards
            // does not move the match itself, so the pointer stays good.
            calc.SelMatchs << it.get();
            items.push_back(std::move(it));
        }
        calc.ACode = QStringLiteral("0=3/0/T,1=5/4/F,2=3/7/F");
        calc.Asms = QStringLiteral("2*1,3*1");
        calc.AMulit = 2;
        matchjs = calc.GetMatchsMinMaxSp();
        codesjs = calc.CalcHitCodes();
    }

    // Works on the form member, so it needs a form made by Open().
    QVariant Js(const QString& script) { return PageJs(form->fhtml1->WebBrowser1->page(), script); }

    bool Open()
    {
        form = std::make_unique<TfmJcYZBonus>();
        form->PMulit = 2;
        form->ShowYZBonus(matchjs, codesjs);
        // The spy is connected before show() so that the end of the load cannot slip by. A load
        // that ends but reports false fails Open() just as a timeout of 30 seconds does.
        QSignalSpy done(form->fhtml1->WebBrowser1, &QWebEngineView::loadFinished);
        form->show();
        return done.wait(30000) && done.last().value(0).toBool();
    }

    QString Display(const QString& id)
    {
        // The computed style also reflects rules from style sheets, which the element's own style
        // attribute would not show.
        return Js(QStringLiteral("getComputedStyle(document.getElementById('%1')).display").arg(id)).toString();
    }
    QString Label(const QString& id)
    {
        return Js(QStringLiteral("document.getElementById('%1').innerText").arg(id)).toString();
    }
    // The trailing 0 gives the script a plain number as its result, since click() itself yields
    // undefined.
    void Click(const QString& id) { Js(QStringLiteral("document.getElementById('%1').click(); 0").arg(id)); }

    // Owns the matches that calc points to. Members are destroyed in reverse order, so declaring
    // items before calc keeps the matches alive until calc is gone.
    std::vector<std::unique_ptr<TJcItem>> items;
    TCalcTouZhuCode calc;
    Json matchjs, codesjs;
    std::unique_ptr<TfmJcYZBonus> form;
};

TEST_F(PrizeReportTest, ShowsTheForecastAndOpensOneSplitTableAtATime)
{
    ASSERT_EQ(codesjs.size(), 2u);  // three hits (2*1 and 3*1), two hits (2*1 only)
    ASSERT_TRUE(Open());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("竞彩投注预测奖金明细"));
    EXPECT_EQ(form->btnok->text(), QStringLiteral("关闭"));
    EXPECT_FALSE(form->btncancel->isVisible());

    // The overall range runs from the minimum of the fewest hits, the last entry, to the maximum
    // of the most hits, the first entry.
    const QString range = QStringLiteral("奖金范围: %1 - %2元")
                              .arg(QString::number(codesjs[1]["minbonustotal"].get<double>(), 'f', 2),
                                   QString::number(codesjs[0]["maxbonustotal"].get<double>(), 'f', 2));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_prix_range').innerText")).toString(), range);
    // Columns 2串1 and 3串1; the row of two hits has no 3串1 entry and shows 0.
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_ggfses').innerText")).toString().simplified(),
              QStringLiteral("2串1 3串1 最小 最大"));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjfb_tip').rows[3].cells[2].innerText")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjfb_tip').rows[3].className")).toString(),
              QStringLiteral("jjmx_ggfses2"));

    // Team names stay text.
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_tzfbTab').rows[1].cells[1].innerText")).toString(),
              QStringLiteral("<b>曼联</b> & 切尔西 VS 阿森纳"));
    // The three b elements belong to the page itself. If the first team's name were inserted as
    // markup, its own b element would raise the count.
    EXPECT_EQ(Js(QStringLiteral("document.querySelectorAll('#jjmx_tzfbTab b').length")).toInt(), 3);
    // Handicap-only match: no plain picks in the first row; plain-only match: none in the second.
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_tzfbTab').rows[3].cells[3].innerHTML")).toString(),
              QStringLiteral("&nbsp;"));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_tzfbTab').rows[2].cells[1].innerHTML")).toString(),
              QStringLiteral("&nbsp;"));
    // After the heading row each match takes two rows, so rows 3 and 4 are the second match. Its
    // handicap odds for draw and loss, 3.5 and 1.6, appear with two decimals.
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('jjmx_tzfbTab').rows[4].cells[1].innerText")).toString(),
              QStringLiteral("平(3.50)负(1.60)"));

    // The ids pair up with the labels: the first number is 1 for a minimum and 2 for a maximum,
    // the second is the row counted from 0. So min1 controls hit_split_1_1 and max0 controls
    // hit_split_2_0.
    EXPECT_EQ(Display(QStringLiteral("hit_split_1_1")), QStringLiteral("none"));
    Click(QStringLiteral("min1"));
    EXPECT_EQ(Display(QStringLiteral("hit_split_1_1")), QStringLiteral("block"));
    EXPECT_EQ(Label(QStringLiteral("min1")), QStringLiteral("[收起]"));
    QTest::qWait(300);  // let the view repaint before the picture
    form->grab().save(QStringLiteral("/tmp/prizereport-open.png"));

    // Another row's label closes the open table and opens its own.
    Click(QStringLiteral("max0"));
    EXPECT_EQ(Display(QStringLiteral("hit_split_1_1")), QStringLiteral("none"));
    EXPECT_EQ(Label(QStringLiteral("min1")), QStringLiteral("[明细]"));
    EXPECT_EQ(Display(QStringLiteral("hit_split_2_0")), QStringLiteral("block"));
    EXPECT_EQ(Label(QStringLiteral("max0")), QStringLiteral("[收起]"));
    // The split table lists every line of the maximum with its total.
    const Json& top = codesjs[0]["hitdetail"][0];
    // The expected count is taken from the calculator's own maxdis list, so the check follows the
    // data instead of a fixed number.
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('#hit_split_2_0 tr:nth-child(2) td:nth-child(2)').innerText"))
                  .toString(),
              QStringLiteral("%1注").arg(top["maxdis"].size()));
    // A second click on the same label closes it.
    Click(QStringLiteral("max0"));
    EXPECT_EQ(Display(QStringLiteral("hit_split_2_0")), QStringLiteral("none"));
    EXPECT_EQ(Label(QStringLiteral("max0")), QStringLiteral("[明细]"));

    form->grab().save(QStringLiteral("/tmp/prizereport.png"));
    form->btnok->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrizeReportTest, SingleNumberOfHitsShowsItsOwnRangeAndEmptyCasesStayWellFormed)
{
    TfmJcYZBonus page;
    page.PMulit = 1;
    // Only the entry for three hits is kept, so both ends of the range must come from that one
    // entry.
    Json one = Json::array({codesjs[0]});
    page.ShowYZBonus(matchjs, one);
    EXPECT_TRUE(page.jjfw.contains(QStringLiteral("<span>%1</span> - %2元")
                                       .arg(QString::number(codesjs[0]["minbonustotal"].get<double>(), 'f', 2),
                                            QString::number(codesjs[0]["maxbonustotal"].get<double>(), 'f', 2))));
    // A single entry has row number 0, so an id ending in _1 would mean a table for a row that
    // does not exist.
    EXPECT_FALSE(page.cfmx.contains(QStringLiteral("hit_split_1_1")));
    EXPECT_TRUE(page.bz.endsWith(QStringLiteral("</div>\r\n")));
    // Markup of the names never reaches the page.
    EXPECT_FALSE(page.PageHtml().contains(QStringLiteral("<b>曼联")));

    // A maximum case without lines still makes one row, never a zero row span.
    Json hollow = Json::array({{{"hitnum", 2},
                                {"hitdetail", Json::array({{{"ggtype", 2},
                                                            {"zjcount", 1},
                                                            {"minbonus", 3.0},
                                                            {"maxbonus", 0.0},
                                                            {"mindis", Json::array({"1.5*2元=x"})},
                                                            {"maxdis", Json::array()}}})},
                                {"minbonustotal", 3.0},
                                {"maxbonustotal", 0.0}}});
    page.ShowYZBonus(matchjs, hollow);
    EXPECT_FALSE(page.cfmx.contains(QStringLiteral("rowspan=\"0\"")));
    // An empty maxdis is counted as 0 lines, yet its cell spans one row and is followed by a blank
    // filler cell, which keeps the table's columns aligned.
    EXPECT_TRUE(page.cfmx.contains(QStringLiteral("<td rowspan=\"1\">0注</td><td>&nbsp;</td>")));
}

}  // namespace

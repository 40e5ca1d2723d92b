// The jingcai follow-up filter's windows: the confirmation of the filtered tickets (cost text,
// multiple, agreement) and the filter window's round trip on the jingcai form against the local
// service's filter pages: the answer taken with the handicap outcomes put back, a second pass on
// it, and malformed answers refused.
#include "DgConfirmFixture.h"
#include "HtmlFramePage.h"
#include "JcFilterPageAnswer.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"
#include "jingcai/frmfiltercompro.h"
#include "lottery/CodeFilter.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/fraDgProtocolBat.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// UseFilterService comes after the base SetUp, so the fixture's service is already there when the
// filter pages are brought in.
class FiltercomproTest : public DgConfirmFixture {
protected:
    void SetUp() override
    {
        DgConfirmFixture::SetUp();
        UseFilterService();
    }
};

// The cost is count times multiple times 2: 50 tickets at 10 times give 1000. The largest case,
// 1999998000000, does not fit in 32 bits, so the product needs a wider type.
TEST_F(FiltercomproTest, CostTextAndMultiple)
{
    struct Case {
        int count, multiple;
        const char* text;
    } cases[] = {
        {50, 10, "您的方案共<B>50</B>注，<B>10</B>倍投注，购需要<B>1000</B>元，请确认！"},
        {1000000, 999999, "您的方案共<B>1000000</B>注，<B>999999</B>倍投注，购需要<B>1999998000000</B>元，请确认！"},
        // Outside the edit's range the multiple is held to it, so what is shown is what is bought.
        {7, 0, "您的方案共<B>7</B>注，<B>1</B>倍投注，购需要<B>14</B>元，请确认！"},
        {7, 1500000, "您的方案共<B>7</B>注，<B>999999</B>倍投注，购需要<B>13999986</B>元，请确认！"},
    };
    for (const Case& c : cases) {
        TfmFiltercompro d(nullptr, c.multiple, c.count);
        const QString page = LastPage(d.faHtml1);
        EXPECT_TRUE(page.contains(QStringLiteral("<p class=\"STYLE1\">  ") + QString::fromUtf8(c.text) + "</p></body>"))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral(".STYLE1 {height: 33px;")));
        // The edit and FmatchMulti must agree after clamping; otherwise the text could show one
        // multiple while another is passed on.
        EXPECT_EQ(d.spsknspndtmultiple->value(), d.FmatchMulti);
    }

    TfmFiltercompro d(nullptr, 10, 5);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("代购确认"));
    EXPECT_EQ(d.clientSize().height(), TfmFiltercompro::ClosedHeight);
    EXPECT_EQ(d.spsknspndtmultiple->minimum(), 1);
    EXPECT_EQ(d.spsknspndtmultiple->maximum(), 999999);
    EXPECT_TRUE(d.spsknchckrdbx5->isChecked());
    EXPECT_TRUE(d.fdgprtclbt1->isHidden());
    // Changing the edit must update both the field and the page: 5 tickets, 3 times, 2 each, makes
    // 30.
    d.spsknspndtmultiple->setValue(3);
    EXPECT_EQ(d.FmatchMulti, 3);
    EXPECT_TRUE(LastPage(d.faHtml1).contains(QStringLiteral("<B>3</B>倍投注，购需要<B>30</B>元")));
}

// The lambda clicks the link twice, so the agreement opens and closes again and the window returns
// to its first height.
TEST_F(FiltercomproTest, TheLinkShowsTheBatchAgreementAndTheTickRules)
{
    TfmFiltercompro d(nullptr, 10, 5);
    ExpectUntickedAgreementRefused(d, d.spsknchckrdbx5, [&] {
        QTest::mouseClick(d.spsknlbl1, Qt::LeftButton);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("隐藏"));
        EXPECT_EQ(d.clientSize().height(), TfmFiltercompro::OpenHeight);
        EXPECT_TRUE(d.fdgprtclbt1->isVisible());
        // The button has to move below the opened agreement, and further down back inside the
        // closed height, or it would be covered or cut off.
        EXPECT_GT(d.btnok->y(), d.fdgprtclbt1->geometry().bottom());
        EXPECT_TRUE(d.fdgprtclbt1->xhtml.contains(QStringLiteral("Vornex批量过滤协议")));
        QTest::mouseClick(d.spsknlbl1, Qt::LeftButton);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("查看"));
        EXPECT_EQ(d.clientSize().height(), TfmFiltercompro::ClosedHeight);
        EXPECT_TRUE(d.fdgprtclbt1->isHidden());
        EXPECT_LT(d.btnok->geometry().bottom(), TfmFiltercompro::ClosedHeight);
    });
}

// ---- the round trip ------------------------------------------------------------------------------

// Three matches: a plain one, a banker, and a handicap match after the banker.
std::vector<TJcWebFilterMatch> Matches(const QDateTime& now)
{
    std::vector<TJcWebFilterMatch> list;
    // One pick string per match, each character an outcome. The handicap match uses 7 and 4, which
    // travel to the filter page as 3 and 0.
    const char* const picks[] = {"31", "0", "74"};
    for (int k = 0; k < 3; ++k) {
        TJcWebFilterMatch m;
        // Weekday times 1000 plus a running number from 1: a Wednesday gives 3001, 3002 and 3003.
        m.index = now.date().dayOfWeek() * 1000 + 1 + k;
        m.kickoff = QDateTime(now.date(), QTime(19, 30));
        m.deadline = m.kickoff.addSecs(-600);
        m.hosts = QStringLiteral("主队%1").arg(k);
        m.away = QStringLiteral("客队%1").arg(k);
        m.handicap = k == 2 ? -1 : 0;
        m.pl[0] = 1.5, m.pl[1] = 3.2, m.pl[2] = 5.0;
        m.sp[0] = 1.45, m.sp[1] = 3.1, m.sp[2] = 5.6;
        m.rqsp[0] = 2.9, m.rqsp[1] = 3.3, m.rqsp[2] = 2.1;
        m.picks = QString::fromLatin1(picks[k]);
        m.banker = k == 1;
        list.push_back(m);
    }
    return list;
}

// Describes the same picks as Matches. Numbers before the equals sign are match positions, and the
// banker, match 1, stands ahead of the $ sign. The tickets nevertheless follow match order, so the
// banker's 0 is their middle digit.
const QString kExpression = QStringLiteral("SPF|1=0$0=3/1,2=7/4|3*1|1-1");

TJcWebFilterPass Pass(const QDateTime& now)
{
    TJcWebFilterPass pass;
    pass.matches = Matches(now);
    pass.expression = kExpression;
    pass.passSize = 3;
    pass.issue = QStringLiteral("26121");
    pass.time = now;
    pass.planId = 8801;
    return pass;
}

// Checks how the arguments map to the form's fields: the pass size 3 becomes ggType, the plan 8801
// betId and the issue issueId, next to the two data strings.
TEST_F(FiltercomproTest, TheJingcaiForm)
{
    TJcWebFilterValues v;
    v.dataVal = QStringLiteral("item");
    v.singleCodes = QStringLiteral("packed");
    const QString html = WebFilterFormHtml(JcWebFilterForm(v, 3, QStringLiteral("26121"), GetServerTime(), 8801));
    EXPECT_TRUE(html.contains(QStringLiteral("action=\"%1\"").arg(service->baseUrl() + WebFilterJcPath)));
    EXPECT_TRUE(html.contains(QStringLiteral("<input type=\"submit\" style=\"display:none;\" value=\"GO竞猜投注\" />")));
    for (const char* field : {"name=\"ggType\" value=\"3\"", "name=\"betId\" value=\"8801\"", "name=\"issueId\" value=\"26121\"",
                              "name=\"dataVal\" value=\"item\"", "name=\"singleCodes\" value=\"packed\""})
        EXPECT_TRUE(html.contains(QString::fromUtf8(field))) << field;
}

// FcodeJcdz is both input and output. Empty at first, it is filled with the tickets from the
// matches, 2 x 1 x 2 = 4, and each pass leaves in it what the next one starts from. codecambio
// receives the same tickets in the handicap digits.
TEST_F(FiltercomproTest, TheAnswerComesBackWithItsHandicapOutcomesAndASecondPassFiltersIt)
{
    const TJcWebFilterPass pass = Pass(GetServerTime());
    QStringList FcodeJcdz, codecambio;
    // At least one win: 303, 300 and 103 stay; 100 goes.
    ui->answerDialog(ConfirmOnTheFilterPage(
        kJcFilterPath, QStringLiteral("共4注"),
        QStringLiteral("document.getElementById('onS').checked = true; document.getElementById('minS').value = '1';")));
    ASSERT_TRUE(RunJcWebFilter(nullptr, pass, FcodeJcdz, codecambio));
    EXPECT_EQ(FcodeJcdz, QStringList({"303", "300", "103"}));
    // Only the third digit changes, as only the third match has a handicap: 3 becomes 7 and 0
    // becomes 4. A 3 or 0 in the first two places must stay.
    EXPECT_EQ(codecambio, QStringList({"307", "304", "107"}));

    // The second pass sends the first pass's tickets; at most one loss drops 300.
    ui->answerDialog(ConfirmOnTheFilterPage(
        kJcFilterPath, QStringLiteral("共3注"),
        QStringLiteral("document.getElementById('onF').checked = true; document.getElementById('maxF').value = '1';")));
    ASSERT_TRUE(RunJcWebFilter(nullptr, pass, FcodeJcdz, codecambio));
    // 300 holds two losses and goes; 303 and 103 hold one each, from the banker, and stay. The
    // page offered 3 tickets, not 4, which proves that the first result was sent.
    EXPECT_EQ(FcodeJcdz, QStringList({"303", "103"}));
    EXPECT_EQ(codecambio, QStringList({"307", "107"}));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(FiltercomproTest, MalformedAnswersAreRefusedWhole)
{
    const TJcWebFilterPass pass = Pass(GetServerTime());
    // Each answer starts with a valid ticket, so keeping just the good part would show. The second
    // ticket is too short, has a 7 where the page's own digit would be 3, or contains a letter.
    const char* const answers[] = {"303,30", "303,307", "303,3x0"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        QStringList FcodeJcdz, codecambio = {"kept"};
        // Counted before the pass because asked() keeps growing over the loop. Two more are
        // expected: the filter window and the error box.
        const size_t asked = ui->asked().size();
        ui->answerDialog(ConfirmOnTheFilterPage(
            kJcFilterPath, QStringLiteral("共4注"), QStringLiteral("document.getElementById('codes').value = '%1';").arg(answer)));
        ui->answerDialog(mrOk);   // the error box
        EXPECT_FALSE(RunJcWebFilter(nullptr, pass, FcodeJcdz, codecambio));
        ASSERT_EQ(ui->asked().size(), asked + 2);
        EXPECT_TRUE(ui->asked().back().text.contains(ReturnedCodesRefused));
        // What was sent stays for the next pass; nothing of the answer is kept.
        EXPECT_EQ(FcodeJcdz, QStringList({"303", "300", "103", "100"}));
        EXPECT_EQ(codecambio, QStringList({"kept"}));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// The slash belongs to the expression's notation, not to a match's picks, so the third row cannot
// be read.
TEST_F(FiltercomproTest, AnUnreadableRowEndsThePassBeforeTheWindow)
{
    TJcWebFilterPass pass = Pass(GetServerTime());
    pass.matches[2].picks = QStringLiteral("7/4");
    QStringList FcodeJcdz, codecambio = {"kept"};
    ui->answerDialog(mrOk);   // the error box
    EXPECT_FALSE(RunJcWebFilter(nullptr, pass, FcodeJcdz, codecambio));
    // A single dialog, the error box, shows that the filter window was not opened.
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("请复制正确的号码格式！")));
    // Unlike after a refused answer, no tickets were built, so the list stays empty. codecambio is
    // untouched in both cases.
    EXPECT_TRUE(FcodeJcdz.isEmpty());
    EXPECT_EQ(codecambio, QStringList({"kept"}));
}

} // namespace

// The proxy-purchase confirmation against the suite's local service over HTTP: the coin fee and
// cost texts, the options, the agreement fetched once and shown by "查看", and the refusal of an
// unticked agreement.
#include "PageJs.h"
#include "ProxyFeeCases.h"
#include "DgConfirmFixture.h"
#include "TestSupport.h"

#include "ConfigDocs.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/AnsiCodec.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/fraDgProtocolBat.h"
#include "ui/purchase/frmDgConfirm.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The heading "服务端代购协议" differs from the built-in text's "委托代购协议", so a test can tell from the
// shown page which of the two texts it got.
const char* const kServiceProtocol = "<h2 id=\"svc\">服务端代购协议</h2><ol><li>第一条</li></ol>";

// Stores an agreement in the service's configuration before a test body runs. A dialog shown in
// these tests therefore fetches kServiceProtocol unless the test overwrites that entry or
// redirects the address. The helpers wait for the work that outlasts the show: the fetch, the
// creation of the web view and the loading of its page.
class DgConfirmTest : public DgConfirmFixture {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because the next line already writes through the
        // service's database.
        DgConfirmFixture::SetUp();
        vsvc::setServiceCfg(service->db(), "wtdgprotocol", kServiceProtocol);
    }

    static void ClickLink(TfmDgConfirm& d) { QTest::mouseClick(d.spsknlbl1, Qt::LeftButton); }
    // The dialog is up and its agreement has been asked for (the fetch runs after the show).
    static void WaitFetched(TfmDgConfirm& d)
    {
        // Waits for the load flag and for a text. Tests compare the request count and xhtml right
        // after this, so returning before the fetch has ended would make them fail at random.
        ASSERT_EVENTUALLY(d.fdgprtcl->fload && !d.fdgprtcl->xhtml.isEmpty(), 20000);
    }
    static QString Body(TfaHtml* frame)
    {
        // The frame's web view can still be null here. qWaitFor keeps the event loop running, so
        // the view can come into being during the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->WebBrowser1 != nullptr; }, 20000));
        // A failed EXPECT doesn't leave the function, so without this check the script call below
        // would dereference a null view.
        if (!frame->WebBrowser1)
            return {};
        QString text;
        // The page may still be loading: empty until its body has arrived.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // innerText gives the rendered text without its tags, so callers compare against plain
            // words. The test on document.body keeps the script from throwing while there is no
            // body yet.
            text = PageJs(frame->WebBrowser1->page(), QStringLiteral("document.body ? document.body.innerText : ''"))
                       .toString();
            return !text.isEmpty();
        }, 30000));
        return text;
    }
};

TEST_F(DgConfirmTest, CoinFeeAndCaptionFollowTheTable)
{
    for (const ProxyFeeCase& c : ProxyFeeCases()) {
        SCOPED_TRACE(c.name);
        // The rate is set before the dialog is made, and a new dialog for each case keeps the
        // previous case's bets and multiple out of the fee.
        PreferentialRates[1] = c.rate;
        TfmDgConfirm d;
        d.SetNumber(c.bets);
        EXPECT_EQ(d.GetFl(), c.fee);
        EXPECT_EQ(d.spsknchckrdbx1->text(), QStringLiteral("%1Fenlo币").arg(c.fee));
        d.Setmultiple(5);
        // The fee follows the number of bets alone: going to multiple 5 leaves it where it was.
        EXPECT_EQ(d.GetFl(), c.fee);
    }
    TfmDgConfirm d;
    // FL0 waives the fee whatever the bets are. It is a plain field, so it is set before
    // SetNumber, after which the caption is expected to read 0.
    d.FL0 = true;
    d.SetNumber(3);
    EXPECT_EQ(d.GetFl(), 0);
    EXPECT_EQ(d.spsknchckrdbx1->text(), QStringLiteral("0Fenlo币"));
}

TEST_F(DgConfirmTest, CostTexts)
{
    struct Case {
        const char* name;
        bool batch;
        double cjb;
        int64_t number;
        int multiple, groups;
        const char* text;
    };
    // The cost is bets × multiple × 2 yuan: 10 × 5 × 2 = 100, and for the batch 12 × 2 × 2 = 48,
    // where the 3 groups are shown but not counted in. Vouchers count in whole yuan and up to the
    // cost: 30.9 pays 20 of 20, 5.5 pays 5 and leaves 15, and 0.5 counts as none, which drops the
    // voucher sentence.
    const Case cases[] = {
        {"multiple 5", false, 0, 10, 5, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>10</B>注，选择的倍数为<B>5</B>倍，代购需要<B>100</B>元，请确认！"},
        {"vouchers cover it", false, 30.9, 10, 1, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>10</B>注，选择的倍数为<B>1</B>倍，代购需要<B>20</B>元，"
         "扣除<B>20</B>元彩金券后还需支付<B>0</B>元，请确认！"},
        {"half a yuan is no voucher", false, 0.5, 10, 1, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>10</B>注，选择的倍数为<B>1</B>倍，代购需要<B>20</B>元，请确认！"},
        {"vouchers in part", false, 5.5, 10, 1, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>10</B>注，选择的倍数为<B>1</B>倍，代购需要<B>20</B>元，"
         "扣除<B>5</B>元彩金券后还需支付<B>15</B>元，请确认！"},
        {"multiple 0 costs as 1, shown as stored", false, 0, 3, 0, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>3</B>注，选择的倍数为<B>0</B>倍，代购需要<B>6</B>元，请确认！"},
        {"more bets than 32 bits hold", false, 0, 3000000000, 1, 0,
         "您选择的是<B>8转4</B>模式，处理后为<B>3000000000</B>注，选择的倍数为<B>1</B>倍，代购需要<B>6000000000</B>元，请确认！"},
        {"batch", true, 0, 12, 2, 3,
         "您发起的方案共<B>3</B>组，总共<B>12</B>注，选择的倍数为<B>2</B>倍，代购需要<B>48</B>元，请确认！"},
        {"batch with vouchers", true, 100, 12, 2, 3,
         "您发起的方案共<B>3</B>组，总共<B>12</B>注，选择的倍数为<B>2</B>倍，代购需要<B>48</B>元，"
         "扣除<B>48</B>元彩金券后还需支付<B>0</B>元，请确认！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The play state's detail type says nothing of the purchase confirmed (the bet log buys a
        // plan again while the batch page is on show).
        LotDetType = c.batch ? dtNone : dtBatch;
        CurUser.CJB = c.cjb;
        TfmDgConfirm d(nullptr, c.batch);
        d.SetCodeMode(QStringLiteral("8转4"));
        // groupcount is a plain field that redraws nothing by itself, so it is assigned ahead of
        // the two setters.
        d.groupcount = c.groups;
        d.Setmultiple(c.multiple);
        d.SetNumber(c.number);
        const QString page = LastPage(d.faHtml1);
        // The match runs from the opening tag to the closing one, so a voucher sentence added
        // where none belongs fails as well as a wrong number.
        EXPECT_TRUE(page.contains(QStringLiteral("<p class=\"STYLE1\">  ") + QString::fromUtf8(c.text) + "</p>"))
            << page.toStdString();
        // The batch texts leave the coin caption to the caller.
        EXPECT_EQ(d.spsknchckrdbx1->text(), c.batch ? QStringLiteral("1000Fenlo币")
                                                              : QStringLiteral("%1Fenlo币").arg(c.number * 10));
    }
}

TEST_F(DgConfirmTest, OptionsAndMultiple)
{
    TfmDgConfirm d;
    EXPECT_EQ(d.clientSize(), QSize(445, 368));
    EXPECT_EQ(d.SerFreeMode(), 0);
    EXPECT_EQ(d.TransMode(), 0);
    // The first button of both option pairs and the agreement tick are on from the start.
    EXPECT_TRUE(d.spsknchckrdbx1->isChecked() && d.spsknchckrdbx3->isChecked() && d.spsknchckrdbx5->isChecked());

    d.SetSerFreeMode(1);
    d.SetTransMode(1);
    // The buttons work in pairs: choosing mode 1 has to clear the button of mode 0, or two options
    // would appear chosen at once.
    EXPECT_TRUE(d.spsknchckrdbx2->isChecked() && !d.spsknchckrdbx1->isChecked());
    EXPECT_TRUE(d.spsknchckrdbx4->isChecked() && !d.spsknchckrdbx3->isChecked());
    EXPECT_EQ(d.SerFreeMode(), 1);
    EXPECT_EQ(d.TransMode(), 1);

    // Checking by code runs the click handlers, as the batch page relies on.
    d.spsknchckrdbx1->setCheckedByCode(true);
    d.spsknchckrdbx3->setCheckedByCode(true);
    EXPECT_EQ(d.SerFreeMode(), 0);
    EXPECT_EQ(d.TransMode(), 0);
    EXPECT_FALSE(d.spsknchckrdbx2->isChecked());
    d.spsknchckrdbx4->click();
    EXPECT_EQ(d.TransMode(), 1);

    d.SetNumber(2);
    // The spin box drives the multiple and the cost text together: 2 bets × 7 × 2 yuan = 28.
    d.spsknspndtmultiple->setValue(7);
    EXPECT_EQ(d.multiple(), 7);
    EXPECT_TRUE(LastPage(d.faHtml1).contains(QStringLiteral("代购需要<B>28</B>元")));
    // A 0 entered in the spin box becomes 1, so the cost is 2 × 1 × 2 = 4. Setmultiple(0), in
    // contrast, keeps the 0 and merely costs as 1.
    d.spsknspndtmultiple->setValue(0);
    EXPECT_EQ(d.multiple(), 1);
    EXPECT_TRUE(LastPage(d.faHtml1).contains(QStringLiteral("代购需要<B>4</B>元")));
}

TEST_F(DgConfirmTest, AgreementFetchedOnceOnShowAndShownByTheLink)
{
    // Requests are compared as differences from this count, so those made by earlier tests don't
    // matter.
    const int64_t before = vsvc::proxyProtocolRequests();
    TfmDgConfirm d;
    // Building the dialog must not ask the service; the request belongs to showing it.
    EXPECT_EQ(vsvc::proxyProtocolRequests(), before);
    // The answer is registered before execDialog, which blocks. It runs while the dialog is open,
    // and its return value becomes the dialog's result.
    ui->answerDialog([&](QDialog*) {
        WaitFetched(d);
        EXPECT_EQ(vsvc::proxyProtocolRequests(), before + 1);
        EXPECT_EQ(d.fdgprtcl->xhtml, QString::fromUtf8(kServiceProtocol));
        EXPECT_TRUE(d.fdgprtcl->isHidden());

        ClickLink(d);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("隐藏"));
        EXPECT_EQ(d.clientSize().height(), 556);
        EXPECT_TRUE(d.fdgprtcl->isVisible());
        EXPECT_TRUE(d.fdgprtclbt1->isHidden());
        // Opening makes the dialog 188 higher, from 368 to 556, and the buttons must move down
        // with it or the agreement would cover them.
        EXPECT_GT(d.btnok->y(), d.fdgprtcl->geometry().bottom());
        EXPECT_TRUE(Body(d.fdgprtcl).contains(QStringLiteral("服务端代购协议")));

        ClickLink(d);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("查看"));
        EXPECT_EQ(d.clientSize().height(), 368);
        EXPECT_TRUE(d.fdgprtcl->isHidden() && d.fdgprtclbt1->isHidden());
        EXPECT_LT(d.btnok->geometry().bottom(), 368);
        // Opening a second time must reuse the text already held; the request count after the
        // dialog closes confirms it.
        ClickLink(d);
        EXPECT_TRUE(d.fdgprtcl->isVisible());
        return int(mrCancel);
    });
    EXPECT_EQ(UiServices::instance().execDialog(&d), mrCancel);
    EXPECT_EQ(vsvc::proxyProtocolRequests(), before + 1);
}

TEST_F(DgConfirmTest, NoAgreementFromTheServiceShowsTheBuiltInText)
{
    // Two stored texts without content, and an address where the service isn't. Each has to end in
    // the same fallback.
    const std::function<void()> breaks[] = {
        [] { vsvc::setServiceCfg(service->db(), "wtdgprotocol", ""); },
        [] { vsvc::setServiceCfg(service->db(), "wtdgprotocol", "  "); },
        [] { BaseUrl = QStringLiteral("http://127.0.0.1:1"); },
    };
    for (const auto& breakIt : breaks) {
        breakIt();
        TfmDgConfirm d;
        d.show();
        WaitFetched(d);
        // xhtml is the text in use and fhtml the built-in one. After a failed fetch they are
        // equal, and fload is still set, or WaitFetched would time out.
        EXPECT_EQ(d.fdgprtcl->xhtml, d.fdgprtcl->fhtml);
        EXPECT_TRUE(d.fdgprtcl->fhtml.contains(QStringLiteral("<h2 align=\"center\">委托代购协议</h2>")));
        EXPECT_TRUE(LastPage(d.fdgprtcl).contains(d.fdgprtcl->fstyle + d.fdgprtcl->fhtml));
        // Has to follow each pass, since the third case has replaced BaseUrl.
        UseService();
    }
}

TEST_F(DgConfirmTest, BatchShowsTheBatchAgreement)
{
    TfmDgConfirm d(nullptr, true);
    d.show();
    // This waits on the ordinary agreement's frame, which loads in a batch dialog too although the
    // link opens the other frame.
    WaitFetched(d);
    ClickLink(d);
    EXPECT_TRUE(d.fdgprtclbt1->isVisible());
    EXPECT_TRUE(d.fdgprtcl->isHidden());
    // The batch frame keeps its built-in text even though the service has an agreement stored.
    EXPECT_EQ(d.fdgprtclbt1->xhtml, d.fdgprtclbt1->fhtml);
    EXPECT_TRUE(Body(d.fdgprtclbt1).contains(QStringLiteral("Vornex批量过滤协议")));
}

TEST_F(DgConfirmTest, UntickedAgreementIsRefusedAndTheDialogStays)
{
    TfmDgConfirm d;
    ExpectUntickedAgreementRefused(d, d.spsknchckrdbx5);
}

TEST_F(DgConfirmTest, ClosedWhileTheAgreementIsAwaited)
{
    // Other test programs make and remove pages in the same folder meanwhile: only a page that
    // appears counts.
    const auto pages = [] {
        const QStringList list = QDir(GetTempDir()).entryList({QStringLiteral("~*.html")}, QDir::Files);
        return QSet<QString>(list.begin(), list.end());
    };
    const QSet<QString> pagesBefore = pages();
    const int64_t before = vsvc::proxyProtocolRequests();
    // Made on the heap because it is deleted in mid-wait. QPointer turns null at that moment,
    // which the test can wait for without touching the freed dialog.
    QPointer<TfmDgConfirm> d = new TfmDgConfirm;
    d->show();
    // Runs inside the fetch's wait: the dialog and its frames go away before the answer.
    QTimer::singleShot(0, [&] { delete d.data(); });
    ASSERT_EVENTUALLY(d.isNull(), 20000);
    // The request still arrives at the service after the dialog has gone, so its answer comes back
    // to nobody.
    ASSERT_EVENTUALLY(vsvc::proxyProtocolRequests() == before + 1, 20000);
    // Leaves the event loop running a little longer, so that a late answer reaching for the
    // deleted frames would show up here.
    QTest::qWait(200);
    // The frames took their pages with them, and nothing showed the answer afterwards.
    const QSet<QString> added = pages() - pagesBefore;
    EXPECT_TRUE(added.isEmpty()) << QStringList(added.values()).join(u' ').toStdString();
}
}

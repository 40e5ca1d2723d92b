// The confirmation of the jingcai filtered tickets under a real X server: the multiple typed into
// its spin edit, "查看"/"隐藏" and "确认代购" clicked with the pointer, as a user would.
#include "DgConfirmFixture.h"
#include "PageJs.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "jingcai/frmfiltercompro.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/fraDgProtocolBat.h"

#include <QLineEdit>
#include <QScreen>
#include <QWebEngineView>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FiltercomproE2e : public DgConfirmFixture {
protected:
    // The screen under the window (browser content included) into VORNEX_SHOT_DIR, when set.
    static void Shot(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("VORNEX_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(dir + u'/' + QLatin1String(name));
    }
};

TEST_F(FiltercomproE2e, TypedMultipleAgreementLinkAndConfirmation)
{
    E2E_NEEDS_DISPLAY();
    TfmFiltercompro d(nullptr, 10, 24);
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The multiple typed over the offered one.
        QLineEdit* edit = d.spsknspndtmultiple->findChild<QLineEdit*>();
        EXPECT_NE(edit, nullptr);
        ClickOn(d.spsknspndtmultiple);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("25"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.FmatchMulti == 25; }, 2000));
        EXPECT_TRUE(LastPage(d.faHtml1).contains(QStringLiteral("您的方案共<B>24</B>注，<B>25</B>倍投注，购需要<B>1200</B>元，请确认！")));

        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("隐藏"));
        EXPECT_EQ(d.clientSize().height(), TfmFiltercompro::OpenHeight);
        EXPECT_TRUE(d.fdgprtclbt1->isVisible());
        // The agreement's page shows its text.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.fdgprtclbt1->WebBrowser1 != nullptr; }, 20000));
        if (QWebEngineView* view = d.fdgprtclbt1->WebBrowser1) {
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return PageJs(view->page(), QStringLiteral("document.body ? document.body.innerText : ''"))
                    .toString()
                    .contains(QStringLiteral("Vornex批量过滤协议"));
            }, 30000));
        }
        Shot(d, "filtercompro-open.png");
        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("查看"));
        EXPECT_EQ(d.clientSize().height(), TfmFiltercompro::ClosedHeight);
        EXPECT_FALSE(d.fdgprtclbt1->isVisible());
        Shot(d, "filtercompro.png");

        ClickUntickedAgreementRefused(d, d.spsknchckrdbx5);
        return d.result();
    });
    ui->answerDialog(mrOk);   // the error box
    EXPECT_EQ(UiServices::instance().execDialog(&d), mrOk);
    EXPECT_EQ(d.FmatchMulti, 25);
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请您勾选同意Vornex软件委托代购协议！")));
}

} // namespace

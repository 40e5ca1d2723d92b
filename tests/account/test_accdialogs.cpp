// The VIP help and the balance hover window of the account centre.
#include "account/frmAccDetail.h"
#include "account/frmAccHelp.h"
#include "base/state/uAppVar.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One scripted UI per test, so queued answers and recorded link openings do not carry over from
// one test to the next; the skin is applied once for the whole suite.
class AccDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    ScopedScriptedUi ui;
};

TEST_F(AccDialogsTest, HelpShowsTheLevelsAndOpensTheSitePage)
{
    // The address ends with a slash, and the link below must come out with exactly one slash
    // before "help".
    Deploy::setValue(QStringLiteral("WebUrl"), QStringLiteral("http://127.0.0.1:18001/"));
    TfmAccHelp w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("帮助中心"));
    EXPECT_EQ(w.clientSize(), QSize(641, 462));
    EXPECT_EQ(w.btnok->text(), QStringLiteral("关 闭"));
    EXPECT_TRUE(w.btncancel->isHidden());

    // Every level's texts are on the window, inside it.
    const QRect client(QPoint(0, 0), w.clientSize());
    QStringList shown;
    for (QLabel* l : w.clientArea()->findChildren<QLabel*>()) {
        if (!l->isHidden() && !l->text().isEmpty()) {
            shown << l->text();
            // A label may sit inside another widget, so its corner is mapped to the client area
            // before its whole rectangle is compared.
            EXPECT_TRUE(client.contains(QRect(l->mapTo(w.clientArea(), QPoint(0, 0)), l->size())))
                << l->text().toStdString();
        }
    }
    // The list holds complete label texts, so each entry of the table must be one label's entire
    // text, not a part of it.
    for (const auto& level : TfmAccHelp::Levels())
        for (const QString& t : QStringList{level.label, level.condition} + level.benefits)
            EXPECT_TRUE(shown.contains(t)) << t.toStdString();
    // Two texts are spelled out here, because the loop above takes its expectations from the
    // window's own table.
    EXPECT_TRUE(shown.contains(QStringLiteral("享受福利：Fenlo币购买附赠（40%）")));
    EXPECT_TRUE(shown.contains(QStringLiteral("服务费收取优惠（25%）")));

    QTest::mouseClick(w.lbldetail, Qt::LeftButton);
    EXPECT_EQ(ui->openedUrls(), QStringList{QStringLiteral("http://127.0.0.1:18001/help/index/14")});

    // The button is named "btnok", yet the help must end with mrCancel.
    ui->answerClick(QStringLiteral("btnok"));
    EXPECT_EQ(UiServices::instance().execDialog(&w), mrCancel);
}

TEST_F(AccDialogsTest, DetailFillsOnEveryShow)
{
    TfmAccDetail w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("  详细"));
    EXPECT_EQ(w.clientSize(), QSize(236, 73));
    struct Case {
        double rmb, cj;
        const char* rmbText;
        const char* cjText;
    };
    // Both cases use the same window, so the second passes only if showing it reads the balances
    // again. 0.005 must round up to "0.01".
    for (const Case& c : {Case{1234.5, 0, "1,234.50", "0.00"}, Case{0.005, 1000000, "0.01", "1,000,000.00"}}) {
        CurUser.RMB = c.rmb;
        CurUser.CJB = c.cj;
        w.show();
        EXPECT_EQ(w.edtrmb->text(), QString::fromLatin1(c.rmbText));
        EXPECT_EQ(w.edtcj->text(), QString::fromLatin1(c.cjText));
        w.hide();
    }
}
}

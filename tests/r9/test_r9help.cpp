// The help window of the choose-9 page: its four tabs and panels, the shared texts of the first
// three, and the links of tab 0 and tab 3 reaching the browser as the local service's help pages.
#include "SuiteService.h"

#include "base/net/unt_http.h"
#include "platform/DeploySettings.h"
#include "r9/frmR9Help.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class R9Help : public SuiteService {
protected:
    // The panels shown, by name.
    static QStringList ShownPanels(const QDialog* d)
    {
        // A widget counts as visible only while its window is shown, so this is of use only inside
        // a dialog answer, while the dialog is open.
        QStringList shown;
        // The cast is unchecked: the dialog passed in must be a THelpDialogBase.
        for (const QFrame* p : static_cast<const THelpDialogBase*>(d)->panels)
            if (p->isVisible())
                shown << p->objectName();
        return shown;
    }
    static QStringList Texts(const QWidget* panel)
    {
        QStringList texts;
        // The search goes through nested children as well and includes hidden labels, so callers
        // look for a text and do not rely on its position.
        for (const QLabel* l : panel->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    }
    ScopedScriptedUi ui;
};

TEST_F(R9Help, OpensOnItsTabAndSwitchesPanels)
{
    // The answer is queued before the window opens, because ShowR9Help returns only after the
    // dialog is done. The checks run inside the answer, and its return value is the dialog's
    // result.
    ui->answerDialog([](QDialog* d) {
        auto* tabs = d->findChild<QTabBar*>(QStringLiteral("helppage"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("帮助中心"));
        EXPECT_EQ(tabs->count(), 4);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("  智能过滤  "));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("  购买按钮 "));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("  即时过关 "));
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("  组合参数 "));
        // This is the 3 passed to ShowR9Help below, not the tab bar's own default.
        EXPECT_EQ(tabs->currentIndex(), 3);
        // Comparing the whole list also proves that the other panels are hidden. Tabs count from 0
        // and panel names from 1, so tab 3 goes with "sknpnl4".
        EXPECT_EQ(ShownPanels(d), QStringList{QStringLiteral("sknpnl4")});
        const QStringList params = Texts(static_cast<THelpDialogBase*>(d)->panels[3]);
        for (const QString& line :
             {QStringLiteral("组合参数："), QStringLiteral("一般而言，单个参数的奖金段设置的金额越高，风险越高。组合参数允许设置"),
              QStringLiteral("多种参数，可同时博取不同奖金段。不同的奖金段可以设置不同的注数和倍数，"),
              QStringLiteral("分散风险、提高收益。"), QStringLiteral("详细使用方法")})
            EXPECT_TRUE(params.contains(line)) << line.toStdString();

        // The first three panels are the ones every help window shares.
        const std::pair<int, QString> shared[] = {{0, THelpDialogBase::SmartFilterLines().first()},
                                                  {1, QStringLiteral("我要代购")},
                                                  {2, THelpDialogBase::InstantParlayLines().last()}};
        for (const auto& [tab, line] : shared) {
            tabs->setCurrentIndex(tab);
            EXPECT_EQ(ShownPanels(d), QStringList{QStringLiteral("sknpnl%1").arg(tab + 1)});
            EXPECT_TRUE(Texts(static_cast<THelpDialogBase*>(d)->panels[tab]).contains(line));
        }
        d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    ShowR9Help(3);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Help, LinksOpenTheSiteHelpPages)
{
    // The setting outlives the test, so it is cleared at the end. The address is given with a
    // closing slash, and the links expected below must not double it.
    Deploy::setValue(QStringLiteral("WebUrl"), service->baseUrl() + QStringLiteral("/"));
    ui->answerDialog([](QDialog* d) {
        // Each link on its own tab, as the user reaches it.
        const std::pair<int, const char*> links[] = {{0, "splbl9"}, {3, "splbl23"}};
        for (const auto& [tab, name] : links) {
            // The link sits on its tab's panel, so it is visible and can be clicked only after the
            // switch.
            d->findChild<QTabBar*>(QStringLiteral("helppage"))->setCurrentIndex(tab);
            auto* link = d->findChild<SkinLinkLabel*>(QLatin1String(name));
            EXPECT_TRUE(link && link->isVisible()) << name;
            // A failed EXPECT does not leave the answer, so a missing link must be kept away from
            // the click.
            if (link)
                QTest::mouseClick(link, Qt::LeftButton);
        }
        return int(mrOk);
    });
    ShowR9Help(0);
    // The addresses are recorded in the order of the clicks: tab 0 first, then tab 3.
    EXPECT_EQ(ui->openedUrls(), QStringList({service->baseUrl() + QStringLiteral("/help/index/4"),
                                             service->baseUrl() + QStringLiteral("/help/index/13#tab13_1")}));
    // The part after "#" is for the browser and is not requested. The page is fetched without it
    // and searched for the element that the link jumps to.
    const QString page = HttpGetText(service->baseUrl() + QStringLiteral("/help/index/13"), 10);
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"tab13_1\""))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("组合参数")));
    Deploy::setValue(QStringLiteral("WebUrl"), QString());
}

}   // namespace

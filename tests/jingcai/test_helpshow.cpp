/*
 * Checks two help windows. Tfmhelpshow shows a guide of three pictures and lays its buttons over
 * the ones drawn in the image, so a table of rectangles for each guide and step is compared with
 * the real buttons while the test steps forward and back. TfmJcHelp shows one panel per tab and
 * opens web pages built from the WebUrl setting; its test drives it through a scripted dialog.
 */
#include "ui/kit/SkinKit.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcHelp.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The rectangles every guide picture draws its buttons at: next, previous, close per step; an
// empty rectangle where the step has no such button.
struct StepRow {
    // apage counts from 0 and step from 1, as Apage and Fpage do in the window.
    int apage, step;
    QRect next, previous, close;
};
// Row finds entries by position, so the order by guide and then step must be kept, with three rows
// per guide. The rectangles belong to the pictures: a redrawn picture needs new numbers here and
// in the window.
const StepRow Table[] = {
    {0, 1, {697, 510, 90, 33}, {}, {818, 510, 90, 33}},
    {0, 2, {360, 477, 83, 32}, {253, 477, 83, 32}, {464, 477, 83, 32}},
    {0, 3, {}, {165, 636, 90, 33}, {286, 636, 90, 34}},
    {1, 1, {746, 539, 90, 33}, {}, {866, 539, 90, 33}},
    {1, 2, {319, 502, 90, 33}, {214, 502, 90, 33}, {426, 502, 90, 33}},
    {1, 3, {}, {205, 571, 90, 33}, {307, 571, 90, 33}},
    {2, 1, {656, 585, 90, 33}, {}, {776, 585, 90, 33}},
    {2, 2, {306, 463, 90, 33}, {209, 463, 90, 33}, {405, 463, 90, 33}},
    {2, 3, {}, {265, 656, 90, 34}, {386, 656, 90, 33}},
    {3, 1, {731, 448, 90, 34}, {}, {830, 448, 90, 33}},
    {3, 2, {410, 426, 90, 33}, {314, 426, 90, 33}, {504, 426, 90, 33}},
    {3, 3, {}, {275, 619, 90, 33}, {373, 619, 90, 33}},
    {4, 1, {720, 540, 84, 34}, {}, {816, 540, 84, 33}},
    {4, 2, {418, 501, 84, 33}, {321, 501, 84, 33}, {510, 501, 84, 33}},
    {4, 3, {}, {183, 641, 90, 33}, {283, 641, 90, 33}},
    {5, 1, {753, 609, 90, 34}, {}, {860, 609, 90, 34}},
    {5, 2, {330, 434, 90, 34}, {232, 434, 90, 34}, {430, 434, 90, 34}},
    {5, 3, {}, {281, 555, 90, 34}, {380, 555, 90, 34}},
};

// isVisibleTo tells whether the button would show with its window, so it also works for guides
// that are never shown. A hidden button gives the empty rectangle that the table uses for a
// missing one.
QRect Seen(Tfmhelpshow& g, QPushButton* b) { return b->isVisibleTo(&g) ? b->geometry() : QRect(); }

void ExpectStep(Tfmhelpshow& g, const StepRow& row)
{
    EXPECT_EQ(g.Fpage, row.step);
    EXPECT_EQ(Seen(g, g.spstep), row.next) << row.apage << "/" << row.step;
    EXPECT_EQ(Seen(g, g.spantestep), row.previous) << row.apage << "/" << row.step;
    EXPECT_EQ(Seen(g, g.spclose), row.close) << row.apage << "/" << row.step;
}

// Guide 2, step 3 gives 2 * 3 + 3 - 1 = 8, the ninth row. There is no range check, so both
// arguments must be valid.
const StepRow& Row(int apage, int step) { return Table[apage * 3 + step - 1]; }

// The pictures are found by name in the compiled resources, so a missing or renamed file shows up
// here. Their size has to be 1150 by 768 for the button rectangles to fit.
TEST(HelpShow, ResourcesHoldEveryGuidePicture)
{
    const char* names[] = {"kx", "rj", "jcgl", "jctz", "sfgg", "jcdg"};
    for (int apage = 0; apage < 6; ++apage)
        for (int step = 1; step <= 3; ++step) {
            const QString name = QString("%1_%2").arg(names[apage]).arg(step);
            EXPECT_EQ(HelpGuideName(apage, step), name);
            const QImage img(":/help/" + name + ".jpg");
            EXPECT_EQ(img.size(), QSize(1150, 768)) << name.toStdString();
        }
}

// Walks 1, 2, 3, 2, 1, so step 2 is reached from both sides and a button left over from a
// neighbouring step would be noticed.
TEST(HelpShow, EveryGuideSteppedForwardAndBack)
{
    for (int apage = 0; apage < 6; ++apage) {
        Tfmhelpshow g;
        g.Apage = apage;
        ASSERT_TRUE(g.LoadGuide());
        ExpectStep(g, Row(apage, 1));
        g.spstep->click();
        ExpectStep(g, Row(apage, 2));
        g.spstep->click();
        ExpectStep(g, Row(apage, 3));
        g.spantestep->click();
        ExpectStep(g, Row(apage, 2));
        g.spantestep->click();
        ExpectStep(g, Row(apage, 1));
        // Previous then next on step 2 comes back to the same step and rectangles.
        g.spstep->click();
        g.spantestep->click();
        g.spstep->click();
        ExpectStep(g, Row(apage, 2));
        EXPECT_EQ(g.imghelp->geometry(), QRect(0, 0, 1150, 768));
        // Equal cache keys mean that the label shows the very pixmap loaded for step 2, which has
        // index 1, and not merely one of the same size.
        EXPECT_EQ(g.imghelp->pixmap().cacheKey(), g.target_image[1].cacheKey());
    }
}

// A click beside the buttons acts like the next button, and on the last step it closes the window.
// The window is really shown here because opacity, mask and mouse clicks are under test.
TEST(HelpShow, ClicksOnThePictureWalkToTheEndAndClose)
{
    Tfmhelpshow g;
    g.Apage = 2;
    // Larger than the picture, so that there is a backdrop around it to click on.
    g.resize(1280, 800);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_NEAR(g.windowOpacity(), 235.0 / 255.0, 0.01);
    EXPECT_EQ(g.Image1->geometry(), g.rect());
    // Rounded corners: the very corner is outside the window's outline, a point inside is in.
    EXPECT_FALSE(g.mask().contains(QPoint(0, 0)));
    // The last pixel of a 1280 by 800 window, as coordinates start at 0.
    EXPECT_FALSE(g.mask().contains(QPoint(1279, 799)));
    EXPECT_TRUE(g.mask().contains(QPoint(8, 8)));
    EXPECT_TRUE(g.mask().contains(QPoint(1270, 790)));

    QTest::mouseClick(g.imghelp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(g.Fpage, 2);
    QTest::mouseClick(g.Image1, Qt::LeftButton, {}, QPoint(1200, 790));   // the backdrop counts too
    EXPECT_EQ(g.Fpage, 3);
    EXPECT_TRUE(g.isVisible());
    QTest::mouseClick(g.imghelp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(g.isVisible());

    // The outline follows a resize.
    g.show();
    g.resize(800, 600);
    // This point lay well inside the old 1280 by 800 outline, so it is outside only if the mask
    // was rebuilt for the new size.
    EXPECT_FALSE(g.mask().contains(QPoint(799, 599)));
    EXPECT_TRUE(g.mask().contains(QPoint(790, 590)));
}

// A guide number without pictures, above or below the range, must end without a message, and
// ShowHelpGuide must return instead of waiting on an empty window.
TEST(HelpShow, MissingPictureClosesSilently)
{
    ScopedScriptedUi ui;
    ShowHelpGuide(nullptr, 9);
    EXPECT_TRUE(ui->asked().empty());
    EXPECT_EQ(ui->unexpected(), 0);

    Tfmhelpshow g;
    g.Apage = -1;
    g.show();
    // The window may close itself only once events are processed, so the test keeps the event loop
    // running for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g.isVisible(); }, 2000));
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

class JcHelpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // Deploy settings outlive the test, so the WebUrl set by it is dropped here and the settings
    // are loaded again.
    void TearDown() override
    {
        EXPECT_EQ(ui->unexpected(), 0);
        Deploy::reset();
        Deploy::load(QString());
    }
    ScopedScriptedUi ui;
};

// Returns the index of the one panel shown, -1 if there is none and -2 if there are several, so a
// comparison with a tab number also proves that the others are hidden.
int VisiblePanel(TfmJcHelp* d)
{
    int shown = -1;
    for (int i = 0; i < int(d->panels.size()); ++i)
        if (d->panels[size_t(i)]->isVisibleTo(d)) {
            if (shown >= 0)
                return -2;   // more than one
            shown = i;
        }
    return shown;
}

TEST_F(JcHelpTest, OpensOnItsTabAndShowsOnePanel)
{
    Deploy::setValue("WebUrl", "https://help.example.org/");
    // The starting values differ from the expected ones, as does cancelShown below, so the test
    // fails if the dialog is never opened.
    int atOpening = -1, afterSwitch = -1;
    QString caption, okText, multiples, instant;
    bool cancelShown = true;
    // Runs while ShowJcHelp waits. Everything is copied out, since the dialog is not available to
    // the test after the call.
    ui->answerDialog([&](QDialog* dd) {
        auto* d = dynamic_cast<TfmJcHelp*>(dd);
        atOpening = VisiblePanel(d);
        for (QLabel* l : d->panels[3]->findChildren<QLabel*>())
            multiples += l->text() + "\n";
        caption = d->windowTitle();
        okText = d->btnok->text();
        cancelShown = d->btncancel->isVisibleTo(d);
        // Switching the tab must hide panel 3 as well as show panel 2; VisiblePanel would return
        // -2 otherwise.
        d->helppage->setCurrentIndex(2);
        afterSwitch = VisiblePanel(d);
        for (QLabel* l : d->panels[2]->findChildren<QLabel*>())
            instant += l->text() + "\n";
        // Emits the links' signals directly, without needing their position on screen. The order,
        // filter and then detail, is the order of the addresses checked at the end.
        d->lnkfilter->clicked();
        d->lnkdetail->clicked();
        d->btnok->click();
        return d->result();
    });
    ShowJcHelp(3);
    EXPECT_EQ(atOpening, 3);
    EXPECT_EQ(afterSwitch, 2);
    EXPECT_EQ(caption, QString("帮助中心"));
    EXPECT_EQ(okText, QString("关 闭"));
    EXPECT_FALSE(cancelShown);
    EXPECT_TRUE(multiples.contains("中奖金额设定倍数"));
    EXPECT_TRUE(multiples.contains("通过您给出的购彩金额，计算出最佳收益来分配倍数，每注的倍数各不相同。"));
    EXPECT_TRUE(instant.contains("直播已关闭：允许用户手动输入彩果后即时过关。"));
    EXPECT_EQ(ui->openedUrls(), QStringList({"https://help.example.org/help/index/4",
                                             "https://help.example.org/help/index/12#tab12_1"}));
}

} // namespace

// The jingcai page's selection under a real X server with the real pointer: outcomes ticked on
// three matches and a banker, a pass choice clicked, then a click on the rate bar's label row;
// the pass choices, the status bar's count and the wanted count follow each step.
#include "JcSpfPageFixture.h"
#include "RealPointer.h"
#include "XvfbDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

namespace {

class JcSelectE2ETest : public JcSpfPageFixture {
protected:
    static void clickTab(QTabBar* bar, int index) { ClickAt(bar, bar->tabRect(index).center()); }
    // What the page shows: the enabled pass choices, the status text and the wanted count.
    struct Shown {
        QList<int> passes;
        QString status;
        QString after;
        bool operator==(const Shown&) const = default;
    };
    Shown shown(const TfaJcSpf* p) const
    {
        Shown s{{}, win->pnlstatus->text(), p->faJcSpfFilter1->edtafter->text()};
        for (QRadioButton* r : {p->faJcSpfFilter1->spscrb2, p->faJcSpfFilter1->spscrb3, p->faJcSpfFilter1->spscrb4})
            if (r->isEnabled())
                s.passes << r->property("Tag").toInt();
        return s;
    }
};


TEST_F(JcSelectE2ETest, PicksPassChoiceAndRateLabelWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    // Win/draw/lose play with the custom count: one outcome a click.
    clickTab(p->pgJcRqSpf, 1);
    clickTab(win->pgJcFtModel, 1);
    ASSERT_TRUE(p->faJcSpfFilter1->trbfilterrate->isVisible());
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 3);

    const struct {
        int row;
        int digit;
        QList<int> passes;
        QString status;
        QString after;
    } clicks[] = {
        {0, 3, {}, QStringLiteral("已选1场"), QString()},
        {0, 1, {}, QStringLiteral("已选1场"), QString()},
        {0, 0, {}, QStringLiteral("已选1场"), QString()},
        {1, 3, {2}, QStringLiteral("已选2场，共3注"), QStringLiteral("2")},
        {1, 1, {2}, QStringLiteral("已选2场，共6注"), QStringLiteral("3")},
        {2, 1, {2, 3}, QStringLiteral("已选3场，共11注"), QStringLiteral("6")},
        {2, 0, {2, 3}, QStringLiteral("已选3场，共16注"), QStringLiteral("8")},
    };
    for (const auto& c : clicks) {
        ClickOn(rows[c.row]->BoxOf(c.digit));
        const Shown s = shown(p);
        EXPECT_EQ(s.passes, c.passes) << c.row << "/" << c.digit;
        EXPECT_EQ(s.status, c.status) << c.row << "/" << c.digit;
        EXPECT_EQ(s.after, c.after) << c.row << "/" << c.digit;
    }
    // The middle match as the banker (as the betting panel reports it): every ticket holds it.
    p->DoMatchChange(rows[1]->FDataItm->id, 8, true);
    EXPECT_EQ(shown(p), (Shown{{2, 3}, QStringLiteral("已选3场，共10注"), QStringLiteral("5")}));

    ClickOn(p->faJcSpfFilter1->spscrb3);
    EXPECT_TRUE(p->faJcSpfFilter1->spscrb3->isChecked());
    EXPECT_EQ(shown(p), (Shown{{2, 3}, QStringLiteral("已选3场，共12注"), QStringLiteral("6")}));

    // The label "10" of the scale.
    ClickAt(p->faJcSpfFilter1->trbfilterrate, QPoint(36, 12));
    EXPECT_EQ(p->faJcSpfFilter1->trbfilterrate->value(), 10);
    EXPECT_EQ(p->faJcSpfFilter1->lblfilterrate->text(), QStringLiteral("10％"));
    EXPECT_EQ(shown(p), (Shown{{2, 3}, QStringLiteral("已选3场，共12注"), QStringLiteral("2")}));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace

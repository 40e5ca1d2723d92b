// The jingcai page's selection under a real X server with the real pointer: outcomes ticked on
// three matches and a banker, a pass choice clicked, then a click on the rate bar's label row;
// the pass choices, the status bar's count and the wanted count follow each step.
#include "JcSpfPageFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "ui/codes/frmEntryMatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

namespace {

class JcSelectE2ETest : public JcSpfPageFixture {
protected:
    static void clickTab(QTabBar* bar, int index) { ClickAt(bar, bar->tabRect(index).center()); }
    // The page on show in win/draw/lose play with the custom count (one outcome a click), both
    // tabs clicked with the pointer.
    TfaJcSpf* openCustomCount()
    {
        TfaJcSpf* p = open();
        if (!p)
            return nullptr;
        win->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        clickTab(p->pgJcRqSpf, 1);
        clickTab(win->pgJcFtModel, 1);
        EXPECT_TRUE(p->faJcSpfFilter1->trbfilterrate->isVisible());
        return p;
    }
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
    TfaJcSpf* p = openCustomCount();
    ASSERT_NE(p, nullptr);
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

// "录入场次" from the keyboard (Ctrl+Z), numbers typed and "确定" pressed with the real pointer,
// some numbers listed and one unknown: the matches found take the place of the pick, the unknown
// number is named in the error box, and that is all: no entry dialog stands behind the message
// or comes back after it.
TEST_F(JcSelectE2ETest, EnteredNumbersWithAnUnknownOneGiveTheMessageOnly)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = openCustomCount();
    ASSERT_NE(p, nullptr);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 3);
    ClickOn(rows[0]->rbsp3);   // a pick that the typed matches replace
    ASSERT_EQ(p->Selection.Count(), 1);
    const QString typed =
        QStringLiteral("%1 8001 %2").arg(rows[1]->FDataItm->Index).arg(rows[2]->FDataItm->Index);
    const auto pressOk = [](QDialog* d) {
        QAbstractButton* ok = d->findChild<QAbstractButton*>(QStringLiteral("btnok"));
        EXPECT_NE(ok, nullptr);
        if (!ok)
            return;
        PointAt(ok, ok->rect().center());
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 10000));
    };
    const auto entryDialogsShown = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<TfmEntryMatch*>(w) && w->isVisible();
        return n;
    };
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmEntryMatch*>(d);
        if (!dlg)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        ClickOn(dlg->edmatch);
        dlg->edmatch->selectAll();
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed});
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->edmatch->text() == typed; }, 10000)) << dlg->edmatch->text().toStdString();
        pressOk(dlg);
        return dlg->result();
    });
    int entriesUnderTheMessage = -1;
    ui->answerDialog([&](QDialog* box) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        entriesUnderTheMessage = entryDialogsShown();
        ShotScreen("jcselect-entry-message");
        pressOk(box);
        return box->result();
    });
    // The page's shortcut, from the keyboard of the window system.
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+z")});
    // The shortcut's handler runs whole within one turn of the event loop: once the message has
    // been asked, anything the entry does after it has been asked too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->asked().size() >= 2; }, 15000));
    Shot(win.get(), "jcselect-entry-after");

    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral("录入场次"));
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("场次信息有误！以下场次不在列表中：8001")));
    EXPECT_EQ(entriesUnderTheMessage, 0);
    EXPECT_EQ(entryDialogsShown(), 0);
    EXPECT_EQ(p->Selection.Count(), 2);
    EXPECT_TRUE(rows[0]->sort310value().isEmpty());
    EXPECT_EQ(rows[1]->sort310value(), QStringLiteral("310"));
    EXPECT_EQ(rows[2]->sort310value(), QStringLiteral("310"));
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选2场，共9注"));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace

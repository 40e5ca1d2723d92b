// The choose-9 page's selection on the local service's current issue: counts, the play mode and
// the banker choice, the banker limit, the expression, paste, the automatic match choice with the
// service's hot order and its refusals, the interval reminder and the frame's group button.
#include "R9PageFixture.h"
#include "Shot.h"

#include "lottery/uLotFunc.h"
#include "r9/frmautoselmatch.h"
#include "ui/codes/frmrepeatdialog.h"

#include <QClipboard>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The helpers work through the page's own boxes, so a selection reaches CurrentSel, curdansel and
// r9codemode the way a user's clicks would.
class R9Select : public R9PageFixture {
protected:
    // Passing true silences the kick-off interval reminder, whose dialog would otherwise turn up
    // among the boxes these tests count. A page that fails to open comes back as null, so callers
    // assert before use.
    TfaR9* openPicking()
    {
        TfaR9* p = open();
        if (p)
            p->SetBanIntervalRemind(true);
        return p;
    }
    // Clicks the pick boxes of a row in the order of picks, then its banker box.
    static void tick(TfaR9* p, int row, const QString& picks, bool banker = false)
    {
        // Rows count from 0 and a pick digit names its own box: "31" clicks BoxOf(3), then
        // BoxOf(1). Empty picks with banker set click the banker box alone, which adds bankers to
        // rows already picked.
        TR9DetailRowGrd* r = p->MatchRows().at(row);
        for (QChar c : picks)
            r->BoxOf(c.digitValue())->click();
        if (banker)
            r->rbdan->click();
    }
    static QStringList comboItems(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QString status() const { return win->pnlstatus->text(); }
    // The result has no comma at either end, so callers supply the one before it: "3,10," +
    // hashes(12) makes a full line of 14 items.
    static QString hashes(int n) { return QStringList(n, QStringLiteral("#")).join(','); }
};

TEST_F(R9Select, CountsModeAndBankerChoice)
{
    TfaR9* p = openPicking();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        int matches, bankers;
        QString k;          // chosen in the banker combo (empty: the first)
        QString mode;
        QStringList combo;  // empty: the line hidden
    };
    // A code covers nine matches, so the banker choice can go no lower than 9 minus the other
    // matches. With 14 matches and 9 bankers, 5 others remain and the combo ends at 4; its first
    // entry, 8, leaves one place for those five, hence "9选8+5选1".
    const Case cases[] = {
        {"8 matches", 8, 0, {}, {}, {}},
        {"9 matches, 2 bankers", 9, 2, {}, "9转9", {}},
        {"12 matches", 12, 0, {}, "12转9", {}},
        {"10 matches, 3 bankers", 10, 3, {}, "10转9", {"3", "2"}},
        {"10 matches, 3 bankers, 2 taken", 10, 3, "2", "3选2+7选7", {"3", "2"}},
        {"14 matches, 9 bankers", 14, 9, {}, "9选8+5选1", {"8", "7", "6", "5", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->ClearCheck();
        // Rows 1, 4, 7 and so on get two outcomes, so the code count differs from the match count:
        // nine matches hold three such rows, 2 x 2 x 2 = 8 combinations.
        for (int i = 0; i < c.matches; ++i)
            tick(p, i, i % 3 == 1 ? QStringLiteral("31") : QStringLiteral("3"));
        for (int i = 0; i < c.bankers; ++i)
            tick(p, i, QString(), true);
        // This has to follow the banker ticks, since they decide what the combo offers.
        if (!c.k.isEmpty())
            p->advcbb1->setCurrentIndex(p->advcbb1->findText(c.k));
        EXPECT_EQ(p->CurrentSel, c.matches);
        EXPECT_EQ(p->curdansel, c.bankers);
        EXPECT_EQ(p->r9codemode, c.mode);
        EXPECT_EQ(comboItems(p->advcbb1), c.combo);
        EXPECT_EQ(p->advcbb1->isHidden(), c.combo.isEmpty());
        QString chip;
        p->GetChipCode(chip);
        // Below nine matches there is no code to count, so the status stops after the match count
        // and the chip checks are skipped.
        if (c.matches <= 8) {
            EXPECT_EQ(p->fr9fltr1->edtbefore->text(), "0");
            EXPECT_EQ(status(), QStringLiteral("已选8场"));
            continue;
        }
        // The expected count is worked out from the page's own chip code instead of being listed
        // in the table. The page, the filter frame and the status line must then all agree with
        // TR9Func.
        int64_t count = 0;
        const QString info = TR9Func::GetChipInfo(chip, count);
        EXPECT_EQ(p->nChipCount, count);
        EXPECT_EQ(p->fr9fltr1->edtbefore->text(), QString::number(count));
        EXPECT_EQ(status(), QStringLiteral("已选%1场，").arg(c.matches) + info);
        // With exactly nine matches the banker line is hidden, yet the bankers must still be set
        // apart by '$' in the chip code.
        if (c.bankers > 0 && c.matches == 9) {
            EXPECT_TRUE(chip.contains('$'));
            EXPECT_TRUE(chip.endsWith("|0"));
        }
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// The banker line reads "<count>场必选场次中任选<choice>场": its parts side by side, each shown
// whole, the line above the status bar.
TEST_F(R9Select, BankerLineReadsInOrderAboveTheStatusBar)
{
    TfaR9* p = open(true);
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    for (int i = 0; i < 12; ++i)
        tick(p, i, QStringLiteral("3"), i < 3);
    ASSERT_EQ(p->curdansel, 3);
    // Layout changes caused by the ticks may still be queued; the geometry below is meaningful
    // only once they have run.
    QCoreApplication::processEvents();
    const std::array<QWidget*, 4> parts = p->BankerLine();
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        QWidget* w = parts[i];
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(p->pnldan->rect().contains(w->geometry()));
        if (i > 0) {
            // QRect::right() is x + width - 1, so parts that touch without overlapping still pass:
            // one at x 10, 20 wide, ends at 29 and the next may start at 30.
            EXPECT_GT(w->x(), parts[i - 1]->geometry().right());
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        }
    }
    EXPECT_EQ(p->eliplbl6->text(), QStringLiteral("3"));
    Shot(win.get(), "r9-banker-line");
    const QWidget* bar = win->pnlstatus->parentWidget();
    // The two widgets need not share a parent, so both edges are compared in global coordinates.
    // The point at y = height lies just below the panel, which makes equality mean touching.
    EXPECT_LE(p->pnldan->mapToGlobal(QPoint(0, p->pnldan->height())).y(), bar->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(R9Select, BankerLimit)
{
    TfaR9* p = openPicking();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 10; ++i)
        tick(p, i, "3");
    for (int i = 0; i < 9; ++i)
        tick(p, i, QString(), true);
    EXPECT_EQ(p->curdansel, 9);
    EXPECT_TRUE(boxTexts().isEmpty());
    // A tenth banker on ten matches is refused and its box unticked.
    tick(p, 9, QString(), true);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您最多可以设置9个胆码，请重新选择！")});
    EXPECT_EQ(p->curdansel, 9);
    EXPECT_FALSE(p->MatchRows().at(9)->rbdan->isChecked());
    // Nine bankers on ten matches leave one other match to fill a place, so 9 - 1 = 8 is the
    // lowest choice and also the only one.
    EXPECT_EQ(comboItems(p->advcbb1), (QStringList{"8"}));
}

TEST_F(R9Select, ExpressionExamples)
{
    TfaR9* p = openPicking();
    ASSERT_NE(p, nullptr);
    // Eight matches: no expression.
    for (int i = 0; i < 8; ++i)
        tick(p, i, "3");
    EXPECT_FALSE(p->CurrentSelection());

    const QStringList picks = {"3", "31", "0", "1", "3", "10", "3", "0", "3", "1"};
    p->ClearCheck();
    for (int i = 0; i < 9; ++i)
        tick(p, i, picks[i]);
    std::optional<TR9Selection> selection = p->CurrentSelection();
    ASSERT_TRUE(selection);
    // The expression has one field for each of the 14 matches, "#" where nothing is picked. Match
    // ids start at 1 but positions at 0, so match 9 is lastPos 8.
    EXPECT_EQ(selection->expression, QStringLiteral("3,31,0,1,3,10,3,0,3,#,#,#,#,#|0"));
    EXPECT_EQ(selection->matchIds, QStringLiteral("1,2,3,4,5,6,7,8,9"));
    EXPECT_EQ(selection->firstPos, 0);
    EXPECT_EQ(selection->lastPos, 8);
    QStringList ids, names;
    // The issue's match list covers all 14 matches, although only nine are selected here.
    p->IssueMatches(ids, names);
    EXPECT_EQ(ids.size(), 14);
    EXPECT_EQ(names[0], p->FList.AllItems.Items(0)->Hosts + " VS " + p->FList.AllItems.Items(0)->Away);

    // Ten matches, the first two bankers, each code taking one of them.
    p->ClearCheck();
    for (int i = 0; i < 10; ++i)
        tick(p, i, picks[i], i < 2);
    p->advcbb1->setCurrentIndex(p->advcbb1->findText("1"));
    selection = p->CurrentSelection();
    ASSERT_TRUE(selection);
    // With a banker choice the expression has two 14-field halves around '$': the bankers' picks,
    // then the other matches' picks. A match picked in one half is "#" in the other, so both keep
    // their positions.
    EXPECT_EQ(selection->expression, QStringLiteral("3,31,#,#,#,#,#,#,#,#,#,#,#,#$#,#,0,1,3,10,3,0,3,1,#,#,#,#|1"));
    EXPECT_EQ(selection->lastPos, 9);
    EXPECT_EQ(p->r9codemode, QStringLiteral("2选1+8选8"));
}

TEST_F(R9Select, PasteTakesPicksUpToTheFirstBadItem)
{
    TfaR9* p = openPicking();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        QString text, picks;
        bool refused;
    };
    // Items may be parted by commas, spaces or parentheses, and a "#" needs no separator. On a bad
    // item the picks before it stay and the rest become "#"; with 15 items the first 14 stay, but
    // the message still comes.
    const Case cases[] = {
        {"parentheses and adjacent #", "(3)(31)##(0)", "3,31,#,#,0," + hashes(9), false},
        {"a 2 among the picks", "3,10,2,0", "3,10," + hashes(12), true},
        {"a number of other digits", "3 99 1", "3," + hashes(13), true},
        {"more than 14 items", "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3", QStringList(14, "3").join(','), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(boxTexts().size());
        QGuiApplication::clipboard()->setText(c.text);
        p->actpaste->trigger();
        // Nothing is cleared between cases, so this also shows that a paste replaces the earlier
        // picks: the first case fills row 4, and the second expects "#" there.
        EXPECT_EQ(p->GetHaveIDCode(), c.picks);
        EXPECT_EQ(p->CurrentSel, 14 - int(c.picks.split(',').count("#")));
        // The fixture's list of box texts keeps growing, so only those added since this case began
        // are compared.
        const QStringList boxes = boxTexts().mid(before);
        EXPECT_EQ(boxes, c.refused ? QStringList{QStringLiteral("请复制正确的号码格式！")} : QStringList());
    }
    // Copy puts the picks on the clipboard.
    p->actcopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), p->GetHaveIDCode());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("号码已复制到剪贴板"));
}

TEST_F(R9Select, AutomaticChoiceFromTheHotOrder)
{
    TfaR9* p = openPicking();
    ASSERT_NE(p, nullptr);
    // Queues the reply to the match choice dialog. It must be called before the action is
    // triggered, because the dialog opens during the trigger.
    const auto answer = [this](int matches, int bankers) {
        ui->answerDialog([matches, bankers](QDialog* d) {
            auto* a = qobject_cast<Tfmautoselmatch*>(d);
            EXPECT_NE(a, nullptr);
            if (!a)
                return int(mrCancel);
            a->edtmatchcount->setValue(matches);
            a->edtdancount->setValue(bankers);
            a->btnokClick();
            return a->result();
        });
    };
    answer(11, 2);
    p->actautoselmatch->trigger();
    // "hot" lists match numbers from 1, so match n is row n - 1. The place k in that order decides
    // the result: the first 11 are chosen and the first 2 of those become bankers.
    const QStringList hot = QString::fromStdString(issueDoc(currentIssue())["hot"].get<std::string>()).split(',');
    const QList<TR9DetailRowGrd*> rows = p->MatchRows();
    for (int k = 0; k < 14; ++k) {
        const int n = hot[k].toInt();
        SCOPED_TRACE(n);
        EXPECT_EQ(rows[n - 1]->rball->isChecked(), k < 11);
        EXPECT_EQ(rows[n - 1]->rbdan->isChecked(), k < 2);
    }
    EXPECT_EQ(p->CurrentSel, 11);
    EXPECT_EQ(p->curdansel, 2);
    EXPECT_TRUE(p->bupdatecode);

    // A company that prices only some matches is no error; the pre-sale issues are.
    struct Case {
        const char* name;
        // Null stays on the issue already shown. The cases share one page, so their order matters:
        // each starts on the issue the previous one left.
        SkinCheckBox* box;
        QString company;
        QString error;
    };
    const Case cases[] = {
        {"partly priced", nullptr, QStringLiteral("远洋"), {}},
        {"nearer pre-sale issue", p->spscrb2, {}, QStringLiteral("服务端没有场次顺序！")},
        {"furthest pre-sale issue", p->spscrb3, {}, QStringLiteral("选中赔率不完整，请切换完整赔率！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.box) {
            c.box->click();
            // The new issue loads asynchronously; choosing earlier would work on the old issue's
            // matches.
            waitLoad(p);
        }
        if (!c.company.isEmpty())
            p->cbbodds->setCurrentIndex(p->cbbodds->findText(c.company));
        const int before = int(boxTexts().size());
        answer(10, 1);
        // Answers are used in the order queued, so the error box's reply must come after the
        // choice dialog's.
        if (!c.error.isEmpty())
            ui->answerDialog(mrOk);   // the error box
        p->actautoselmatch->trigger();
        const QStringList boxes = boxTexts().mid(before);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(p->CurrentSel, 10);
        } else {
            EXPECT_EQ(boxes, QStringList{c.error});
            // A refusal leaves nothing selected, although ten matches were asked for.
            EXPECT_EQ(p->CurrentSel, 0);
        }
        EXPECT_TRUE(p->bupdatecode);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(R9Select, IntervalReminderAndGroupButton)
{
    TfaR9* p = open();
    ASSERT_NE(p, nullptr);
    // False lets the reminder appear. Two ticks must raise exactly one question, which the single
    // queued answer covers.
    p->SetBanIntervalRemind(false);
    // Matches 1 and 3 kick off 100 minutes apart.
    ui->answerDialog(mrOk);
    tick(p, 0, "3");
    tick(p, 2, "3");
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->unexpected(), 0);
    p->SetBanIntervalRemind(true);

    // The group button wants nine matches and at most 100,000 codes.
    p->fr9fltr1->spSkinButton1->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("请先选择比赛场次！"));
    // Rows 0 and 2 are already ticked, so these seven make nine; row 1 stays empty.
    for (int i = 3; i < 10; ++i)
        tick(p, i, "3");
    ASSERT_EQ(p->CurrentSel, 9);
    // One above the limit, so the refused click must leave lstparam empty.
    p->fr9fltr1->edtafter->setText("100001");
    p->fr9fltr1->spSkinButton1->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("处理后注数最多为10万注！"));
    EXPECT_TRUE(p->fr9fltr1->lstparam.isEmpty());
    // A typed after count empties the codes: a reply sent before applies no longer.
    const TPageRequestTag tag = p->Requests.Tag();
    p->fr9fltr1->edtafter->setText("1");
    EXPECT_FALSE(p->Requests.IsCurrent(tag));
    p->fr9fltr1->spSkinButton1->click();
    EXPECT_EQ(p->fr9fltr1->lstparam.size(), 1);
}

} // namespace

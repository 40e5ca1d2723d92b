// Code rows: column heads, selection with the mouse, prize texts, the jingcai row's cells,
// multiple and prize edits with the events they raise, what the edits refuse, and ten rows
// refilled page by page from code lists.
#include "ui/rows/uCodeRows.h"
#include "Shot.h"

#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {


// The tests build real rows, drive them with mouse, keyboard, clipboard and input-method events,
// and read the result from the child labels and edits. A row's number governs the rest: with id 0
// it is empty and takes neither a selection nor a multiple, so a test sets the id before anything
// else. The prize shown by a jingcai row is its prize times its multiple and is worked out again
// when either changes. ShowCodePage fills a fixed set of rows from the current page of a code
// list, so what one page leaves behind matters for the next.
QStringList CellTexts(const QList<QLabel*>& cells)
{
    QStringList out;
    for (QLabel* c : cells)
        out << c->text();
    return out;
}

// Writes text into an edit as an input method would (a committed string).
void Commit(QWidget* edit, const QString& text)
{
    // This event does not pass through the key handlers, so a check made on keys alone would let
    // the text in.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(edit, &e);
}

class CodeRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }
    void SetUp() override
    {
        ResetAppVars();
        // The thousands separator in prize texts follows the default locale, so the tests fix it
        // here and TearDown puts it back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        host = new QWidget;
        host->resize(440, 300);
    }
    void TearDown() override
    {
        // The rows created with host as their parent are deleted with it.
        delete host;
        QLocale::setDefault(QLocale::c());
        ResetAppVars();
    }
    // A jingcai row with a number, shown in an active window so that it can take the focus.
    TJcCodeRowGrd* ShownJcRow(int id = 1)
    {
        auto* row = new TJcCodeRowGrd(host);
        row->Setid(id);
        host->show();
        QApplication::setActiveWindow(host);
        // Keyboard focus is given only in an active window; without the wait, setFocus and the
        // focus changes tested below could have no effect.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host));
        return row;
    }
    QWidget* host = nullptr;
};

} // namespace

TEST_F(CodeRowsTest, ColumnHeadCaptions)
{
    // Three labels stand one above the other. Two characters take the top and the bottom, a fourth
    // is dropped, and a single one stays on top. A blank caption shows the two outer characters of
    // the default heading.
    struct Case {
        QString caption, top, middle, bottom;
    } cases[] = {
        {"主 队", "主", " ", "队"},
        {"青山", "青", "", "山"},
        {"青山竞技", "青", "山", "竞"},
        {"A", "A", "", ""},
        {"  ", "主", "", "队"},
    };
    // One head is used for all the cases, so every call must also clear what the one before left
    // in the labels.
    TCodeLabel head(nullptr);
    for (const Case& c : cases) {
        head.Setcaption(c.caption);
        EXPECT_EQ(head.lbl1->text(), c.top) << c.caption.toStdString();
        EXPECT_EQ(head.lbl2->text(), c.middle) << c.caption.toStdString();
        EXPECT_EQ(head.lbl3->text(), c.bottom) << c.caption.toStdString();
        // The caption is kept as it was given, even where the labels show less or the default.
        EXPECT_EQ(head.caption(), c.caption);
    }
}

TEST_F(CodeRowsTest, LeftPressSelectsOnlyARowWithANumber)
{
    auto* row = new TCodeRowGrd(host);
    QTest::mousePress(row, Qt::LeftButton);
    EXPECT_FALSE(row->selected()) << "an empty row cannot be selected";

    row->Setid(7);
    // A press on one of the row's labels has to count as a press on the row, as the labels cover
    // it.
    QTest::mousePress(row->lstcodelabel[3], Qt::LeftButton);
    EXPECT_TRUE(row->selected());
    // The look of a selected row hangs on this property, so it must change together with the flag.
    EXPECT_EQ(row->property("skin").toString(), "coderowselpanel");
    QTest::mousePress(row->lblbonus, Qt::RightButton);
    EXPECT_TRUE(row->selected()) << "other buttons do nothing";

    row->Setid(0);   // emptied while selected: deselecting still works
    QTest::mousePress(row, Qt::LeftButton);
    EXPECT_FALSE(row->selected());
    EXPECT_EQ(row->property("skin").toString(), "coderowpanel");

    row->Setid(3);
    // Clear must drop the selection along with the number; otherwise a refilled row would come up
    // selected.
    row->Setselected(true);
    row->Clear();
    EXPECT_FALSE(row->selected());
    EXPECT_EQ(row->id(), 0);
    EXPECT_EQ(row->lblbonus->text(), "");

    // The jingcai row: a press inside an edit flips the selection too.
    auto* jc = new TJcCodeRowGrd(host);
    QTest::mousePress(jc->lstcodelabel[0], Qt::LeftButton);
    EXPECT_FALSE(jc->selected());
    jc->Setid(2);
    QTest::mousePress(jc->edmulti, Qt::LeftButton);
    EXPECT_TRUE(jc->selected());
    QTest::mousePress(jc->lblid, Qt::LeftButton);
    EXPECT_FALSE(jc->selected());
}

TEST_F(CodeRowsTest, PrizeTexts)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. A result of zero carries no minus
    // sign, and infinity and not-a-number show as 0.
    struct Case {
        double value;
        const char* text;
    } whole[] = {{1234567.6, "1,234,568"}, {12345.6, "12,346"}, {2.5, "3"}, {-2.5, "-3"}, {0.4, "0"}, {-0.4, "0"},
                 {std::numeric_limits<double>::infinity(), "0"}, {std::numeric_limits<double>::quiet_NaN(), "0"}};
    TCodeRowGrd row(nullptr);
    for (const Case& c : whole) {
        row.Setbonus(c.value);
        EXPECT_EQ(row.lblbonus->text(), c.text) << c.value;
    }
    // The locale is read when the text is made, so the change takes effect on the same row.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    row.Setbonus(1234567.6);
    EXPECT_EQ(row.lblbonus->text(), "1.234.568") << "the locale's own separator";

    // Money's rule: the decimal value, halves away from zero (1.005 gives 1.01).
    struct JcCase {
        double bonus;
        int multi;
        const char* text;
    } jcCases[] = {{2.5, 3, "7.50"}, {3000000, 4, "12000000"}, {9999999.99, 1, "9999999.99"}, {1.005, 0, "1.01"}};
    TJcCodeRowGrd jc(nullptr);
    // Without a number the row would ignore SetMulti, and the products below would not come out.
    jc.Setid(1);
    // 2.5 times 3 is 7.50. A multiple of 0 counts as 1, so 1.005 stays and rounds to 1.01, though
    // its binary value lies just below the half. 12000000 stands without decimals, while
    // 9999999.99 keeps them.
    for (const JcCase& c : jcCases) {
        jc.Setbonus(c.bonus);
        jc.SetMulti(c.multi);
        EXPECT_EQ(jc.edbonus->text(), c.text) << c.bonus << " x " << c.multi;
    }
    // A prize longer than the typing limit is shown whole, never cut.
    jc.Setbonus(9e12);
    jc.SetMulti(100);
    EXPECT_EQ(jc.edbonus->text(), "900000000000000");
}

TEST_F(CodeRowsTest, MultipleSetterAndEdit)
{
    TJcCodeRowGrd row(nullptr);
    row.SetMulti(5);
    EXPECT_TRUE(row.edmulti->isHidden()) << "an empty row takes no multiple";
    EXPECT_EQ(row.Multi(), 1);

    row.Setid(4);
    row.Setbonus(2);
    // The edit shows the 0 it was given, but the row counts with 1, so the prize is 2.00 and not
    // 0.00.
    row.SetMulti(0);
    EXPECT_EQ(row.edmulti->text(), "0");
    EXPECT_EQ(row.Multi(), 1);
    EXPECT_EQ(row.edbonus->text(), "2.00");
    EXPECT_FALSE(row.edmulti->isHidden());

    row.SetMulti(5);
    // OnMultiChange comes before the row takes the new multiple.
    std::vector<int> seen;
    // A handler can still read the old multiple from the row here; the new one is in the edit.
    QObject::connect(&row, &TJcCodeRowGrd::OnMultiChange, &row, [&](QObject* s) {
        EXPECT_EQ(s, row.edmulti);
        seen.push_back(row.Multi());
    });
    row.edmulti->setProgramText("12");
    // Exactly one event, and it saw 5; only afterwards does the row hold 12 and the prize become 2
    // times 12.
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(row.Multi(), 12);
    EXPECT_EQ(row.edbonus->text(), "24.00");
    row.edmulti->setProgramText("");
    EXPECT_EQ(row.Multi(), 1) << "an empty edit counts 1";
    // A multiple written by the program past the largest a code takes shows and counts as that.
    row.SetMulti(1234567);
    EXPECT_EQ(row.edmulti->text(), "999999");
    EXPECT_EQ(row.Multi(), 999999);
}

TEST_F(CodeRowsTest, JingcaiCodeCells)
{
    JcFiltType = jtSpf;
    TJcCodeRowGrd row(nullptr);
    row.Setid(1);
    QSignalSpy codeChanges(&row, &TJcCodeRowGrd::OnCodeChange);
    // A code character from 4 to 7 is a handicap pick: 4 less gives the outcome shown, so 7 shows
    // 3 and 4 shows 0, both in the handicap skin. The hint keeps the code character itself.
    row.Setstrcode("37#4");
    EXPECT_EQ(codeChanges.count(), 0) << "the row's own writes raise nothing";

    const char* texts[] = {"3", "3", "#", "0"};
    const char* hints[] = {"3", "7", "#", "4"};
    const char* skins[] = {"editjccode", "editjccoderq", "editjccode", "editjccoderq"};
    for (int i = 0; i < 4; ++i) {
        TJcCodeCell* cell = row.lstcodelabel[i];
        EXPECT_FALSE(cell->isHidden()) << i;
        EXPECT_EQ(cell->text(), texts[i]) << i;
        EXPECT_EQ(cell->hint(), hints[i]) << i;
        EXPECT_EQ(cell->property("skin").toString(), skins[i]) << i;
        // In win/draw/lose filtering a match without a pick can't be given one by typing.
        EXPECT_EQ(cell->isReadOnly(), i == 2) << i;
        EXPECT_EQ(cell->Tag, i);
    }
    EXPECT_TRUE(row.lstcodelabel[4]->isHidden());
    EXPECT_EQ(row.strcode(), "37#4");

    // A shorter code leaves the cells beyond it as they are (skin included); a plain pick where
    // a handicap one was drops the handicap skin.
    row.Setstrcode("10");
    // Two characters change the first two cells; the third and fourth still hold "#4", so the code
    // read back is longer than the one set. A caller that needs the short code clears the row
    // first.
    EXPECT_EQ(row.strcode(), "10#4");
    EXPECT_EQ(row.lstcodelabel[1]->property("skin").toString(), "editjccode");
    EXPECT_EQ(row.lstcodelabel[3]->property("skin").toString(), "editjccoderq");

    // The next page's code in the same row (no Clear between, as ShowCodePage refills): each
    // cell's skin and read-only state follow the new code alone.
    row.Setstrcode("3#14");
    // The "#" moves from the third cell to the second, so the third has to become editable again
    // and the second read-only.
    const char* nextSkins[] = {"editjccode", "editjccode", "editjccode", "editjccoderq"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row.lstcodelabel[i]->property("skin").toString(), nextSkins[i]) << i;
        EXPECT_EQ(row.lstcodelabel[i]->isReadOnly(), i == 1) << i;
    }

    row.Clear();
    EXPECT_EQ(row.strcode(), "");
    for (TJcCodeCell* cell : row.lstcodelabel) {
        EXPECT_TRUE(cell->isHidden());
        // Cleared cells must not keep the read-only state of an earlier "#".
        EXPECT_FALSE(cell->isReadOnly());
        EXPECT_EQ(cell->property("skin").toString(), "editjccode");
        EXPECT_EQ(cell->hint(), "");
    }
    EXPECT_TRUE(row.edmulti->isHidden());
    EXPECT_TRUE(row.edbonus->isHidden());
    EXPECT_EQ(row.id(), 0);

    // Outside win/draw/lose filtering "#" cells keep what the page set.
    JcFiltType = jtHH;
    row.Setstrcode("#");
    EXPECT_FALSE(row.lstcodelabel[0]->isReadOnly());
}

TEST_F(CodeRowsTest, CellsTakeOnlyOutcomesWhateverWayTheTextArrives)
{
    JcFiltType = jtSpf;
    TJcCodeRowGrd* row = ShownJcRow();
    row->Setstrcode("3");
    TJcCodeCell* cell = row->lstcodelabel[0];
    QSignalSpy codeChanges(row, &TJcCodeRowGrd::OnCodeChange);
    cell->setFocus();
    cell->selectAll();
    // The whole text is selected each time, so an accepted key would replace it. Even 7 is
    // refused: it is a code character, but the user types outcomes.
    for (const char* key : {"a", "7", "#", "-", " "})
        QTest::keyClicks(cell, key);
    // Deleting is refused as well, since a cell with an outcome may not become empty.
    QTest::keyClick(cell, Qt::Key_Backspace);
    EXPECT_EQ(cell->text(), "3");
    EXPECT_EQ(codeChanges.count(), 0);

    QApplication::clipboard()->setText("x");
    cell->selectAll();
    cell->paste();
    Commit(cell, "5");
    EXPECT_EQ(cell->text(), "3") << "pasted and input-method texts are checked too";

    cell->selectAll();
    QTest::keyClicks(cell, "1");
    EXPECT_EQ(cell->text(), "1");
    // The refused attempts raised nothing, so the only event is the one for the accepted 1.
    ASSERT_EQ(codeChanges.count(), 1);
    EXPECT_EQ(codeChanges[0][0].value<QObject*>(), cell);
    EXPECT_EQ(cell->hint(), "3") << "the hint keeps the old code character for the page";
}

TEST_F(CodeRowsTest, NumberEditsTakeOnlyDigits)
{
    TJcCodeRowGrd* row = ShownJcRow();
    row->Setbonus(2.5);
    row->SetMulti(3);
    row->edmulti->setFocus();
    row->edmulti->selectAll();
    QTest::keyClicks(row->edmulti, "a-2b");
    EXPECT_EQ(row->edmulti->text(), "2");
    // Refused as a whole: its digits are not picked out, and the 2 stays.
    QApplication::clipboard()->setText("1e3");
    row->edmulti->paste();
    Commit(row->edmulti, "x");
    EXPECT_EQ(row->edmulti->text(), "2");
    // Typed after the 2, five digits make 212345, which is still within the largest multiple of
    // 999999.
    QTest::keyClicks(row->edmulti, "12345");
    EXPECT_EQ(row->edmulti->text(), "212345");
    EXPECT_EQ(row->Multi(), 212345);
    QTest::keyClicks(row->edmulti, "67");
    EXPECT_EQ(row->edmulti->text(), "999999") << "typed past the largest multiple: the largest";
    EXPECT_EQ(row->Multi(), 999999);

    // The prize edit keeps the point of the prize it shows, takes digits, nothing else.
    row->SetMulti(3);
    EXPECT_EQ(row->edbonus->text(), "7.50");
    row->edbonus->setFocus();
    // Moves the cursor to the end without selecting, so that the keys add to the prize and don't
    // replace it.
    row->edbonus->end(false);
    QTest::keyClicks(row->edbonus, ".x5");
    // Of the three keys only the 5 got in. The shown point stays and a second one is refused.
    EXPECT_EQ(row->edbonus->text(), "7.505");
    row->edbonus->selectAll();
    QTest::keyClicks(row->edbonus, "12a");
    EXPECT_EQ(row->edbonus->text(), "12");
    QTest::keyClicks(row->edbonus, ".");
    // With the prize replaced by 12 its point is gone, and typing can't bring one back.
    EXPECT_EQ(row->edbonus->text(), "12") << "no point of the user's own";
}

TEST_F(CodeRowsTest, LeavingTheEditsAndEnterInThePrize)
{
    TJcCodeRowGrd* row = ShownJcRow();
    row->Setbonus(4);
    row->SetMulti(2);
    QSignalSpy exits(row, &TJcCodeRowGrd::OnBonusExit);

    row->edmulti->setFocus();
    row->edmulti->selectAll();
    // Unlike a code cell, this edit may be emptied; the row counts 1 in the meantime, while the
    // edit itself stays empty until it is left.
    QTest::keyClick(row->edmulti, Qt::Key_Backspace);
    EXPECT_EQ(row->edmulti->text(), "");
    EXPECT_EQ(row->Multi(), 1);
    row->edbonus->setFocus();
    EXPECT_EQ(row->edmulti->text(), "1") << "the emptied multiple shows 1 when left";
    // 4 times the multiple of 1 that now stands.
    EXPECT_EQ(row->edbonus->text(), "4.00");

    QTest::keyClick(row->edbonus, Qt::Key_Return);
    EXPECT_TRUE(row->edmulti->hasFocus()) << "Enter moves on to the multiple";
    // Only leaving the prize edit raises this event. Entering it from the multiple did not, so
    // there is exactly one.
    ASSERT_EQ(exits.count(), 1);
    EXPECT_EQ(exits[0][0].value<QObject*>(), row->edbonus);
}

TEST_F(CodeRowsTest, TitleColumnClicks)
{
    auto* title = new TJcCodeTitleGrd(host);
    title->lstcodelabel[0]->Setcaption("青山");
    // The default heading marks a column without a team, and a click on it must raise nothing.
    title->lstcodelabel[1]->Setcaption("主 队");
    QSignalSpy clicks(title, &TJcCodeTitleGrd::OnlbltitleClick);
    QTest::mouseClick(title->lstcodelabel[1]->lbl1, Qt::LeftButton);
    QTest::mouseClick(title->lstcodelabel[2]->lbl3, Qt::LeftButton);   // never named: empty caption
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(title->lstcodelabel[0]->lbl3, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    auto* label = qobject_cast<QLabel*>(clicks[0][0].value<QObject*>());
    ASSERT_TRUE(label);
    // The event carries the small label that was clicked; its parent is the column head. Col
    // counts from 1, so the first head has 1, whereas the Tag of a row's cells counts from 0.
    EXPECT_EQ(qobject_cast<TCodeLabel*>(label->parentWidget())->Col, 1);
    // The title's captions and buttons stand centred above the row's multiple and prize edits.
    TJcCodeRowGrd row(host);
    // The centres are taken relative to each widget's own parent, which works because title and
    // row both start at the left edge of the host. The tolerance of 1 allows for odd and even
    // widths.
    const auto centre = [](const QWidget* w) { return w->geometry().center().x(); };
    for (const QWidget* above : {static_cast<QWidget*>(title->lblbei), static_cast<QWidget*>(title->btnmultset)})
        EXPECT_NEAR(centre(above), centre(row.edmulti), 1) << above->objectName().toStdString();
    for (const QWidget* above : {static_cast<QWidget*>(title->lblbonus), static_cast<QWidget*>(title->btnbonusset)})
        EXPECT_NEAR(centre(above), centre(row.edbonus), 1) << above->objectName().toStdString();
}

TEST_F(CodeRowsTest, TenRowsRefilledPageByPage)
{
    host->resize(440, 62 + 21 * 10);
    auto* title = new TCodeTitleGrd(host);
    QList<TCodeRowGrd*> rows;
    for (int i = 0; i < 10; ++i) {
        auto* row = new TCodeRowGrd(host);
        row->setObjectName(QStringLiteral("xcoderow%1").arg(i));
        row->move(0, title->height() + 21 * i);
        rows << row;
    }
    QStringList codes, prizes;
    for (int i = 0; i < 23; ++i) {
        // The codes alternate between 3010 and 3110, so neighbouring rows differ and a row filled
        // from the wrong index is noticed.
        codes << QString("3#10").replace('#', QChar(u'0' + i % 2));
        prizes << QString::number(1000.5 + i * 1000);
    }
    TDcCode dc;
    // Ten codes to a page make 23 codes three pages, the last with codes 21 to 23.
    dc.SetPageNum(10);
    ASSERT_TRUE(dc.Fill(codes.join("\r\n"), prizes.join(",")));
    dc.SetCurCodePage(1);
    ShowCodePage(rows, dc);
    EXPECT_EQ(rows[0]->id(), 1);
    EXPECT_EQ(CellTexts(rows[1]->lstcodelabel).mid(0, 5), (QStringList{"3", "1", "1", "0", ""}));
    // The second prize is 2000.5, and the half is rounded up.
    EXPECT_EQ(rows[1]->lblbonus->text(), "2,001");
    // This row has no code on page 3, so its selection must be gone after the refill.
    rows[9]->Setselected(true);
    Shot(host, "coderows-page1");

    dc.SetCurCodePage(3);
    ShowCodePage(rows, dc);
    EXPECT_EQ(rows[0]->id(), 21);
    EXPECT_EQ(rows[2]->id(), 23);
    EXPECT_EQ(rows[2]->lblbonus->text(), "23,001");
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(rows[i]->id(), 0) << i;
        EXPECT_EQ(CellTexts(rows[i]->lstcodelabel).join(""), "") << i;
        EXPECT_FALSE(rows[i]->selected()) << i;
    }

    // The jingcai list: codes, multiples and the prize of code times multiple.
    QWidget jhost;
    jhost.resize(440, 62 + 21 * 10);
    auto* jtitle = new TJcCodeTitleGrd(&jhost);
    jtitle->lstcodelabel[0]->Setcaption("青山竞技");
    jtitle->lstcodelabel[1]->Setcaption("白河");
    jtitle->lstcodelabel[2]->Setcaption("主 队");
    QList<TJcCodeRowGrd*> jrows;
    for (int i = 0; i < 10; ++i) {
        auto* row = new TJcCodeRowGrd(&jhost);
        row->move(0, 61 + 21 * i);
        jrows << row;
    }
    TJcCode jc;
    jc.SetPageNum(10);
    QStringList jlines, jprizes;
    for (int i = 0; i < 12; ++i) {
        // Each line is a code, a colon and its multiple: the first four are 14:1, 70:2, 10:3 and
        // 74:4, and the last two 10:11 and 70:12.
        jlines << QStringLiteral("%1%2:%3").arg(i % 2 ? "7" : "1").arg(i % 3 ? "0" : "4").arg(i + 1);
        jprizes << QString::number(1.5 + i);
    }
    ASSERT_TRUE(jc.SetText(jlines.join("\r\n")));
    jc.SetcodeBonus(jprizes.join(","));
    jc.SetCurCodePage(1);
    ShowCodePage(jrows, jc);
    EXPECT_EQ(jrows[1]->strcode(), "70");
    EXPECT_EQ(jrows[1]->lstcodelabel[0]->text(), "3");
    EXPECT_EQ(jrows[1]->Multi(), 2);
    // The second prize is 2.5 and its multiple 2.
    EXPECT_EQ(jrows[1]->edbonus->text(), "5.00");
    EXPECT_EQ(jrows[3]->strcode(), "74");
    jrows[2]->Setselected(true);
    jhost.show();
    Shot(&jhost, "jccoderows-page1");

    jc.SetCurCodePage(2);
    ShowCodePage(jrows, jc);
    EXPECT_EQ(jrows[0]->id(), 11);
    // "14" on the first page, "10" now: the second cell shows a plain pick again.
    EXPECT_EQ(jrows[0]->strcode(), "10");
    EXPECT_EQ(jrows[0]->lstcodelabel[1]->property("skin").toString(), "editjccode");
    EXPECT_EQ(jrows[1]->strcode(), "70");
    EXPECT_EQ(jrows[1]->Multi(), 12);
    // The twelfth prize is 12.5, and 12 times that is 150.
    EXPECT_EQ(jrows[1]->edbonus->text(), "150.00");
    // Page 2 holds codes 11 and 12, so the other eight rows must be emptied and their prize edits
    // hidden.
    for (int i = 2; i < 10; ++i) {
        EXPECT_EQ(jrows[i]->id(), 0) << i;
        EXPECT_EQ(jrows[i]->strcode(), "") << i;
        EXPECT_TRUE(jrows[i]->edbonus->isHidden()) << i;
    }
}

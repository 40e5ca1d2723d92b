/*
 * Runs the message boxes without a person: a scripted UI service answers each dialog while it is
 * open, and the tests check layout, texts and results. An answer has to be queued before its box
 * is shown, because the showing call returns only after the dialog has been answered. Geometry is
 * therefore read inside the answer, either copied out by Look() or checked on the spot. The
 * unexpected() count then tells whether a box opened that nobody had scripted. The last two tests
 * work on a check box and a caption bar directly and need no service.
 */
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MsgBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    ScopedScriptedUi ui;
};

// What a box looked like while it was open.
struct Seen {
    int width = 0;
    int okX = -1, secondX = -1;   // secondX stays -1 when the second button is hidden
    int msgY = -1, msg1Y = -1;
    QString okText, secondText;
};

// Builds an answer that copies the layout into seen, clicks the named button and returns the
// dialog's result. seen is held by reference and must outlive the box. A dialog that isn't a
// TfrmMessageBox leaves the line positions at -1, and the button name must exist in the dialog.
std::function<int(QDialog*)> Look(Seen& seen, const QString& click = QStringLiteral("btnok"))
{
    return [&seen, click](QDialog* d) {
        auto* box = qobject_cast<TfrmBase*>(d);
        seen.width = box->clientSize().width();
        seen.okX = box->btnok->x();
        seen.okText = box->btnok->text();
        // isVisibleTo() asks whether the button would show along with its box, so the answer
        // doesn't depend on the box itself being on screen.
        if (box->btncancel->isVisibleTo(box)) {
            seen.secondX = box->btncancel->x();
            seen.secondText = box->btncancel->text();
        }
        if (auto* mb = qobject_cast<TfrmMessageBox*>(d)) {
            seen.msgY = mb->msg->y();
            seen.msg1Y = mb->msg1->y();
        }
        d->findChild<QAbstractButton*>(click)->click();
        return d->result();
    };
}

QString Repeat(const char* unit, int n) { return QString::fromUtf8(unit).repeated(n); }

} // namespace

TEST_F(MsgBoxTest, WidthRulePlacesButtonsAndLines)
{
    struct Case {
        const char* name;
        std::function<void()> show;
        int width, okX, secondX, msgY, msg1Y;
        const char* okText;
        const char* secondText;
    };
    const QString shortText = QStringLiteral("保存成功");
    const QString cjk40 = Repeat("错", 40);
    const QString latin30 = Repeat("a", 30);
    // The width is the widest text plus 120, but at least 350: 40 Chinese characters give 480 +
    // 120 = 600, 30 Latin letters 240 + 120 = 360. A lone button starts at (width - 60) / 2, so
    // 145 in a 350 box. A pair starts at half the width minus 100 and plus 30, so 75 and 205; the
    // error filter box puts its first button at 100 instead.
    const Case cases[] = {
        {"short error", [&] { ShowErrorBox(nullptr, shortText); }, 350, 145, -1, 57, 77, "确定", ""},
        {"40 CJK", [&] { ShowErrorBox(nullptr, cjk40); }, 600, 270, -1, 57, 77, "确定", ""},
        {"30 latin", [&] { ShowInfoBox(nullptr, latin30); }, 360, 150, -1, 57, 77, "确定", ""},
        {"text2 widest, lines move up", [&] { ShowSuccessBox(nullptr, shortText, cjk40); }, 600, 270, -1, 47, 67, "确定", ""},
        {"info keeps its lines", [&] { ShowInfoBox(nullptr, shortText, shortText); }, 350, 145, -1, 57, 77, "确定", ""},
        {"confirm", [&] { ShowConfirmBox(nullptr, shortText, shortText); }, 350, 75, 205, 57, 77, "确定", "取消"},
        {"yes/no", [&] { ShowYesNoBox(nullptr, cjk40, shortText); }, 600, 200, 330, 47, 67, "是", "否"},
        {"ok/back", [&] { ShowOkBackBox(nullptr, shortText); }, 350, 75, 205, 57, 77, "确定", "返回重选"},
        {"error filter", [&] { ShowErrorFilterBox(nullptr, shortText, shortText); }, 350, 100, 205, 47, 67, "确定", "自定义过滤"},
        // 8 * 44 + 12 * 3 + 120 from the wider of the two format texts
        {"import help", [&] { ShowImportFormatHelp(nullptr); }, 508, 154, 284, 44, 64, "导入号码", "取消"},
    };
    for (const Case& c : cases) {
        Seen seen;
        // Queued before show(), which doesn't return until this answer has closed the box. A new
        // Seen for each case keeps the -1 defaults meaningful.
        ui->answerDialog(Look(seen));
        c.show();
        EXPECT_EQ(seen.width, c.width) << c.name;
        EXPECT_EQ(seen.okX, c.okX) << c.name;
        EXPECT_EQ(seen.secondX, c.secondX) << c.name;
        EXPECT_EQ(seen.msgY, c.msgY) << c.name;
        EXPECT_EQ(seen.msg1Y, c.msg1Y) << c.name;
        EXPECT_EQ(seen.okText, QString::fromUtf8(c.okText)) << c.name;
        EXPECT_EQ(seen.secondText, QString::fromUtf8(c.secondText)) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MsgBoxTest, TextPixelWidthCountsWideCharactersAsTwelve)
{
    EXPECT_EQ(TextPixelWidth(QString()), 0);
    EXPECT_EQ(TextPixelWidth(QStringLiteral("ab1")), 24);
    // One wide character and one narrow one: 12 + 8 = 20.
    EXPECT_EQ(TextPixelWidth(QStringLiteral("中a")), 20);
    EXPECT_EQ(TextPixelWidth(QString(QChar(128))), 8);   // below 129 counts narrow
    EXPECT_EQ(TextPixelWidth(QString(QChar(129))), 12);
}

// The same button name gives different codes: btnok is mrOk in the filter and confirm boxes but
// mrYes in the two question boxes. Closing the window gives mrCancel in each, so a caller can tell
// it from a clicked "no" or "back".
TEST_F(MsgBoxTest, ButtonResults)
{
    using Box = int (*)(QWidget*, const QString&, const QString&);
    struct Case { const char* name; Box box; const char* button; int result; };
    const Case cases[] = {
        {"filter ok", ShowErrorFilterBox, "btnok", mrOk},
        {"filter custom", ShowErrorFilterBox, "btncancel", mrYes},
        {"filter closed", ShowErrorFilterBox, nullptr, mrCancel},
        {"yes", ShowYesNoBox, "btnok", mrYes},
        {"no", ShowYesNoBox, "btncancel", mrNo},
        {"yes/no closed", ShowYesNoBox, nullptr, mrCancel},
        {"ok/back ok", ShowOkBackBox, "btnok", mrYes},
        {"ok/back back", ShowOkBackBox, "btncancel", mrNo},
        {"ok/back closed", ShowOkBackBox, nullptr, mrCancel},
        {"confirm ok", ShowConfirmBox, "btnok", mrOk},
        {"confirm cancel", ShowConfirmBox, "btncancel", mrCancel},
    };
    for (const Case& c : cases) {
        // A null button name stands for closing the window without touching a button.
        if (c.button)
            ui->answerClick(QString::fromLatin1(c.button));
        else   // the window's close command
            ui->answerDialog([](QDialog* d) { d->close(); return d->result(); });
        EXPECT_EQ(c.box(nullptr, QStringLiteral("第一行"), QStringLiteral("第二行")), c.result) << c.name;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MsgBoxTest, InfoLinesShowsUpToThreeLinesInNormalColour)
{
    struct Case {
        const char* text;
        const char *l1, *l2, *l3;
        int y1, y2, y3, width;
    };
    // Lines may end in CR LF or LF, and a final line break adds no line. The long fourth line is
    // dropped and doesn't widen the box, which stays at 350. In the second case 40 digits give 320
    // + 120 = 440. Fewer lines start lower, at 37, 44 or 57, so the text stays roughly centred.
    const Case cases[] = {
        {"一\r\n二二\r\n三三三\r\n四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四四", "一", "二二",
         "三三三", 37, 57, 77, 350},
        {"一\n" "0123456789012345678901234567890123456789", "一", "0123456789012345678901234567890123456789", "",
         44, 64, 217, 440},
        {"只有一行\r\n", "只有一行", "", "", 57, 77, 98, 350},
    };
    for (const Case& c : cases) {
        // The checks sit inside the answer because the labels can be inspected only while the box
        // is open.
        ui->answerDialog([&c](QDialog* d) {
            auto* box = qobject_cast<TfrmMessageBox*>(d);
            EXPECT_EQ(box->msg->text(), QString::fromUtf8(c.l1));
            EXPECT_EQ(box->msg1->text(), QString::fromUtf8(c.l2));
            EXPECT_EQ(box->msg2->text(), QString::fromUtf8(c.l3));
            // The third label stays visible even when its text is empty; it is merely moved out of
            // the way.
            EXPECT_TRUE(box->msg2->isVisible());
            EXPECT_EQ(box->msg1->property("skin").toString(), QStringLiteral("label"));
            EXPECT_EQ(box->msg2->property("skin").toString(), QStringLiteral("label"));
            EXPECT_EQ(box->msg->y(), c.y1);
            EXPECT_EQ(box->msg1->y(), c.y2);
            EXPECT_EQ(box->msg2->y(), c.y3);
            EXPECT_EQ(box->clientSize().width(), c.width);
            EXPECT_TRUE(box->img4->isVisible());
            return mrOk;
        });
        ShowInfoLines(nullptr, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MsgBoxTest, AwardBoxTellsWhetherTheTaskTextWasClicked)
{
    ui->answerClick(QStringLiteral("btnok"));
    EXPECT_FALSE(ShowAwardOkBox(nullptr, QStringLiteral("签到成功")));

    ui->answerDialog([](QDialog* d) {
        auto* link = d->findChild<SkinLinkLabel*>(QStringLiteral("msg1"));
        EXPECT_EQ(link->text(), QStringLiteral("完成有奖任务获得Fenlo币奖励"));
        QTest::mouseClick(link, Qt::LeftButton);
        // The result is read right after the click, so the click on the text must itself have
        // finished the dialog.
        return d->result();
    });
    EXPECT_TRUE(ShowAwardOkBox(nullptr, QStringLiteral("签到成功")));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MsgBoxTest, ScriptedServicesAnswerAndRecord)
{
    ui->answerDialog(mrOk);
    ShowErrorBox(nullptr, QStringLiteral("网络连接失败"), QStringLiteral("请稍后再试"));
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_EQ(ui->asked()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral("系统提示"));
    // The record joins the shown lines and the button caption with line breaks. An empty second
    // line is left out, as the single-line box further down shows.
    EXPECT_EQ(ui->asked()[0].text, QStringLiteral("网络连接失败\n请稍后再试\n确定"));

    // A box nobody scripted is cancelled, not left hanging, and shows up as unexpected.
    EXPECT_EQ(ShowConfirmBox(nullptr, QStringLiteral("确定删除吗？")), mrCancel);
    EXPECT_EQ(ui->unexpected(), 1);

    // Outside texts are never read as markup.
    ui->answerDialog(mrOk);
    ShowInfoBox(nullptr, QStringLiteral("<b>粗</b>"));
    EXPECT_EQ(ui->asked().back().text, QStringLiteral("<b>粗</b>\n确定"));

    // A refused address returns false and isn't recorded, so the list below holds the web address
    // alone.
    EXPECT_FALSE(UiServices::instance().openUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_TRUE(UiServices::instance().openUrl(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_EQ(ui->openedUrls(), QStringList{QStringLiteral("https://example.org/a")});
}

namespace {
// Counts the user events it sees and returns false, so the events still reach their target.
struct CountingFilter : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++seen;
        return false;
    }
};
}

TEST_F(MsgBoxTest, ClosingAnyBaseDialogRemovesTheMessageHook)
{
    CountingFilter filter;
    QObject target;
    // The hook sees events sent to an object it was never installed on, so it works for the whole
    // application. The filter lives on the stack, so the hook must be gone before the test ends.
    TfrmBase::SetMessageHook(&filter);
    QEvent probe(QEvent::User);
    QCoreApplication::sendEvent(&target, &probe);
    EXPECT_EQ(filter.seen, 1);

    ui->answerDialog(mrOk);
    ShowInfoBox(nullptr, QStringLiteral("提示"));
    EXPECT_EQ(TfrmBase::MessageHook(), nullptr);
    // The same event is sent again after the box has closed; an unchanged count proves that the
    // filter was really removed, not just the pointer cleared.
    QCoreApplication::sendEvent(&target, &probe);
    EXPECT_EQ(filter.seen, 1);

    // Closed by the close command also counts.
    TfrmBase::SetMessageHook(&filter);
    TfrmBase dlg;
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_EQ(TfrmBase::MessageHook(), nullptr);
}

TEST(SkinKit, CheckBoxSetByCodeRunsItsClickHandlerUnlessGuarded)
{
    SkinCheckBox box(QStringLiteral("全选"));
    QSignalSpy clicks(&box, &QCheckBox::clicked);
    box.setCheckedByCode(true);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_TRUE(clicks[0][0].toBool());
    box.setCheckedByCode(true);   // no change, no click
    EXPECT_EQ(clicks.size(), 1);
    {
        // Guards nest: when the inner one ends, the outer one still holds back the click. The
        // state does change, to false and back to true, while the count stays at 1. Once both are
        // gone, the next change clicks again.
        SkinCheckBox::ClickGuard outer(&box);
        {
            SkinCheckBox::ClickGuard inner(&box);
            box.setCheckedByCode(false);
        }
        box.setCheckedByCode(true);
        EXPECT_TRUE(box.isChecked());
        EXPECT_EQ(clicks.size(), 1);
    }
    box.setCheckedByCode(false);
    EXPECT_EQ(clicks.size(), 2);
}

TEST(SkinKit, CaptionBarDragsItsWindow)
{
    SkinDialog dlg;
    dlg.setWindowTitle(QStringLiteral("拖动"));
    dlg.setClientSize(300, 120);
    dlg.move(100, 100);
    dlg.show();
    // The window must be on screen before its position is read, or the window system could still
    // move it after the start point was taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.captionBar()->title(), QStringLiteral("拖动"));
    QWidget* bar = dlg.captionBar();
    const QPoint start = bar->mapToGlobal(QPoint(20, 10));
    const QPoint before = dlg.pos();
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        // The local point is worked out anew for each event, because the bar moves with its window
        // while the screen point is given.
        QMouseEvent e(type, bar->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(50, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(50, 30), Qt::NoButton);
    // The window follows the pointer by the same 50 and 30 pixels, and the release at the last
    // point adds no further movement.
    EXPECT_EQ(dlg.pos(), before + QPoint(50, 30));
}

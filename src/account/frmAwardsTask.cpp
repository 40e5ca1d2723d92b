/*
 * Lays out the reward window and fills it from a single "gettask" answer. The constructor builds
 * two task panels, each with a bind button and a done picture on the same rectangle, and finishes
 * with FormCreate, which sends the request and waits. The answer passes through OnTaskDone to
 * ShowTasks, which swaps buttons for pictures and sets the reward figure. Pressing a bind button
 * ends the modal run with mrOk, and Execute hands that to its caller.
 */
#include "account/frmAwardsTask.h"

#include "api/Tasks.h"
#include "base/net/uReq.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <tuple>

namespace {
// The font is read back after SetSkin, so size and weight are changed on whatever font the label
// has by then. The parent owns the label; callers keep the pointer only if the text changes later.
QLabel* note(QWidget* parent, const QString& text, const QRect& r, int pixelSize, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    SetSkin(l, QStringLiteral("label"));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    l->setGeometry(r);
    return l;
}

}

TfmAwardsTask::TfmAwardsTask(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmAwardsTask"));
    setWindowTitle(QStringLiteral("有奖任务"));
    setClientSize(580, 333);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    note(client, QStringLiteral("绑定手机和邮箱后获得Fenlo币"), QRect(30, 20, 520, 26), 16, true);
    note(client, QStringLiteral("完成任务,可以获得1000Fenlo币的新手奖励。（每一个绑定手机号只能获得一次）"),
         QRect(30, 54, 530, 22), 12);

    // The row's top edge goes into the object name, so the two panels become "pnltask92" and
    // "pnltask176"; moving a row renames it. Children added to the returned frame use coordinates
    // relative to the frame, not the window.
    const auto taskRow = [client](int y, const QString& title, const QString& hint) {
        auto* frame = new QFrame(client);
        frame->setObjectName(QStringLiteral("pnltask%1").arg(y));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(30, y, 520, 70);
        note(frame, title, QRect(20, 12, 300, 22), 14, true);
        note(frame, hint, QRect(20, 38, 330, 20), 12);
        return frame;
    };
    QFrame* mobileTask = taskRow(92, QStringLiteral("任务一：绑定手机"), QStringLiteral("绑定手机号码，账户更安全，中奖通知及时送达"));
    QFrame* emailTask = taskRow(176, QStringLiteral("任务二：绑定邮箱"), QStringLiteral("绑定电子邮箱，找回密码更方便"));

    spsknbtnmobile = new SkinButton(QStringLiteral("立即绑定"), mobileTask);
    spsknbtnmobile->setObjectName(QStringLiteral("spsknbtnmobile"));
    spsknbtnemail = new SkinButton(QStringLiteral("立即绑定"), emailTask);
    spsknbtnemail->setObjectName(QStringLiteral("spsknbtnemail"));
    imgmobile = new QLabel(mobileTask);
    imgmobile->setObjectName(QStringLiteral("imgmobile"));
    imgemail = new QLabel(emailTask);
    imgemail->setObjectName(QStringLiteral("imgemail"));
    // In the task panels, at their right.
    const QRect mobileRect(400, 20, 96, 30), emailRect(400, 20, 96, 30);
    // Button and picture get the same rectangle, so only one of them may be visible at a time. The
    // picture starts hidden, which leaves both tasks shown as open until an answer says otherwise.
    for (auto [button, picture, rect] : {std::tuple{spsknbtnmobile, imgmobile, mobileRect},
                                         std::tuple{spsknbtnemail, imgemail, emailRect}}) {
        SetSkin(button, QStringLiteral("buttonok"));
        // Both buttons give the same result, so the caller cannot tell which task was chosen.
        button->setModalResult(mrOk);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(rect);
        picture->setGeometry(rect);
        picture->setPixmap(DrawDonePicture(rect.size()));
        picture->setToolTip(QStringLiteral("已完成"));
        picture->hide();
    }

    note(client, QStringLiteral("可获得奖励："), QRect(300, 272, 90, 26), 14);
    splbl2 = note(client, QStringLiteral("0"), QRect(392, 272, 70, 26), 16, true);
    splbl2->setObjectName(QStringLiteral("splbl2"));
    splbl2->setStyleSheet(QStringLiteral("color: #e03c1e;"));
    note(client, QStringLiteral("Fenlo币"), QRect(464, 272, 80, 26), 14);

    // Must stay last: the answer is handled while the constructor is still waiting, and it writes
    // to the buttons, pictures and reward label created above.
    FormCreate();
}

void TfmAwardsTask::FormCreate()
{
    auto* job = Tasks::GetTasks(this, [this](const TTaskResult& result) { OnTaskDone(result); });
    // Because the wait happens here, Execute normally shows a window that is already filled.
    RunRequestAndWait(job);
}

void TfmAwardsTask::OnTaskDone(const TTaskResult& result)
{
    // A failure shows nothing: the window stays as designed.
    if (result.ok)
        ShowTasks(result);
}

void TfmAwardsTask::ShowTasks(const TTaskResult& result)
{
    // Keeps the rule that exactly one of button and picture is shown for a task.
    const auto showDone = [](SkinButton* button, QLabel* picture, bool done) {
        button->setVisible(!done);
        picture->setVisible(done);
    };
    // Covers an answer that lists no entry for a task. Entries that are present are applied
    // afterwards and have the last word.
    if (result.allDone) {
        showDone(spsknbtnmobile, imgmobile, true);
        showDone(spsknbtnemail, imgemail, true);
    }
    for (const TTaskEntry& task : result.tasks) {
        // Kind 1 is the mobile task and kind 2 the e-mail task; other kinds are ignored. If a kind
        // comes twice, the later entry wins, and a kind that is absent leaves its row as it
        // stands.
        switch (task.kind) {
        case 1:
            showDone(spsknbtnmobile, imgmobile, task.done);
            break;
        case 2:
            showDone(spsknbtnemail, imgemail, task.done);
            break;
        default:
            break;
        }
    }
    splbl2->setText(result.taskStatus == 0 ? QStringLiteral("1000") : QStringLiteral("0"));
}

int TfmAwardsTask::Execute(QWidget* owner)
{
    // The pointer turns null if the dialog is destroyed during the modal run, for instance along
    // with its owner; the delete below then does nothing.
    QPointer<TfmAwardsTask> dlg = new TfmAwardsTask(owner);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

QPixmap TfmAwardsTask::DrawDonePicture(const QSize& size)
{
    QPixmap pm(size);
    // A new pixmap has undefined content, so the area outside the rounded corners has to be
    // cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 1.5 wide outline inside the pixmap: a 96 x 30 button gives a 94 x 28
    // frame starting at (1, 1).
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0x2e, 0x9b, 0x48), 1.5));
    p.setBrush(QColor(0xe9, 0xf7, 0xec));
    p.drawRoundedRect(r, 4, 4);
    // A green check mark followed by "已完成".
    const qreal h = r.height();
    // The tick scales with the height only; its x offsets are fixed. At height 28 it runs from
    // (11, 15.56) down to (17, 21.72) and up to (28, 8.84), and the text starts at x 33, clear of
    // it.
    QPainterPath tick;
    tick.moveTo(r.left() + 10, r.top() + h * 0.52);
    tick.lineTo(r.left() + 16, r.top() + h * 0.74);
    tick.lineTo(r.left() + 27, r.top() + h * 0.28);
    p.setPen(QPen(QColor(0x2e, 0x9b, 0x48), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x2e, 0x9b, 0x48));
    p.drawText(r.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("已完成"));
    return pm;
}

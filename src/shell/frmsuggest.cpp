/*
 * Builds a feedback dialog with a memo and three buttons and sends the memo's text as a background
 * job. Execute constructs the form, runs it modally and deletes it. A click on btnok starts the
 * job, and its answer comes back to OnSuggestDone, which closes the form on success and leaves it
 * open with the text intact on an error. FSending ties the two ends together: it blocks a second
 * send until the job's finished handler resets it.
 */
#include "shell/frmsuggest.h"

#include "api/Feedback.h"
#include "ui/kit/frmMessageBox.h"
#include "base/net/uReq.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {
QLabel* note(QWidget* parent, const QString& text, const QRect& r, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    // Plain text keeps QLabel from interpreting the string as rich text.
    l->setTextFormat(Qt::PlainText);
    SetSkin(l, QStringLiteral("label"));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setGeometry(r);
    return l;
}
}

Tfmsuggest::Tfmsuggest(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmsuggest"));
    setWindowTitle(QStringLiteral("用户反馈"));
    captionBar()->setCloseVisible(true);
    setClientSize(540, 372);
    QWidget* client = clientArea();

    note(client, QStringLiteral("尊敬的用户："), QRect(20, 14, 500, 20), true);
    note(client, QStringLiteral("欢迎您对我们的产品提出建议，您的建议一旦被我们采纳，我们将视情况给予1000-100000的"),
         QRect(44, 38, 490, 20));
    note(client, QStringLiteral("Fenlo币奖励（如有多人，奖励给最早提该建议者）"), QRect(20, 60, 500, 20));

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(20, 90, 500, 220);
    Memo1->setTabChangesFocus(true);

    btnok->setText(QStringLiteral("提交"));
    // Neither button carries a modal result: btnok has to wait for the answer, and btncancel just
    // empties the memo. OnSuggestDone closes the form instead.
    btnok->setModalResult(mrNone);
    btncancel->setText(QStringLiteral("清除"));
    btncancel->setModalResult(mrNone);
    spsknbtn1 = new SkinButton(QStringLiteral("进入论坛"), client);
    spsknbtn1->setObjectName(QStringLiteral("spsknbtn1"));
    SetSkin(spsknbtn1, QStringLiteral("buttoncancel"));
    // An auto-default QPushButton in a dialog can be triggered by the Enter key.
    for (SkinButton* b : {btnok, btncancel, spsknbtn1})
        b->setAutoDefault(false);
    btnok->setGeometry(262, 328, 75, 25);
    btncancel->setGeometry(350, 328, 75, 25);
    spsknbtn1->setGeometry(438, 328, 82, 25);

    connect(btnok, &QPushButton::clicked, this, &Tfmsuggest::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &Tfmsuggest::btncancelClick);
    connect(spsknbtn1, &QPushButton::clicked, this, &Tfmsuggest::spsknbtn1Click);
}

Tfmsuggest::~Tfmsuggest() = default;

int Tfmsuggest::Execute(QWidget* owner, std::function<void()> forum)
{
    // The QPointer turns null if the owner destroys the form during the modal loop; the delete
    // below then acts on null, not on a freed object.
    QPointer<Tfmsuggest> dlg = new Tfmsuggest(owner);
    dlg->OnForum = std::move(forum);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void Tfmsuggest::btnokClick()
{
    if (FSending)   // a suggestion is on its way
        return;
    // Blanks are a suggestion too; only nothing at all is refused.
    QString text = Memo1->toPlainText();
    if (text.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请输入反馈建议！"));
        Memo1->setFocus();
        return;
    }
    // Line ends go out as CR LF, so two one-letter lines grow from 3 to 4 characters.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    auto* job = Feedback::Suggest(this, text, [this](const TFeedbackResult& result) { OnSuggestDone(result); });
    // Bound to the form: a form closed meanwhile is left alone.
    connect(job, &QThread::finished, this, [this] {
        setWaitCursor(false);
        FSending = false;
        btnok->setEnabled(true);
    });
    FJob = job;
    // The busy state is set before Run, so the finished handler cannot reset it first and then be
    // overwritten.
    FSending = true;
    btnok->setEnabled(false);
    setWaitCursor(true);
    job->Run();
}

void Tfmsuggest::OnSuggestDone(const TFeedbackResult& result)
{
    // Reset here as well as in the finished handler, because the message boxes below would
    // otherwise open under the wait cursor.
    setWaitCursor(false);
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    ShowSuccessBox(this, QStringLiteral("非常感谢您的支持！"));
    done(mrOk);
}

void Tfmsuggest::btncancelClick() { Memo1->clear(); }

void Tfmsuggest::spsknbtn1Click()
{
    // Calling an empty std::function throws, so a form without a forum command ignores the click.
    if (OnForum)
        OnForum();
}

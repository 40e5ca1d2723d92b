/*
 * Asks for a number of matches and a number of bankers and checks the pair before it closes with
 * OK. FormShow loads the stored counts into the edits, btnokClick copies the edits into the public
 * members, and the destructor stores the edits again. FShown links the first and last step, so a
 * dialog that was created but not shown does not overwrite the stored counts with its starting
 * values.
 */
#include "r9/frmautoselmatch.h"

#include "base/wire/JsonRead.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int ClientWidth = 300;
constexpr int MatchesMax = 14;
constexpr int MatchesAtFirst = 11;

// A whole-number edit laid into the gap between two parts of a sentence at row top; returns it.
QSpinBox* SentenceWithEdit(QWidget* parent, const char* name, const QString& before, const QString& after, int top,
                           int min, int max, int value)
{
    QLabel* head = MakeLabel(parent, before, QRect());
    head->adjustSize();
    // Centres the label on the 22 high edit: a label 16 high sits 3 lower than top. The labels are
    // sized first because the edit and the tail are placed from the width before them.
    head->move(30, top + (22 - head->height()) / 2);
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(min, max);
    edit->setValue(value);
    edit->setGeometry(head->geometry().right() + 5, top, 52, 22);
    QLabel* tail = MakeLabel(parent, after, QRect());
    tail->adjustSize();
    tail->move(edit->geometry().right() + 5, head->y());
    return edit;
}
}

Tfmautoselmatch::Tfmautoselmatch(QWidget* owner)
    : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmautoselmatch"));
    setWindowTitle(QStringLiteral("智能选场次"));
    setClientSize(ClientWidth, 158);
    QWidget* client = clientArea();

    Config.Bind(QStringLiteral("Tfmautoselmatch"));

    edtmatchcount = SentenceWithEdit(client, "edtmatchcount", QStringLiteral("自动选择实力最悬殊的"),
                                     QStringLiteral("场比赛"), 20, 1, MatchesMax, MatchesAtFirst);
    edtdancount = SentenceWithEdit(client, "edtdancount", QStringLiteral("其中实力最悬殊的"),
                                   QStringLiteral("场比赛必选"), 54, 0, MatchesMax, 0);

    chksave = new SkinCheckBox(QStringLiteral("保存设置，下次登陆自动调用"), client);
    chksave->setObjectName(QStringLiteral("chksave"));
    SetSkin(chksave, QStringLiteral("checkbox"));
    chksave->setChecked(true);
    chksave->adjustSize();
    chksave->move(30, 90);

    // With mrNone the button does not end the dialog by itself; btnokClick calls done once the
    // counts pass.
    btnok->setModalResult(mrNone);
    btnok->move(ClientWidth / 2 - 85, 122);
    btncancel->move(ClientWidth / 2 + 10, 122);

    connect(edtmatchcount, &QSpinBox::editingFinished, this, &Tfmautoselmatch::edtmatchcountExit);
    connect(btnok, &QAbstractButton::clicked, this, &Tfmautoselmatch::btnokClick);
}

Tfmautoselmatch::~Tfmautoselmatch()
{
    // A dialog never shown holds no counts of the user's: the stored ones stay.
    if (!FShown)
        return;
    // The edits are child widgets, deleted by the base destructor after this body, so their values
    // can still be read here.
    Config["matchcount"] = edtmatchcount->value();
    Config["dancount"] = edtdancount->value();
}

void Tfmautoselmatch::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    FormShow();
}

void Tfmautoselmatch::FormShow()
{
    FShown = true;
    const Json& stored = *Config;
    const int64_t matches = JsonRead::Whole(stored, "matchcount", 0);
    // Limited as 64-bit before the cast to int. A stored 0 gives 11 and 20 gives 14; -3 becomes 0,
    // which the edit's own minimum lifts to 1.
    edtmatchcount->setValue(matches == 0 ? MatchesAtFirst : int(std::clamp<int64_t>(matches, 0, MatchesMax)));
    edtdancount->setValue(int(std::clamp<int64_t>(JsonRead::Whole(stored, "dancount", 0), 0, MatchesMax)));
}

void Tfmautoselmatch::edtmatchcountExit()
{
    const int matches = edtmatchcount->value();
    // Lowering the maximum also pulls down a larger banker count: with 10 bankers entered, a
    // change from 11 matches to 5 leaves 5 bankers.
    edtdancount->setMaximum(matches < 10 ? matches : matches - 1);
}

void Tfmautoselmatch::btnokClick()
{
    // The members are set before the checks, so they hold refused counts too and mean something
    // only after mrOk.
    matchcount = edtmatchcount->value();
    dancount = edtdancount->value();
    if (dancount > matchcount) {
        ShowErrorBox(this, QStringLiteral("您输入的胆数量不能超过选取的比赛数量！请重新设置"));
        return;
    }
    // Nine matches with nine bankers pass, ten with ten are refused. The edits alone do not ensure
    // this, since FormShow loads both counts without adjusting the banker maximum.
    if (matchcount >= 10 && dancount > matchcount - 1) {
        ShowErrorBox(this, QStringLiteral("超过9场比赛时，设置的最大胆数量不能大于场次-1！请重新设置"));
        return;
    }
    done(mrOk);
}

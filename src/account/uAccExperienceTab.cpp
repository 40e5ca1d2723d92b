/*
 * Loads, edits and saves one text for each of three lotteries, chosen by radio buttons. Checking a
 * button runs LoadExperience, which records the lottery in clot, and btnexpsaveClick saves the
 * text under that same value. FExperience numbers the loads, so when the user switches quickly
 * only the answer to the latest selection reaches the page.
 */
#include "account/uAccExperienceTab.h"

#include "api/Account.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

TAccExperienceTab::TAccExperienceTab(QWidget* parent) : TAccountTab(QStringLiteral("tsexperience"), parent)
{
    Caption(this, QStringLiteral("最后更新日期："), 10, 10);
    lblexpdate = Caption(this, QString(), 100, 10, 220, "lblexpdate");
    Caption(this, QStringLiteral("（只有中奖排行榜前10名用户才有资格发经验分享，包括总排行榜、月排行榜和周排行榜）"), 10, 34);
    const QString names[] = {QStringLiteral("北单"), QStringLiteral("任九"), QStringLiteral("竞彩")};
    // Entry i belongs to names[i] and rbexp[i], so the arrays must keep the same order.
    const int lotteries[] = {1, 20, 10};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* rb = MakeRadio(this, i == 0 ? "rbexp1" : i == 1 ? "rbexp2" : "rbexp3", names[i], QRect(10 + 70 * i, 58, 64, 20));
        rbexp[size_t(i)] = rb;
        const int lt = lotteries[i];
        // A change of selection emits toggled twice, once for the button going off and once for
        // the one going on; only the latter may load.
        connect(rb, &QRadioButton::toggled, this, [this, lt](bool on) {
            if (on)
                LoadExperience(lt);
        });
    }
    Caption(this, QStringLiteral("在使用Vornex软件过程中，您如果有好的经验可以分享给大家哦！分享经验可以获得Fenlo币收入，70%归您！"), 10, 84);
    Caption(this, QStringLiteral("您的辉煌战绩/您的经验："), 10, 108);
    Caption(this, QStringLiteral("（一般都要对场次选择、过滤比例等做一些分析，必须大于200字）"), 160, 108);
    mmexp = new QPlainTextEdit(this);
    mmexp->setObjectName(QStringLiteral("mmexp"));
    mmexp->setGeometry(10, 130, 685, 180);
    Caption(this, QStringLiteral("备注：请认真填写您的战绩和经验，一旦发现有糊弄用户之嫌，公司有权随时取消您的发经验资格。"), 10, 316);
    btnexpsave = MakeButton(this, "btnexpsave", QStringLiteral(" 保 存 "), QRect(250, 344, 80, 26));
    btnexpcancel = MakeButton(this, "btnexpcancel", QStringLiteral(" 取 消 "), QRect(350, 344, 80, 26));
    connect(btnexpsave, &QPushButton::clicked, this, &TAccExperienceTab::btnexpsaveClick);
    connect(btnexpcancel, &QPushButton::clicked, this, [this] { emit closeRequested(mrCancel); });
    clot = CurLotType;
}

// The text is trimmed first, then inner spaces still count: "a", tab, "b", line feed, space, "c"
// gives 4. The count is in UTF-16 units, so a character outside the basic plane, such as many
// emoji, counts as 2.
int TAccExperienceTab::ExperienceCharCount(const QString& text)
{
    const QString t = text.trimmed();
    return int(std::count_if(t.begin(), t.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u != 9 && u != 10 && u != 13 && u != 23;
    }));
}

void TAccExperienceTab::ShowFirst()
{
    // Checking a button that is already checked emits no toggled signal, so in that case the load
    // has to be called directly.
    if (rbexp[0]->isChecked())
        LoadExperience(1);
    else
        rbexp[0]->setChecked(true);
}

void TAccExperienceTab::LoadExperience(int lt)
{
    clot = lt;
    // The new generation must begin before the tag is taken; a tag taken earlier would make this
    // load's own answer look outdated.
    FExperience.SelectionChanged();
    const TPageRequestTag tag = FExperience.Tag();
    WaitBusy(Account::Experience(this, lt, [this, tag](const TExperienceResult& r) {
        // This test precedes the error check, so a failure of an abandoned load shows no message
        // either.
        if (!FExperience.IsCurrent(tag))
            return;
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        if (r.dt.isEmpty()) {
            lblexpdate->setText(QStringLiteral("暂无任何经验分享"));
        } else {
            const QDateTime at = ParseDateTime(r.dt, QDateTime());
            // A date that cannot be parsed is shown as the service sent it.
            lblexpdate->setText(at.isValid() ? DateTimeToText(at) : r.dt);
        }
        mmexp->setPlainText(r.value);
    }));
}

void TAccExperienceTab::btnexpsaveClick()
{
    const QString text = mmexp->toPlainText();
    // 199 counted characters are refused and 200 pass. The text itself is sent untrimmed.
    if (ExperienceCharCount(text) < ExperienceMinChars) {
        ShowErrorBox(this, QStringLiteral("您的输入不得少于200字！"));
        mmexp->setFocus();
        return;
    }
    WaitWithButton(btnexpsave, Account::SaveExperience(this, clot, text, [this](const TExperienceResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        lblexpdate->setText(DateTimeToText(GetServerTime()));
        ShowSuccessBox(this, QStringLiteral("保存成功"));
    }));
}

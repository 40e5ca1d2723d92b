/*
 * Shows a fixed table of VIP levels in a modal window. Levels() supplies the texts, and the
 * constructor turns them into labels on one panel, letting each level take as much height as its
 * benefits need. Nothing here reads the user's own level or the level table used by the account
 * window, so a change of the conditions or rates has to be made in these texts too.
 */
#include "account/frmAccHelp.h"

#include "ui/codes/frmDcHelp.h"

#include <QFrame>
#include <QLabel>

// The table is static: built on the first call and returned by reference afterwards, so the
// constructor can call this repeatedly at little cost and callers may keep the reference.
const std::vector<TfmAccHelp::Level>& TfmAccHelp::Levels()
{
    // Only %1 is a placeholder; the percent sign after it has no digit following and stays as
    // text, so gift.arg(5) ends in "（5%）".
    const QString gift = QStringLiteral("享受福利：Fenlo币购买附赠（%1%）");
    const QString fee = QStringLiteral("服务费收取优惠（%1%）");
    const QString sms = QStringLiteral("短信提醒中奖");
    static const std::vector<Level> levels{
        {QStringLiteral("（1）VIP等级一"), QStringLiteral("获得条件：经验值500"), {gift.arg(5)}},
        {QStringLiteral("（2）VIP等级二"), QStringLiteral("获得条件：经验值2,000"), {gift.arg(10)}},
        {QStringLiteral("（3）VIP等级三"), QStringLiteral("获得条件：经验值5,000"), {gift.arg(15), sms}},
        {QStringLiteral("（4）VIP等级四"), QStringLiteral("获得条件：经验值20,000"), {gift.arg(20), fee.arg(10), sms}},
        {QStringLiteral("（5）VIP等级五"), QStringLiteral("获得条件：经验值50,000"), {gift.arg(25), fee.arg(15), sms}},
        {QStringLiteral("（6）VIP等级六"), QStringLiteral("获得条件：经验值100,000"), {gift.arg(30), fee.arg(20), sms}},
        {QStringLiteral("（7）VIP等级七"), QStringLiteral("获得条件：经验值500,000"), {gift.arg(40), fee.arg(25), sms}},
    };
    return levels;
}

TfmAccHelp::TfmAccHelp(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmAccHelp"));
    setWindowTitle(QStringLiteral("帮助中心"));
    setClientSize(641, 462);
    QWidget* client = clientArea();
    setStyleSheet(QStringLiteral("QFrame#pnllevels { background: #ffffff; border: 1px solid #c5d5e8; }"
                                 "QFrame#pnllevels QLabel { background: transparent; }"
                                 "QLabel[skin=\"levellabel\"] { color: #1f4f8f; font-weight: bold; }"
                                 "QFrame[skin=\"levelrule\"] { background: #e2e9f3; border: none; }"));

    auto* intro = new QLabel(QStringLiteral("VIP等级共分为七级，每一级都有相应的优惠幅度。"), client);
    intro->setObjectName(QStringLiteral("lblintro"));
    SetSkin(intro, QStringLiteral("label"));
    intro->move(24, 18);
    intro->adjustSize();
    lbldetail = new SkinLinkLabel(QStringLiteral("详情"), client);
    lbldetail->setObjectName(QStringLiteral("lbldetail"));
    // Placed from the intro's right edge, which is right only after intro->adjustSize() has run.
    lbldetail->move(intro->geometry().right() + 10, 18);
    lbldetail->adjustSize();
    connect(lbldetail, &SkinLinkLabel::clicked, this, &TfmAccHelp::lbldetailClick);

    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("pnllevels"));
    panel->setGeometry(20, 44, 601, 366);
    constexpr int Line = 19;
    int y = 8;
    int row = 0;
    // Each benefit takes 19 pixels and each level 6 more. Level one starts at y = 8, its single
    // benefit ends at 27 and level two starts at 33. The sixteen benefit lines of the table end at
    // 8 + 16 * 19 + 7 * 6 = 354, inside the panel's 366; a longer table needs a higher panel.
    for (const Level& level : Levels()) {
        ++row;
        auto add = [&](const QString& text, int x, int top, const QString& skin, const QString& name) {
            auto* label = new QLabel(text, panel);
            label->setObjectName(name);
            SetSkin(label, skin);
            label->move(x, top);
            label->adjustSize();
        };
        add(level.label, 14, y, QStringLiteral("levellabel"), QStringLiteral("lbllevel%1").arg(row));
        add(level.condition, 150, y, QStringLiteral("label"), QStringLiteral("lblcond%1").arg(row));
        // by moves down through the benefits while y stays on the level's first line, where its
        // label and condition stand.
        int by = y;
        int i = 0;
        // Further benefits line up under the first one's text, after its heading.
        const int more = 330 + fontMetrics().horizontalAdvance(QStringLiteral("享受福利："));
        for (const QString& b : level.benefits) {
            const int x = i == 0 ? 330 : more;
            ++i;
            add(b, x, by, QStringLiteral("label"), QStringLiteral("lblbenefit%1_%2").arg(row).arg(i));
            by += Line;
        }
        y = by + 6;
        // A rule separates two levels, so the last level gets none. It lies 4 pixels above the
        // next level's top, at 29 after level one.
        if (row < int(Levels().size())) {
            auto* rule = new QFrame(panel);
            SetSkin(rule, QStringLiteral("levelrule"));
            rule->setGeometry(8, y - 4, 585, 1);
        }
    }

    btnok->setText(QStringLiteral("关 闭"));
    // The base window's OK button serves as the close button and ends the dialog with mrCancel, so
    // closing the help never reads as a confirmation.
    btnok->setModalResult(mrCancel);
    btnok->setGeometry(283, 424, 75, 25);
    btncancel->hide();
}

void TfmAccHelp::lbldetailClick()
{
    OpenSiteHelp(QStringLiteral("/help/index/14"));
}

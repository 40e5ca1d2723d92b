/*
 * Asks whether to go on with a single group, and explains batch filtering when the link is
 * clicked. The link runs TfmWhyBatch in a nested modal loop while the hint's own loop keeps
 * waiting underneath, so closing the explanation leaves the question open. Neither box uses the
 * width rule; their sizes and positions are fixed.
 */
#include "ui/kit/uMessageBoxIn.h"

#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>

TfrmMessageBoxin::TfrmMessageBoxin(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmMessageBoxin"));
    setClientSize(493, 166);
    QWidget* client = clientArea();
    img1 = NewBoxPicture(BoxIcon::Information, client, "img1");
    msg = new QLabel(QStringLiteral("批量过滤多组过滤返奖率更高！您是否就选择一组比赛进行批量过滤？"), client);
    msg->setObjectName(QStringLiteral("msg"));
    SetSkin(msg, QStringLiteral("label"));
    msg->move(104, 50);
    msg->adjustSize();
    lblwhy = new SkinLinkLabel(QStringLiteral("为何使用批量过滤？"), client);
    lblwhy->setObjectName(QStringLiteral("lblwhy"));
    lblwhy->move(104, 78);
    lblwhy->adjustSize();
    btnok->setGeometry(160, 122, 75, 25);
    btncancel->setGeometry(258, 122, 75, 25);
    connect(lblwhy, &SkinLinkLabel::clicked, this, &TfrmMessageBoxin::lblwhyClick);
}

void TfrmMessageBoxin::SetHidden(bool hidden)
{
    // Hiding a dialog would end its own modal loop: it is made invisible instead.
    setWindowOpacity(hidden ? 0.0 : 1.0);
}

void TfrmMessageBoxin::lblwhyClick()
{
    FAwardTask = true;
    // The hint may be destroyed while the nested loop runs; self then turns null and SetHidden is
    // not called on a dead object.
    QPointer<TfrmMessageBoxin> self(this);
    SetHidden(true);
    // RunMessageBox deletes the explanation; having no owner, it is not destroyed together with
    // the hint.
    RunMessageBox(new TfmWhyBatch(nullptr));
    if (self)
        SetHidden(false);
}

const QStringList& TfmWhyBatch::Lines()
{
    static const QStringList lines{
        QStringLiteral("批量过滤最大的用途就是解决了用户重复选择赛事做单的麻烦。如果用"),
        QStringLiteral("户在当期决定做多个方案的话可以使用批量过滤功能一步到位，只要设定一"),
        QStringLiteral("些基本的参数，软件就会在最快时间内为用户分配出相应方案，因此我们建"),
        QStringLiteral("议大家在使用批量过滤时可以选择多场赛事（一般建议10场以上）。有些用"),
        QStringLiteral("户选择了较少的场次经智能分组后只产生一个方案，这其实就丧失了使用批"),
        QStringLiteral("量过滤功能的特点。还有些用户虽然选择场次足够，但由于跳场等参数设置"),
        QStringLiteral("的问题导致智能分组后也只有一组方案，这两种情况是在使用批量过滤后所"),
        QStringLiteral("需要尽量避免的。"),
    };
    return lines;
}

TfmWhyBatch::TfmWhyBatch(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmWhyBatch"));
    setWindowTitle(QStringLiteral("   为何使用批量过滤？"));
    setClientSize(563, 300);
    QWidget* client = clientArea();
    // Eight lines, 26 pixels apart from 24 on, put the last at 206, above the button at 252. More
    // lines need a taller box and a lower button.
    int y = 24;
    int i = 0;
    for (const QString& line : Lines()) {
        auto* label = new QLabel(line, client);
        label->setObjectName(QStringLiteral("lblline%1").arg(++i));
        SetSkin(label, QStringLiteral("label"));
        label->move(36, y);
        label->adjustSize();
        y += 26;
    }
    btnok->setGeometry(244, 252, 75, 25);
    btncancel->hide();
}

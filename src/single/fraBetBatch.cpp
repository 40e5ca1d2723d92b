/*
 * Lays out the panels that batch betting frames share, once in the constructor, and afterwards
 * moves just the bottom bar. The panels are stacked from the top down and each offset is computed
 * from the heights above it, so a changed height constant shifts what lies below. No signal is
 * connected here, and the count and amount labels start empty: a derived class connects the
 * buttons, places its rows in pnlrows and writes the texts.
 */
#include "single/fraBetBatch.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

namespace {
constexpr int kBarHeight = 36;
constexpr int kCaptionHeight = 24;
constexpr int kTitleHeight = 22;
constexpr int kBottomHeight = 72;
}

TfaBetBatch::TfaBetBatch(QWidget* AOwner) : TfaBet(AOwner)
{
    setObjectName(QStringLiteral("fdcbetbatch"));
    // The widget is still hidden here, so Qt holds the resize event back until it is shown.
    // resizeEvent uses pnlresult and pnlbottom, which do not exist yet at this point.
    resize(FrameWidth, 600);

    pnlsettings = MakePanel(this, "pnlsettings", QStringLiteral("righttoppanel2"));
    pnlsettings->setGeometry(0, 0, FrameWidth, SettingsHeight);

    pnlgroupbar = MakePanel(this, "pnlgroupbar", QStringLiteral("panel"));
    pnlgroupbar->setGeometry(0, SettingsHeight, FrameWidth, kBarHeight);
    spsknbtn2 = MakeButton(pnlgroupbar, "spsknbtn2", QStringLiteral("智能分组"), {150, 4, 104, 28},
                           QStringLiteral("buttonok"));
    spSkinButton3 = MakeHelpButton(pnlgroupbar, "spSkinButton3", QPoint(398, 8), {});

    // 140 + 36 puts the result area at 176. Its height is 24 + 22 + 5 * 55 = 321, so the bottom
    // bar can start at 497.
    int top = SettingsHeight + kBarHeight;
    pnlresult = MakePanel(this, "pnlresult", QStringLiteral("panel"));
    pnlresult->setGeometry(0, top, FrameWidth, kCaptionHeight + kTitleHeight + Rows * RowStep);
    QLabel* caption = MakeLabel(pnlresult, QStringLiteral("分组结果"), {0, 0, FrameWidth, kCaptionHeight}, "lblresult",
                                QStringLiteral("level3panel"));
    caption->setAlignment(Qt::AlignCenter);
    pnltitles = MakePanel(pnlresult, "pnltitles", QStringLiteral("level3panel"));
    pnltitles->setGeometry(0, kCaptionHeight, FrameWidth, kTitleHeight);
    // Each column starts where the one before it ends: 1 + 35 = 36, 36 + 84 = 120, 120 + 190 =
    // 310, 310 + 60 = 370. Widening one means moving the columns to its right.
    const struct {
        const char* name;
        const char* text;
        int left, width;
    } titles[] = {{"lbltxuhao", "序号", 1, 35},
                  {"lbltcodes", "分组号码", 36, 84},
                  {"lbltbonus", "预估奖金范围", 120, 190},
                  {"lbltcount", "每组注数", 310, 60},
                  {"lbltdel", "删除", 370, 40}};
    for (const auto& t : titles) {
        QLabel* l = MakeLabel(pnltitles, QString::fromUtf8(t.text), {t.left, 0, t.width, kTitleHeight}, t.name,
                              QStringLiteral("level3panel"));
        l->setAlignment(Qt::AlignCenter);
    }
    pnlrows = new QWidget(pnlresult);
    pnlrows->setObjectName(QStringLiteral("pnlrows"));
    pnlrows->setGeometry(0, kCaptionHeight + kTitleHeight, FrameWidth, Rows * RowStep);

    pnlbottom = MakePanel(this, "pnlbottom", QStringLiteral("botompanel2"));
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1.
    pnlbottom->setGeometry(0, pnlresult->geometry().bottom() + 1, FrameWidth, kBottomHeight);
    spSkinButton13 = MakeButton(pnlbottom, "spSkinButton13", QStringLiteral("首页"), {8, 6, 44, 22});
    spSkinButton14 = MakeButton(pnlbottom, "spSkinButton14", QStringLiteral("<<"), {56, 6, 34, 22},
                                QStringLiteral("buttondis"), QStringLiteral("上一页"));
    spSkinButton15 = MakeButton(pnlbottom, "spSkinButton15", QStringLiteral(">>"), {94, 6, 34, 22},
                                QStringLiteral("buttondis"), QStringLiteral("下一页"));
    spSkinButton16 = MakeButton(pnlbottom, "spSkinButton16", QStringLiteral("末页"), {132, 6, 44, 22});
    MakeLabel(pnlbottom, QStringLiteral("第"), {182, 6, 14, 22});
    spcmbpage = new QComboBox(pnlbottom);
    spcmbpage->setObjectName(QStringLiteral("spcmbpage"));
    spcmbpage->setFocusPolicy(Qt::NoFocus);
    spcmbpage->setGeometry(198, 6, 52, 22);
    spcmbpage->addItem(QStringLiteral("1"));
    MakeLabel(pnlbottom, QStringLiteral("页"), {254, 6, 14, 22});
    htmlbl1 = MakeLabel(pnlbottom, QString(), {274, 6, 146, 22}, "htmlbl1");
    htmlbl1->setTextFormat(Qt::RichText);
    spSkinLabel5 = MakeLabel(pnlbottom, QString(), {8, 38, 220, 26}, "spSkinLabel5");
    // The amount is set with font tags in it, which must be rendered and not shown as text.
    spSkinLabel5->setTextFormat(Qt::RichText);
    spsknbtn1 = MakeButton(pnlbottom, "spsknbtn1", QStringLiteral("我要代购"), {290, 36, 104, 28},
                           QStringLiteral("buttondg"), QStringLiteral("我要代购"));
}

void TfaBetBatch::resizeEvent(QResizeEvent* e)
{
    TfaBet::resizeEvent(e);
    // The bottom bar keeps to the frame's foot when there is room for it.
    const int top = std::max(pnlresult->geometry().bottom() + 1, height() - pnlbottom->height());
    // At a height of 600 the bar sits at 600 - 72 = 528. Below 569 it stays at 497, so in a low
    // frame its foot is cut off before it could cover the group rows.
    pnlbottom->move(0, top);
}

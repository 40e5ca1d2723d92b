#include "jingcai/fraJcSpf.h"

#include "lottery/uJcCode.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/frmMainPageView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

namespace {
QMutex g_unitLock;   // guards the page's match list while a loader fills it
}

TfaJcSpfFilter::TfaJcSpfFilter(QWidget* AOwner) : TfaBet(AOwner)
{
    setObjectName(QStringLiteral("faJcSpfFilter1"));
    resize(424, 480);

    spscrb3 = new QRadioButton(QStringLiteral("胜平负"), this);
    spscrb3->setObjectName(QStringLiteral("spscrb3"));
    spscrb3->setGeometry(12, 10, 80, 22);
    spscrb4 = new QRadioButton(QStringLiteral("让球胜平负"), this);
    spscrb4->setObjectName(QStringLiteral("spscrb4"));
    spscrb4->setGeometry(100, 10, 100, 22);
    spscrb3->setChecked(true);
    spscrb3->hide();
    spscrb4->hide();

    pnlsysrecom = new QFrame(this);
    pnlsysrecom->setObjectName(QStringLiteral("pnlsysrecom"));
    pnlsysrecom->setGeometry(8, 40, 408, 34);
    auto* lrec = new QLabel(QStringLiteral("系统推荐注数："), pnlsysrecom);
    lrec->setGeometry(4, 6, 100, 22);
    auto* spin = new QSpinBox(pnlsysrecom);
    spin->setObjectName(QStringLiteral("spnsysrecom"));
    spin->setRange(1, 9999);
    spin->setValue(100);
    spin->setGeometry(104, 6, 80, 22);

    pnlnone = new QFrame(this);
    pnlnone->setObjectName(QStringLiteral("pnlnone"));
    pnlnone->setGeometry(8, 40, 408, 34);
    auto* lnone = new QLabel(QStringLiteral("自定义注数：按所选比赛全部组合过滤"), pnlnone);
    lnone->setGeometry(4, 6, 400, 22);
    pnlnone->hide();

    ck3 = new SkinCheckBox(QStringLiteral("整场选择"), this);
    ck3->setObjectName(QStringLiteral("ck3"));
    ck3->setGeometry(12, 84, 100, 22);

    spsknbtn3 = new SkinButton(QStringLiteral("智能过滤"), this);
    spsknbtn3->setObjectName(QStringLiteral("spsknbtn3"));
    SetSkin(spsknbtn3, QStringLiteral("buttonok"));
    spsknbtn3->setGeometry(262, 84, 80, 26);
    spsknbtn3->setEnabled(false);   // filtering comes with the page's bet rows
    spsknbtn3->setToolTip(QStringLiteral("请先选择比赛场次"));

    spcmbpage = new QComboBox(this);
    spcmbpage->setObjectName(QStringLiteral("spcmbpage"));
    spcmbpage->setGeometry(12, 124, 60, 22);
    htmlbl1 = new QLabel(this);
    htmlbl1->setObjectName(QStringLiteral("htmlbl1"));
    htmlbl1->setTextFormat(Qt::RichText);
    htmlbl1->setGeometry(80, 124, 200, 22);
}

TfaJcSpf::TfaJcSpf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faJcSpf"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("竞彩足球"));

    pgJcSpfDg = new QTabBar(sknpnlLtop);
    pgJcSpfDg->setObjectName(QStringLiteral("pgJcSpfDg"));
    pgJcSpfDg->setDrawBase(false);
    pgJcSpfDg->addTab(QStringLiteral("过关代购"));
    pgJcSpfDg->addTab(QStringLiteral("单关代购"));
    pgJcSpfDg->move(150, 4);
    pgJcSpfDg->adjustSize();
    pgJcSpfDg->hide();
    connect(pgJcSpfDg, &QTabBar::tabBarClicked, this, [](int index) {
        TLotteryHost* host = LotteryHost();
        if (index != 1 || !host)
            return;
        // Run after the click: the switch frees this page and its tab bar.
        QTimer::singleShot(0, host->HostWindow(), [] {
            // The single-match proxy-buy page replaces this one.
            JcDgMode = true;
            LotDetType = dtDaiGo;
            SelLotType = 11;
            if (TLotteryHost* current = LotteryHost())
                current->changeJcTzlottype();
        });
    });

    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;

    faJcSpfFilter1 = TfaBet::Create<TfaJcSpfFilter>(this);
    faJcSpfFilter1->setGeometry(556, 0, 424, height());
    auto* lbl = new QLabel(QStringLiteral("优选值："), faJcSpfFilter1);
    lbl->setGeometry(12, 164, 60, 22);
    spnedtyx1 = new QLineEdit(faJcSpfFilter1);
    spnedtyx1->setObjectName(QStringLiteral("spnedtyx1"));
    spnedtyx1->setGeometry(72, 164, 60, 22);
    spnedtyx2 = new QLineEdit(faJcSpfFilter1);
    spnedtyx2->setObjectName(QStringLiteral("spnedtyx2"));
    spnedtyx2->setGeometry(148, 164, 60, 22);
    GlFrame = faJcSpfFilter1;

    FList.ServerURl = MatchDataUrl + QStringLiteral("jc/spf");
    ClearJcCodes();
}

void TfaJcSpf::ClearJcCodes()
{
    FBought = false;
    faJcSpfFilter1->spcmbpage->clear();
    faJcSpfFilter1->spcmbpage->addItem(QStringLiteral("1"));
    faJcSpfFilter1->spcmbpage->setCurrentIndex(0);
    faJcSpfFilter1->htmlbl1->setText(JcCodeCountHtml(0, 0));
}

void TfaJcSpf::ClearCheck() { fview->ClearPicks(); }

void TfaJcSpf::ClearCode() { ClearJcCodes(); }

void TfaJcSpf::RefreshIssue()
{
    RefreshPageIssue<TJcList>(this, FList, &g_unitLock, fview, QStringLiteral("竞彩"),
                              [](TJcList& l) {
                                  l.AllowBall = true;
                                  l.UseCache = false;
                                  l.AllowExpire = true;
                              },
                              sknpnlL);
}

void TfaJcSpf::GetConfig()
{
    Config["jc_yxz_hhmin"] = spnedtyx1->text().toStdString();
    Config["jc_yxz_hhmax"] = spnedtyx2->text().toStdString();
}

void TfaJcSpf::SetConfig()
{
    spnedtyx1->setText(QString::fromStdString(Config.value<std::string>("jc_yxz_hhmin", "8.00")));
    spnedtyx2->setText(QString::fromStdString(Config.value<std::string>("jc_yxz_hhmax", "")));
}

#include "single/fraDcSpf.h"

#include "base/state/uLotVar.h"
#include "ui/kit/SkinFactory.h"
#include "ui/pages/frmMainPageView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

TfaDcSpf::TfaDcSpf(QWidget* AOwner) : TfaLottery(AOwner)
{
    setObjectName(QStringLiteral("faDcSpf"));
    resize(980, height());
    spsknlbl1->setText(QStringLiteral("北单胜平负"));

    pgDcType = MakeTabBar(sknpnlLtop, "pgDcType", {QStringLiteral("胜平负"), QStringLiteral("比分")}, {150, 4});
    connect(pgDcType, &QTabBar::tabBarClicked, this, [](int index) {
        // The score page replaces this one.
        if (TLotteryHost* host = LotteryHost(); host && index == 1)
            host->RequestKind(LotKind::DcBf, dtNone, false);
    });

    fview = AddPageMatchView(this);
    cbbissue = fview->cbbissue;

    auto* lbl = new QLabel(QStringLiteral("优选值："), this);
    lbl->setGeometry(570, 44, 60, 22);
    spnedtyx1 = new QLineEdit(this);
    spnedtyx1->setObjectName(QStringLiteral("spnedtyx1"));
    spnedtyx1->setGeometry(630, 44, 60, 22);
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setGeometry(694, 44, 10, 22);
    spnedtyx2 = new QLineEdit(this);
    spnedtyx2->setObjectName(QStringLiteral("spnedtyx2"));
    spnedtyx2->setGeometry(706, 44, 60, 22);

    FList.ServerURl = MatchDataUrl + QStringLiteral("spf");
}

void TfaDcSpf::ClearCheck() { fview->ClearPicks(); }

void TfaDcSpf::RefreshIssue()
{
    RefreshPageIssue<TDcList>(this, FList, PageUnitLock<TfaDcSpf>(), fview, QStringLiteral("北单"),
                              SetPageListDefaults<TDcList>, sknpnlL);
}

void TfaDcSpf::GetConfig()
{
    Config["dc_yxz_spfmin"] = spnedtyx1->text().toStdString();
    Config["dc_yxz_spfmax"] = spnedtyx2->text().toStdString();
    Config["FChangefilter"] = FChangefilter;
}

void TfaDcSpf::SetConfig()
{
    spnedtyx1->setText(QString::fromStdString(Config.value<std::string>("dc_yxz_spfmin", "10.00")));
    spnedtyx2->setText(QString::fromStdString(Config.value<std::string>("dc_yxz_spfmax", "")));
    FChangefilter = Config.value<int>("FChangefilter", 0);
}

#include "ui/codes/frmDistribution.h"

#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmHisDistribution.h"
#include "ui/codes/frmsavedistribtn.h"
#include "ui/kit/UiServices.h"

#include <QDateTime>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

QLabel* NewDisLegendPicture(QWidget* parent, const char* name, const QColor& colour)
{
    auto* img = new QLabel(parent);
    img->setObjectName(QString::fromLatin1(name));
    QPixmap pm(24, 12);
    pm.fill(colour);
    img->setPixmap(pm);
    img->resize(24, 12);
    return img;
}

TfmDistribution::TfmDistribution(QWidget* owner)
    : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmDistribution"));
    setWindowTitle(QStringLiteral("号码分布"));
    setClientSize(573, 399);
    captionBar()->setCloseVisible(true);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    AdvStringGrid1 = new QTableWidget(client);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setGeometry(3, 3, 566, 333);
    SetupDisGrid(AdvStringGrid1, QString());
    FDelegate = new TDisBarDelegate(AdvStringGrid1);
    AdvStringGrid1->setItemDelegate(FDelegate);

    // The buttons sit on the grid's empty header cell (2, 0).
    auto makeButton = [&](const char* name, const QString& text, int x) {
        auto* b = new SkinButton(text, AdvStringGrid1->viewport());
        b->setObjectName(QString::fromLatin1(name));
        SetSkin(b, QStringLiteral("buttondis"));
        b->setGeometry(x, 1, 68, 21);
        return b;
    };
    btn1 = makeButton("btn1", QStringLiteral("数字显示"), 72 + 172 + 10);
    btnsave = makeButton("btnsave", QStringLiteral("保存"), 72 + 172 + 88);
    btnloadhis = makeButton("btnloadhis", QStringLiteral("查看历史"), 72 + 172 + 166);
    connect(btn1, &QPushButton::clicked, this, &TfmDistribution::btn1Click);
    connect(btnsave, &QPushButton::clicked, this, [this] { btnsaveClick(); });
    connect(btnloadhis, &QPushButton::clicked, this, &TfmDistribution::btnloadhisClick);

    lbl3 = new QLabel(QStringLiteral("3:"), client);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    lbl1 = new QLabel(QStringLiteral("1:"), client);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl0 = new QLabel(QStringLiteral("0:"), client);
    lbl0->setObjectName(QStringLiteral("lbl0"));
    img01 = NewDisLegendPicture(client, "img01", QColor(0, 0, 255));
    img02 = NewDisLegendPicture(client, "img02", QColor(255, 255, 0));
    img03 = NewDisLegendPicture(client, "img03", QColor(255, 0, 0));
    lbltext = new QLabel(QStringLiteral("选择场次310的分布数及比例"), client);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    lbltext->adjustSize();
    PlaceLegend();
    SetShowMap(true);
}

void TfmDistribution::PlaceLegend()
{
    const int y = clientSize().height() - 30;
    lbl3->setGeometry(12, y, 16, 16);
    img01->move(30, y + 2);
    lbl1->setGeometry(12 + 80, y, 16, 16);
    img02->move(30 + 80, y + 2);
    lbl0->setGeometry(12 + 160, y, 16, 16);
    img03->move(30 + 160, y + 2);
    lbltext->move(12, y);
}

void TfmDistribution::SetShowMap(bool value)
{
    FShowMap = value;
    FDelegate->ShowMap = value;
    btn1->setText(value ? QStringLiteral("数字显示") : QStringLiteral("图形显示"));
    for (QWidget* w : {static_cast<QWidget*>(lbl3), static_cast<QWidget*>(lbl1), static_cast<QWidget*>(lbl0),
                       static_cast<QWidget*>(img01), static_cast<QWidget*>(img02), static_cast<QWidget*>(img03)})
        w->setVisible(value);
    lbltext->setVisible(!value);
    AdvStringGrid1->viewport()->update();
}

void TfmDistribution::loadMatchName2(const QStringList& Valueid, const QStringList& valuename)
{
    const int n = int(std::min(Valueid.size(), valuename.size()));
    SetDisGridRows(AdvStringGrid1, n + 2);
    for (int i = 0; i < n; ++i) {
        SetDisCell(AdvStringGrid1, 0, 2 + i, Valueid[i]);
        SetDisCell(AdvStringGrid1, 1, 2 + i, valuename[i]);
    }
    // The form is as high as the rows plus 70 (caption and legend included).
    setClientSize(clientSize().width(), (n + 2) * 24 + 70 - SkinCaptionBar::Height - 2 * SkinFrame::Border);
    AdvStringGrid1->resize(566, (n + 2) * 24 + 2);
    PlaceLegend();
}

void TfmDistribution::loadMatchName(const QStringList& Value)
{
    const int n = int(Value.size());
    SetDisGridRows(AdvStringGrid1, n + 2);
    for (int i = 0; i < n; ++i)
        SetDisCell(AdvStringGrid1, 1, 2 + i, Value[i]);
    setClientSize(clientSize().width(), (n + 2) * 24 + 44 - SkinCaptionBar::Height - 2 * SkinFrame::Border);
    AdvStringGrid1->resize(566, (n + 2) * 24 + 2);
    PlaceLegend();
}

void TfmDistribution::Load(const TDcCode& ACode)
{
    Load(ACode.AllCodes(), ACode.Len);
}

void TfmDistribution::Load(std::span<const TCode> codes, int len)
{
    if (codes.empty())
        return;
    len = std::clamp(len, 0, MaxCodeLen);
    CalcCodeDis(codes, len, FPassedCodeDis);
    SetDisGridRows(AdvStringGrid1, len + 2);
    for (int p = 0; p < len; ++p) {
        const auto& d = FPassedCodeDis[size_t(p)];
        SetDisCell(AdvStringGrid1, 2, p + 2, CodeDisCellText(d[3]));
        SetDisCell(AdvStringGrid1, 3, p + 2, CodeDisCellText(d[1]));
        SetDisCell(AdvStringGrid1, 4, p + 2, CodeDisCellText(d[0]));
    }
}

void TfmDistribution::btn1Click()
{
    SetShowMap(!FShowMap);
}

QString TfmDistribution::btnsaveClick()
{
    Tfrmsavedistribtn dlg(this);
    if (UiServices::instance().execDialog(&dlg) != mrOk)
        return QString();
    const QString name = dlg.SaveName();
    if (name.isEmpty())
        return QString();
    const QString path = NewDisFileName(GetTempDir(), QDateTime::currentDateTime());
    if (path.isEmpty() || !SaveDisGridFile(AdvStringGrid1, path))
        return QString();
    AppendDisIndex(xflag, QDate::currentDate(), name, path);
    return path;
}

void TfmDistribution::btnloadhisClick()
{
    TfmHisDistribution dlg(this);
    dlg.Setflag(xflag);
    UiServices::instance().execDialog(&dlg);
}

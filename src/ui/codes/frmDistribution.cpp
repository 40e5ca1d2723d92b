/*
 * Shows how the outcomes of a set of codes are spread over the match positions, as bars or as
 * figures in one grid. The constructor builds the grid, its delegate, the buttons and the legend;
 * a loadMatchName method then names the rows and sizes the window, and Load fills in the
 * distribution. Saving writes the grid to a file and lists it under xflag, the same flag the
 * history window receives. ShowCodeDistribution runs these steps in order and deletes the window
 * afterwards.
 */
#include "ui/codes/frmDistribution.h"
#include <QPointer>

#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmHisDistribution.h"
#include "ui/codes/frmsavedistribtn.h"
#include "ui/kit/SkinFactory.h"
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
    : TfmDistribution(owner, TDisColumns::WinDrawLose(), 70, 80)
{
}

// heightExtra is added to the height of the rows in loadMatchName2, and legendPitch is the
// distance between two legend entries.
TfmDistribution::TfmDistribution(QWidget* owner, const TDisColumns& columns, int heightExtra, int legendPitch)
    : TfrmBase(owner), FColumns(columns), FHeightExtra(heightExtra), FLegendPitch(legendPitch)
{
    setObjectName(QStringLiteral("fmDistribution"));
    setWindowTitle(QStringLiteral("号码分布"));
    setClientSize(573, 399);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    AdvStringGrid1 = new QTableWidget(client);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setGeometry(3, 3, 566, 333);
    SetupDisGrid(AdvStringGrid1, QString(), FColumns);
    FDelegate = new TDisBarDelegate(AdvStringGrid1, FColumns);
    AdvStringGrid1->setItemDelegate(FDelegate);

    // The buttons sit on the grid's empty header cell (2, 0).
    auto makeButton = [&](const char* name, const QString& text, int x) {
        return MakeButton(AdvStringGrid1->viewport(), name, text, QRect(x, 1, 68, 21));
    };
    // 72 + 172 = 244 is the left edge of the header cell. The buttons start at 254, 332 and 410,
    // and at 68 wide they stand 10 apart.
    btn1 = makeButton("btn1", QStringLiteral("数字显示"), 72 + 172 + 10);
    btnsave = makeButton("btnsave", QStringLiteral("保存"), 72 + 172 + 88);
    btnloadhis = makeButton("btnloadhis", QStringLiteral("查看历史"), 72 + 172 + 166);
    connect(btn1, &QPushButton::clicked, this, &TfmDistribution::btn1Click);
    connect(btnsave, &QPushButton::clicked, this, [this] { btnsaveClick(); });
    connect(btnloadhis, &QPushButton::clicked, this, &TfmDistribution::btnloadhisClick);

    // Outcomes are taken to be 3, 1 or 0: whatever is neither 3 nor 1 lands in lbl0 and img03.
    for (const TDisOutcome& o : FColumns.outcomes) {
        const QString digit = QString::number(o.outcome);
        auto* label = new QLabel(digit + u':', client);
        label->setObjectName(QStringLiteral("lbl") + digit);
        // The pictures keep their names by outcome: img01 for 3, img02 for 1, img03 for 0.
        const int slot = o.outcome == 3 ? 1 : o.outcome == 1 ? 2 : 3;
        const QByteArray name = QByteArrayLiteral("img0") + QByteArray::number(slot);
        QLabel* img = NewDisLegendPicture(client, name.constData(), o.colour);
        (o.outcome == 3 ? lbl3 : o.outcome == 1 ? lbl1 : lbl0) = label;
        (slot == 1 ? img01 : slot == 2 ? img02 : img03) = img;
        // The list alternates label and picture; PlaceLegend steps through it in pairs and depends
        // on that order.
        FLegend << label << img;
    }
    lbltext = new QLabel(QStringLiteral("选择场次%1的分布数及比例").arg(FColumns.digits()), client);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    lbltext->adjustSize();
    PlaceLegend();
    // Comes last because it uses the delegate, btn1, the legend and lbltext, which must all exist
    // by then.
    SetShowMap(true);
}

// Measures from the bottom of the client area, so it has to run again after each setClientSize.
// With a pitch of 80 the entries start at x 12, 92 and 172. lbltext shares the first entry's
// place, as SetShowMap shows either the legend or the text.
void TfmDistribution::PlaceLegend()
{
    const int y = clientSize().height() - 30;
    for (qsizetype i = 0; i + 1 < FLegend.size(); i += 2) {
        const int x = 12 + int(i / 2) * FLegendPitch;
        FLegend[i]->setGeometry(x, y, 16, 16);
        FLegend[i + 1]->move(x + 18, y + 2);
    }
    lbltext->move(12, y);
}

void TfmDistribution::SetShowMap(bool value)
{
    FShowMap = value;
    FDelegate->ShowMap = value;
    // The button names the mode a click leads to, not the current one.
    btn1->setText(value ? QStringLiteral("数字显示") : QStringLiteral("图形显示"));
    for (QWidget* w : std::as_const(FLegend))
        w->setVisible(value);
    lbltext->setVisible(!value);
    // The cell contents stay the same and only the delegate's drawing changes, so the repaint has
    // to be requested.
    AdvStringGrid1->viewport()->update();
}

void TfmDistribution::loadMatchName2(const QStringList& Valueid, const QStringList& valuename)
{
    // The shorter list decides: five ids with four names give four matches. Rows 0 and 1 are kept
    // for the headings, so match i goes to row 2 + i.
    const int n = int(std::min(Valueid.size(), valuename.size()));
    SetDisGridRows(AdvStringGrid1, n + 2);
    for (int i = 0; i < n; ++i) {
        SetDisCell(AdvStringGrid1, 0, 2 + i, Valueid[i]);
        SetDisCell(AdvStringGrid1, 1, 2 + i, valuename[i]);
    }
    // The form is as high as the rows plus the form's extra (caption and legend included).
    setClientSize(clientSize().width(), (n + 2) * 24 + FHeightExtra - SkinCaptionBar::Height - 2 * SkinFrame::Border);
    AdvStringGrid1->resize(566, (n + 2) * 24 + 2);
    PlaceLegend();
}

// Writes only the names, leaving column 0 alone, and uses a fixed extra height of 44 in place of
// FHeightExtra.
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
    // Without codes the grid keeps whatever it showed before.
    if (codes.empty())
        return;
    len = std::clamp(len, 0, MaxCodeLen);
    CalcCodeDis(codes, len, FPassedCodeDis);
    // Sets the row count anew, so the length of the codes overrides the number of matches named
    // earlier.
    SetDisGridRows(AdvStringGrid1, len + 2);
    for (int p = 0; p < len; ++p) {
        const auto& d = FPassedCodeDis[size_t(p)];
        // Columns follow the order of FColumns.outcomes, while d is indexed by the outcome digit
        // itself: if the first outcome is 3, column 2 shows d[3].
        for (int i = 0; i < FColumns.count(); ++i)
            SetDisCell(AdvStringGrid1, 2 + i, p + 2, CodeDisCellText(d[size_t(FColumns.outcomes[i].outcome)]));
    }
}

void TfmDistribution::btn1Click()
{
    SetShowMap(!FShowMap);
}

// Returns the path of the saved file, or an empty string when the dialog is cancelled, the name is
// empty, no file name is found or writing fails.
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
    // Listed only after the file was written, so a failed save leaves no entry behind.
    AppendDisIndex(xflag, QDate::currentDate(), name, path);
    return path;
}

std::unique_ptr<TfmHisDistribution> TfmDistribution::NewHistoryWindow()
{
    return std::make_unique<TfmHisDistribution>(this);
}

void TfmDistribution::btnloadhisClick()
{
    // The pointer deletes the dialog when this method ends, well before its owner would.
    const std::unique_ptr<TfmHisDistribution> dlg = NewHistoryWindow();
    dlg->Setflag(xflag);
    UiServices::instance().execDialog(dlg.get());
}

void ShowCodeDistribution(QWidget* owner, const QStringList& ids, const QStringList& names, const TDcCode& codes,
                          const QString& flag)
{
    ShowCodeDistribution(new TfmDistribution(owner), ids, names, codes, flag);
}

// Takes over window and deletes it after the modal run, so the caller must not use it again.
void ShowCodeDistribution(TfmDistribution* window, const QStringList& ids, const QStringList& names,
                          const TDcCode& codes, const QString& flag)
{
    // If the window is destroyed while the modal loop runs, the QPointer becomes null and the
    // final delete does nothing.
    QPointer<TfmDistribution> dlg = window;
    dlg->lbltext->hide();
    for (QLabel* legend : {dlg->lbl3, dlg->lbl1, dlg->lbl0})
        if (legend)
            legend->show();
    // The names come first: they set the window's height, and Load then fills the rows beside
    // them.
    dlg->loadMatchName2(ids, names);
    dlg->Load(codes);
    dlg->Setflag(flag);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

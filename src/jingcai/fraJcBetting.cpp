/*
 * Runs the bet slip for chosen matches: their rows, a range for how many bankers must hit, the
 * pass types and the multiple. ChangeMatch() takes the matches with their code text, rebuilds the
 * rows and the range lists, and ends in CalcCount(). Changes of range, pass type and multiple end
 * there too. CalcCount() settles which pass types are allowed, builds the bet code and lets
 * CalcCodesDetail() work out the top prize, whose results the details dialog shows later. Row
 * clicks only go out through OnMatchChange; the rows show a new state after ChangeMatch().
 */
#include "jingcai/fraJcBetting.h"

#include "base/state/Money.h"
#include "lottery/uJcList.h"
#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uLotVocab.h"
#include "ui/codes/frmJcDgHelp.h"
#include "ui/codes/frmJcYZBonus.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/fraLottery.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The pass types in bar order, one line of the bar per group.
const char16_t* const kPassLines[][7] = {
    {u"2串1"},
    {u"3串1", u"3串3", u"3串4"},
    {u"4串1", u"4串4", u"4串5", u"4串6", u"4串11"},
    {u"5串1", u"5串5", u"5串6", u"5串10", u"5串16", u"5串20", u"5串26"},
    {u"6串1", u"6串6", u"6串7", u"6串15", u"6串20", u"6串22", u"6串35"},
    {u"6串42", u"6串50", u"6串57"},
    {u"7串1", u"7串7", u"7串8", u"7串21", u"7串35", u"7串120"},
    {u"8串1", u"8串8", u"8串9", u"8串28", u"8串56", u"8串70", u"8串247"},
};

// A pass type's tag is the first digit of its caption, so "2串1" and "8串247" mark the two ends.
constexpr int kMinTag = 2;
constexpr int kMaxTag = 8;

const QString& PrizeTemplate()
{
    static const QString t = QStringLiteral("<FONT color=\"#CE0000\" >%1  </FONT><FONT color=\"#0000FF\" ><U>"
                                            "<A href=\"#\">查看明细</A></U></FONT>");
    return t;
}

// The pictures of one row by outcome code, in the order the row lists them.
struct PickTile {
    TPngView* TJcBetRowGrd::*tile;
    QChar code;
    int image;   // the picture of the outcome when picked
};
// Codes 3, 1, 0 are the plain outcomes and 7, 5, 4 the same ones with the handicap, which is why
// both groups use pictures 3, 1 and 0.
const PickTile kPickTiles[] = {
    {&TJcBetRowGrd::imsp3, u'3', 3},   {&TJcBetRowGrd::imsp1, u'1', 1},   {&TJcBetRowGrd::imsp0, u'0', 0},
    {&TJcBetRowGrd::imrqsp3, u'7', 3}, {&TJcBetRowGrd::imrqsp1, u'5', 1}, {&TJcBetRowGrd::imrqsp0, u'4', 0},
};
// Shared by outcomes and bankers. RowClick() reads it back from the picture to tell setting from
// clearing, so no picked state may use this number.
constexpr int kUnpicked = 2;
constexpr int kBanker = 5;
constexpr int kDelete = 4;

bool HasAny(const QString& text, const char* codes)
{
    for (const char* c = codes; *c; ++c)
        if (text.contains(QLatin1Char(*c)))
            return true;
    return false;
}

} // namespace

// =============================================================================================
// Construction

TfaJcBetting::TfaJcBetting(QWidget* AOwner) : TfaBetting(AOwner)
{
    setObjectName(QStringLiteral("fJcBetting"));
    spSkinPanel5->setText(QStringLiteral("过关方式"));
    BuildFuzzyBar();
    BuildRowArea();
    BuildPassBar();
    BuildBottomBar();
    // Needs splbl2, which BuildBottomBar() creates.
    ShowPrizeLine(QStringLiteral("0元"));
}

TfaJcBetting::~TfaJcBetting()
{
    // The rows go first, while the panel is whole.
    for (TJcBetRowGrd* row : Rows())
        delete row;
    lstrows.clear();
}

void TfaJcBetting::BuildFuzzyBar()
{
    spSkinLabel2 = MakeLabel(spSkinPanel2, QStringLiteral("模糊定胆-胆命中范围"), QRect(12, 12, 124, 18), "spSkinLabel2",
                             QString());
    advcbb1 = new QComboBox(spSkinPanel2);
    advcbb1->setObjectName(QStringLiteral("advcbb1"));
    advcbb1->setGeometry(140, 10, 46, 21);
    spSkinLabel3 = MakeLabel(spSkinPanel2, QStringLiteral("场——"), QRect(190, 12, 40, 18), "spSkinLabel3", QString());
    advcbb2 = new QComboBox(spSkinPanel2);
    advcbb2->setObjectName(QStringLiteral("advcbb2"));
    advcbb2->setGeometry(232, 10, 46, 21);
    spSkinLabel5 = MakeLabel(spSkinPanel2, QStringLiteral("场"), QRect(282, 12, 16, 18), "spSkinLabel5", QString());
    spsknbtn1 = MakeButton(spSkinPanel2, "spsknbtn1", QStringLiteral("?"), QRect(306, 10, 21, 21), QString(),
                           QStringLiteral("帮助"));
    for (QComboBox* box : {advcbb1, advcbb2}) {
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
    }
    // Only a user's choice arrives here: the panel selects entries with signals blocked and
    // runs the handler itself (SelectCombo).
    connect(advcbb1, &QComboBox::currentIndexChanged, this, [this] {
        if (FCbb1Attached)
            advcbb1Change();
    });
    connect(advcbb2, &QComboBox::currentIndexChanged, this, [this] {
        if (FCbb2Attached)
            advcbb2Change();
    });
    FCbb1Attached = FCbb2Attached = true;
    connect(spsknbtn1, &QPushButton::clicked, this, &TfaJcBetting::spsknbtn1Click);
}

void TfaJcBetting::BuildRowArea()
{
    auto* layout = new QVBoxLayout(spSkinPanel3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlrowtitle = MakePanel(spSkinPanel3, "pnlrowtitle", QStringLiteral("level3panel"));
    pnlrowtitle->setFixedHeight(24);
    const struct {
        const char* name;
        const char16_t* text;
        QRect geo;
    } titles[] = {
        {"lbltitlexh", u"序号", {11, 3, 47, 18}},  {"lbltitlehost", u"主队", {66, 3, 57, 18}},
        {"lbltitlerq", u"让", {125, 3, 26, 18}},   {"lbltitleaway", u"客队", {153, 3, 57, 18}},
        {"lbltitlesel", u"选单", {222, 3, 88, 18}}, {"lbltitledan", u"胆", {311, 3, 28, 18}},
        {"lbltitledel", u"全删", {341, 3, 28, 18}},
    };
    for (const auto& t : titles)
        MakeLabel(pnlrowtitle, QString::fromUtf16(t.text), t.geo, t.name, QString())->setAlignment(Qt::AlignCenter);
    layout->addWidget(pnlrowtitle);

    spsknscrlbxrow = new QScrollArea(spSkinPanel3);
    spsknscrlbxrow->setObjectName(QStringLiteral("spsknscrlbxrow"));
    spsknscrlbxrow->setFrameShape(QFrame::NoFrame);
    spsknscrlbxrow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height of pnlrows is set by hand from the number of matches, so the scroll area must not
    // resize it.
    spsknscrlbxrow->setWidgetResizable(false);
    pnlrows = new QWidget;
    pnlrows->setObjectName(QStringLiteral("pnlrows"));
    pnlrows->resize(416, 0);
    spsknscrlbxrow->setWidget(pnlrows);
    layout->addWidget(spsknscrlbxrow, 1);
}

void TfaJcBetting::BuildPassBar()
{
    int line = 0;
    for (const auto& captions : kPassLines) {
        int col = 0;
        for (const char16_t* caption : captions) {
            // Shorter lines of the table are padded with null pointers.
            if (!caption)
                break;
            const QString text = QString::fromUtf16(caption);
            auto* box = new SkinCheckBox(text, spSkinPanel8);
            // "3串4" gives the name "ck3c4" and the tag 3, the number of matches in the pass type.
            box->setObjectName(QStringLiteral("ck") + QString(text).replace(QStringLiteral("串"), QStringLiteral("c")));
            box->setProperty("Tag", text.left(1).toInt());
            // Three-digit captions are wider than a column; none of them has a neighbour on its right.
            box->setGeometry(4 + col * 57, 3 + line * 18, std::max(57, box->sizeHint().width()), 18);
            box->setFocusPolicy(Qt::NoFocus);
            box->setEnabled(false);
            connect(box, &QCheckBox::clicked, this, &TfaJcBetting::ck21Click);
            passBoxes << box;
            ++col;
        }
        ++line;
    }
}

void TfaJcBetting::BuildBottomBar()
{
    spSkinLabel6 =
        MakeLabel(spSkinPanel4, QStringLiteral("理论最高奖金："), QRect(10, 9, 90, 18), "spSkinLabel6", QString());
    splbl2 = new QLabel(spSkinPanel4);
    splbl2->setObjectName(QStringLiteral("splbl2"));
    splbl2->setTextFormat(Qt::RichText);
    splbl2->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    splbl2->setGeometry(100, 9, 300, 18);
    connect(splbl2, &QLabel::linkActivated, this, [this] { splbl4Click(); });
    // Lies on the same spot as splbl2, so showing one of the two goes with hiding the other.
    splbl3 = MakeLabel(spSkinPanel4, QStringLiteral("计算中..."), QRect(100, 9, 120, 18), "splbl3", QString());
    splbl3->setStyleSheet(QStringLiteral("color: #FF0000;"));
    splbl3->hide();
    splbl8 =
        MakeLabel(spSkinPanel4, QStringLiteral("混合投注目前只支持N串1"), QRect(10, 35, 300, 18), "splbl8", QString());
    splbl8->setStyleSheet(QStringLiteral("color: #666666;"));

    // Room for the filter link inside the panel's width.
    btn1->move(262, btn1->y());
    lblfilter->move(btn1->geometry().right() + 6, lblfilter->y());
    spSkinEdit1 = MakeLabel(spSkinPanel7, QStringLiteral("0元"), QRect(159, 39, 116, 18), "spSkinEdit1", QString());
    spSkinEdit1->setStyleSheet(QStringLiteral("color: #CE0000;"));
    spsknspndtmultiple->setRange(1, MaxMultiple);
    // Set before the connection below, so that construction does not start a calculation.
    spsknspndtmultiple->setValue(10);
    spsknspndtmultiple->setGeometry(159, 15, 70, 20);
    connect(spsknspndtmultiple, &QSpinBox::valueChanged, this, [this] { CalcCount(); });
    // The text as typed counts also while the spin box does not take it as a value (below the
    // minimum: "0" bets once).
    if (auto* edit = spsknspndtmultiple->findChild<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // Skips texts that leave the multiple as it is, such as "0" when it is already 1.
            if (MultipleOfEdit() != Multiple())
                CalcCount();
        });
}

void TfaJcBetting::HideBuying()
{
    btn1->hide();
    lblfilter->hide();
}

// =============================================================================================
// Rows

TJcBetRowGrd* TfaJcBetting::RowNamed(const QString& name) const
{
    // Direct children only, so a row that FreeRowsFrom() has taken out of the panel is no longer
    // found.
    return pnlrows->findChild<TJcBetRowGrd*>(name, Qt::FindDirectChildrenOnly);
}

QList<TJcBetRowGrd*> TfaJcBetting::Rows() const
{
    QList<TJcBetRowGrd*> out;
    for (const QString& name : lstrows)
        if (TJcBetRowGrd* row = RowNamed(name))
            out << row;
    return out;
}

TJcBetRowGrd* TfaJcBetting::MakeRow(int index)
{
    auto* row = new TJcBetRowGrd(pnlrows);
    // The name carries the index and is the key under which ChangeMatch() finds the row again, so
    // it must stay unique within pnlrows.
    row->setObjectName(QStringLiteral("jcrow%1").arg(index));
    row->setGeometry(-1, index * RowHeight, 416, RowHeight);
    // The first line's labels and the banker and delete marks sit in the middle of the row,
    // the handicap beside the host.
    for (QWidget* w : {static_cast<QWidget*>(row->lblxuhao), static_cast<QWidget*>(row->lblhost),
                       static_cast<QWidget*>(row->imdan), static_cast<QWidget*>(row->imdel)})
        w->move(w->x(), 14);
    row->lblrq->setGeometry(125, 14, 26, 21);
    row->lblaway->setGeometry(153, 14, 57, 21);
    row->imdan->setCursor(Qt::PointingHandCursor);
    row->imdel->setCursor(Qt::PointingHandCursor);
    connect(row, &TJcBetRowGrd::onspclick, this, &TfaJcBetting::RowClick);
    lstrows << row->objectName();
    row->show();
    return row;
}

void TfaJcBetting::FreeRowsFrom(int count)
{
    while (lstrows.size() > count) {
        if (TJcBetRowGrd* row = RowNamed(lstrows.takeLast())) {
            // A row may be freed from inside its own click: it goes once the event is over.
            row->hide();
            // Leaves pnlrows at once, so that a new row may take the same name while this one
            // still waits for its deletion.
            row->setParent(nullptr);
            row->disconnect(this);
            row->deleteLater();
        }
    }
}

// Sets every changing part of the row, since a reused row still shows the former match.
void TfaJcBetting::FillRow(TJcBetRowGrd* row, const TDcItem& item, const QString& picks)
{
    const auto* jc = dynamic_cast<const TJcItem*>(&item);
    const int flag = jc ? jc->Spf_flag : 0;
    const bool handicap = item.lotlose != 0;
    // Flag 2 opens both lines; otherwise the handicap decides on one. With lotlose -1 and flag 0
    // only the pictures for 7, 5 and 4 are enabled, with lotlose 0 only those for 3, 1 and 0.
    const bool plainOn = flag == 2 || !handicap;
    const bool handicapOn = flag == 2 || handicap;
    for (TPngView* v : {row->imsp3, row->imsp1, row->imsp0})
        v->setEnabled(plainOn);
    for (TPngView* v : {row->imrqsp3, row->imrqsp1, row->imrqsp0})
        v->setEnabled(handicapOn);

    row->lblxuhao->setText(CodeToWeekMatchNo(QString::number(item.Index)));
    // The "hm3" and "am3" names come first; the item's own team names fill in when they are empty.
    const QString hm3 = JsonRead::Text(item.Js(), "hm3");
    const QString am3 = JsonRead::Text(item.Js(), "am3");
    row->lblhost->setText(ShortTeamName(hm3.isEmpty() ? item.Hosts : hm3));
    // A handicap of -1.0 shows as "-1", and no handicap leaves the label empty.
    row->lblrq->setText(handicap ? QString::number(static_cast<int64_t>(std::trunc(item.lotlose))) : QString());
    row->lblaway->setText(ShortTeamName(am3.isEmpty() ? item.Away : am3));

    for (const PickTile& t : kPickTiles)
        (row->*t.tile)->setImageIndex(picks.contains(t.code) ? t.image : kUnpicked);
    row->imdan->setImageIndex(picks.contains(u'T') ? kBanker : kUnpicked);
    row->imdel->setImageIndex(kDelete);
    // Tells RowClick() which match the row stands for, also after a reuse.
    row->id = item.id;
}

// Entry i of ACode, split at commas, belongs to match i; the part after "=" lists its picks, so
// "=31T" means picks 3 and 1 and a banker. A null Value counts as no matches and empties the
// panel. CalcCount() has to come last because it reads the counts, codes and lists set here.
void TfaJcBetting::ChangeMatch(const TDcItems* Value, const QString& ACode)
{
    tmpcode = ACode;
    const QStringList items = ACode.split(QLatin1Char(','));
    FMatchCount = Value ? Value->Count() : 0;
    FDdCount = 0;
    FBdd = false;
    BFtFlag = false;
    // Holds back both handlers while the lists are only half built.
    FCbb1Attached = FCbb2Attached = false;
    for (QComboBox* box : {advcbb1, advcbb2}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }

    // One row per chosen match, reused by name.
    for (int i = 0; i < FMatchCount; ++i) {
        const QString item = i < items.size() ? items[i] : QString();
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString picks = eq >= 0 ? item.mid(eq + 1) : QString();
        TJcBetRowGrd* row = RowNamed(QStringLiteral("jcrow%1").arg(i));
        if (!row)
            row = MakeRow(i);
        FillRow(row, *Value->Items(i), picks);
        if (picks.contains(u'T')) {
            ++FDdCount;
            for (QComboBox* box : {advcbb1, advcbb2}) {
                const QSignalBlocker quiet(box);
                // Three bankers give both lists the entries 1, 2 and 3.
                box->addItem(QString::number(FDdCount));
            }
        }
        // Plain and handicap picks in one match make a mixed bet, for which EnablePassBox() allows
        // only the types that end in "串1".
        if (HasAny(picks, "310") && HasAny(picks, "754"))
            BFtFlag = true;
    }
    FreeRowsFrom(FMatchCount);
    pnlrows->resize(pnlrows->width(), FMatchCount * RowHeight);

    // Without bankers there is no range; otherwise all bankers must hit.
    for (QComboBox* box : {advcbb1, advcbb2}) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->count() - 1);
        box->setEnabled(FDdCount > 0);
    }

    FCbb1Attached = FCbb2Attached = true;
    FTuoCount = FMatchCount - FDdCount;
    SelList.Clear();
    for (int i = 0; i < FMatchCount; ++i)
        SelList.Add(Value->ItemPtr(i));
    SelCode = ACode;
    CalcCount();
}

void TfaJcBetting::RowClick(QObject* Sender, int Index)
{
    auto* image = qobject_cast<TPngView*>(Sender);
    auto* row = image ? qobject_cast<TJcBetRowGrd*>(image->parentWidget()) : nullptr;
    if (!row || !OnMatchChange.alive())
        return;
    // Copied, because the call below may free or refill the row.
    const int fid = row->id;
    const QPointer<TfaJcBetting> self(this);
    const QPointer<TJcBetRowGrd> still(row);
    // A click on an empty picture asks to set it, one on a shown picture to clear it; the
    // delete mark (picture 4) always clears.
    OnMatchChange(fid, Index, image->imageIndex() == kUnpicked);

    // The outcome codes. Only taking back an outcome can leave a match without a pick, so clicks
    // on the other marks end here.
    const bool outcome = Index == 0 || Index == 1 || Index == 3 || Index == 4 || Index == 5 || Index == 7;
    if (!outcome || !self || !still)
        return;
    // The page may have rebuilt the rows meanwhile: only the same row of the same match counts.
    if (RowNamed(row->objectName()) != row || row->id != fid)
        return;
    for (const PickTile& t : kPickTiles)
        if ((row->*t.tile)->imageIndex() != kUnpicked)
            return;
    // Reached when no outcome of the match is picked any more: reports index 2, which is no
    // outcome code, as cleared.
    OnMatchChange(fid, 2, false);
}

void TfaJcBetting::SetAllowRegain(bool value)
{
    TfaBetting::SetAllowRegain(value);
    btn1->setEnabled(!value);
}

// =============================================================================================
// Banker range

int TfaJcBetting::ComboNumber(const QComboBox* box)
{
    return box->currentText().toInt();   // 0 when empty
}

void TfaJcBetting::SelectCombo(QComboBox* box, int index)
{
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
    // Runs the handler even when the index has not changed, which the combo's own signal would not
    // do.
    if (box == advcbb1 ? FCbb1Attached : FCbb2Attached)
        box == advcbb1 ? advcbb1Change() : advcbb2Change();
}

// Fills the list with the numbers from "from" to "to" and tries to keep the one chosen before. If
// it is still there, it is selected without its handler; if not, the fallback entry is taken, the
// last one for a negative fallback, and the handler runs. Staying quiet in the first case is what
// stops the two range handlers from calling each other without end.
void TfaJcBetting::Refill(QComboBox* box, int from, int to, int fallback)
{
    const int former = ComboNumber(box);
    {
        const QSignalBlocker quiet(box);
        box->clear();
        for (int k = from; k <= to; ++k)
            box->addItem(QString::number(k));
    }
    const int again = former > 0 ? box->findText(QString::number(former)) : -1;
    if (again >= 0) {
        // The former choice again, quietly.
        bool& attached = box == advcbb1 ? FCbb1Attached : FCbb2Attached;
        const bool was = attached;
        attached = false;
        SelectCombo(box, again);
        attached = was;
    } else {
        SelectCombo(box, fallback < 0 ? box->count() - 1 : fallback);
    }
}

void TfaJcBetting::advcbb1Change()
{
    // The maximum starts at the minimum m and goes no higher than m plus the matches that are not
    // bankers: with 4 matches, 3 bankers and m = 1 the list runs from 1 to min(3, 1 + 1) = 2.
    const int m = ComboNumber(advcbb1);
    // Its handler runs first when the former maximum is gone and the last entry is taken.
    Refill(advcbb2, m, std::min(FDdCount, m + FMatchCount - FDdCount), -1);
    // CalcCount() takes this back when the range turns out to be the full one.
    FBdd = true;
    CalcCount();
}

void TfaJcBetting::advcbb2Change()
{
    // Its handler runs first when the former minimum is gone and "1" is taken.
    Refill(advcbb1, 1, std::max(ComboNumber(advcbb2), 1), 0);
    FBdd = true;
    CalcCount();
}

// =============================================================================================
// Pass types, count and amount

SkinCheckBox* TfaJcBetting::PassBox(const QString& caption) const
{
    for (SkinCheckBox* box : passBoxes)
        if (box->text() == caption)
            return box;
    return nullptr;
}

void TfaJcBetting::EnablePassBox(SkinCheckBox* box)
{
    // Compares the whole rest of the caption: "4串1" passes, while "4串11" leaves "串11" and stays
    // closed in a mixed bet.
    box->setEnabled(!BFtFlag || box->text().mid(1) == QStringLiteral("串1"));
}

// Both ends count, and a start above the end changes nothing, which CalcCount() relies on for
// empty ranges.
void TfaJcBetting::SetPassTags(int from, int to, bool enabled)
{
    for (SkinCheckBox* box : passBoxes) {
        const int tag = box->property("Tag").toInt();
        if (tag < from || tag > to)
            continue;
        if (enabled)
            EnablePassBox(box);
        else
            box->setEnabled(false);
    }
}

QString TfaJcBetting::GetSelMode() const
{
    QStringList modes;
    // Ticked boxes "2串1" and "3串4" give "2*1,3*4", in bar order.
    for (const SkinCheckBox* box : passBoxes)
        if (box->isChecked() && box->isEnabled())
            modes << QString(box->text()).replace(QStringLiteral("串"), QStringLiteral("*"));
    return modes.join(QLatin1Char(','));
}

// Turns the typed text into a multiple even where the spin box does not take it: no number or less
// than 1 gives 1, a fraction is rounded up (2.3 gives 3), and MaxMultiple is the upper limit.
int TfaJcBetting::MultipleOfEdit() const
{
    bool ok = false;
    const double typed = spsknspndtmultiple->cleanText().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(typed) || typed < 1)
        return 1;
    // Tested before the cast below, because a double beyond the range of int has no defined result
    // there.
    if (typed >= 1000000)
        return MaxMultiple;
    return std::min(static_cast<int>(std::ceil(typed)), MaxMultiple);
}

int64_t TfaJcBetting::Amount() const
{
    // Counts of very large selections saturate, and so does the amount.
    int64_t amount = 0;
    // Each bet costs 2 yuan: 3 bets at multiple 10 give 3 * 20 = 60.
    if (__builtin_mul_overflow(Count(), int64_t(Multiple()) * 2, &amount))
        return std::numeric_limits<int64_t>::max();
    return amount;
}

void TfaJcBetting::ShowPrizeLine(const QString& text)
{
    // The label takes rich text, so characters such as "<" must be escaped to show as they are.
    splbl2->setText(PrizeTemplate().arg(text.toHtmlEscaped()));
}

void TfaJcBetting::CalcCount()
{
    // The full banker range is no fuzzy range.
    const int d = ComboNumber(advcbb1);
    // With no bankers all three numbers are 0, so the flag falls as well.
    if (d == ComboNumber(advcbb2) && d == FDdCount)
        FBdd = false;

    // The pass types the matches and bankers allow, at most eight matches.
    if (FBdd) {
        // With 5 matches, 3 bankers and a range from 1, a pass may span at most 1 + 2 = 3 matches:
        // tags 2 and 3 open, 4 to 8 close.
        const int lo = std::max(d, kMinTag);
        // Tag lo is closed first and opened again by the next range; if that range is empty, it
        // stays closed.
        SetPassTags(kMinTag, lo, false);
        const int hi = std::min({d + FMatchCount - FDdCount, FMatchCount, kMaxTag});
        SetPassTags(lo, hi, true);
        SetPassTags(std::min(d + FMatchCount - FDdCount + 1, FMatchCount + 1), kMaxTag, false);
    } else {
        // With 3 bankers among 4 matches, tags 3 and 4 open and the rest close, since a pass then
        // has to hold all bankers.
        const int lo = std::clamp(FDdCount, kMinTag, kMaxTag);
        SetPassTags(kMinTag, lo, false);
        SetPassTags(lo, std::min(FMatchCount, kMaxTag), true);
        SetPassTags(FMatchCount > 0 ? FMatchCount + 1 : kMinTag, kMaxTag, false);
    }
    // A closed box loses its tick, so a choice that no longer fits does not return when the box
    // opens again.
    for (SkinCheckBox* box : passBoxes)
        if (!box->isEnabled() && box->isChecked()) {
            const SkinCheckBox::ClickGuard quiet(box);
            box->setCheckedByCode(false);
        }

    SelSms = GetSelMode();

    if (!SelSms.isEmpty() && FMatchCount > 1) {
        const QString range = advcbb1->currentText().isEmpty()
                                  ? QStringLiteral("0")
                                  : advcbb1->currentText() + QLatin1Char('-') + advcbb2->currentText();
        // Four parts: the kind, the picks, the pass types and the banker range, ending for example
        // in "|2*1,3*1|1-2", or in "|0" without bankers.
        SetCode(QStringLiteral("SPF|") + SelectionToDanTuoText(tmpcode) + QLatin1Char('|') + SelSms +
                QLatin1Char('|') + range);
        // Multiple and count both go in before Amount(), which multiplies them.
        SetMultiple(MultipleOfEdit());
        SetCount(GetCodeBetCount(GetCode()));
        spSkinEdit1->setText(QStringLiteral("%1元").arg(Amount()));
        if (Count() >= 1 && Count() <= MaxPrizeBets) {
            splbl2->hide();
            splbl3->show();
            // Painted at once, because the calculation keeps the event loop waiting and the notice
            // would otherwise not appear in time.
            splbl3->repaint();
            SetScreenCursorBusy(true);
            {
                QMutexLocker lock(&FLock);
                CalcCodesDetail();
            }
            SetScreenCursorBusy(false);
        } else if (Count() > MaxPrizeBets) {
            ShowPrizeLine(QStringLiteral("不能超过10万注！"));
        }
        return;
    }
    // Nothing to bet.
    spSkinEdit1->setText(QStringLiteral("0元"));
    ShowPrizeLine(QStringLiteral("0元"));
    SetCode(QString());
    SetCount(0);
}

// Works out the top prize from the state that CalcCount() prepared, and is called with FLock held.
// Each way out has to swap splbl3 back for splbl2, or the "计算中..." notice would stay.
void TfaJcBetting::CalcCodesDetail()
{
    TCalcTouZhuCode calc;
    for (const TDcItemPtr& item : SelList) {
        auto* jc = dynamic_cast<TJcItem*>(item.get());
        if (!jc) {
            // Only jingcai matches carry the handicap SPs the calculator needs.
            splbl3->hide();
            splbl2->show();
            return;
        }
        calc.SelMatchs << jc;
    }
    calc.ACode = SelCode;
    calc.Asms = SelSms;
    calc.AMulit = Multiple();
    calc.Dans = ComboNumber(advcbb1);
    calc.Dane = ComboNumber(advcbb2);
    // Kept in members because the details dialog shows these results without calculating them
    // again.
    matchjs = calc.GetMatchsMinMaxSp();
    codesjs = calc.CalcHitCodes();
    // Only the first entry supplies the prize shown; an empty result shows 0.
    const double top = codesjs.is_array() && !codesjs.empty() ? JsonRead::Number(codesjs.front(), "maxbonustotal") : 0;
    ShowPrizeLine(FormatMoney(top, 2, false) + QStringLiteral("元"));
    splbl3->hide();
    splbl2->show();
}

// Shared by all pass boxes. The new code is in place before OnClearWebCodes runs, and that
// callback may be unset.
void TfaJcBetting::ck21Click()
{
    CalcCount();
    if (OnClearWebCodes)
        OnClearWebCodes();
}

// =============================================================================================
// Prize details and help

void TfaJcBetting::splbl4Click()
{
    // Asked first, since without matches SelSms is empty too and the message about pass types
    // would mislead.
    if (FMatchCount == 0) {
        ShowErrorBox(this, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    if (SelSms.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
        return;
    }
    // The same limits as in CalcCount(), outside which no prize results are calculated for the
    // selection.
    if (Count() >= 1 && Count() <= MaxPrizeBets) {
        TfmJcYZBonus dlg(this);
        dlg.PMulit = Multiple();
        dlg.ShowYZBonus(matchjs, codesjs);
        UiServices::instance().execDialog(&dlg);
        return;
    }
    ShowErrorBox(this, QStringLiteral("单倍注数超过10万注系统不计算预估奖金！"));
}

void TfaJcBetting::spsknbtn1Click()
{
    ShowJcDgHelp(3);
}

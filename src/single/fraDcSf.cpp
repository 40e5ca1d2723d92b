/*
 * Adapts the shared single-match page to win/lose betting by handing it a profile and overriding
 * the steps that differ. RefreshIssue loads FList and passes it to the skeleton's UpdateGUI, or to
 * LoadFailed on an error. The football box is read when the event rule is built and when the
 * skeleton asks whether an item gets a row, so a change shows only after a new load. The machine
 * pick clears the old picks, ticks rows with the handler held off and then calls UpdateSelection
 * once.
 */
#include "single/fraDcSf.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uRandomPick.h"
#include "single/frmDistributionSf.h"
#include "single/frmMachineMatchdcsf.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uDcMatchRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace {
const QString kFootballName = QStringLiteral("足球");
}

TDcPageProfile TfaDcSf::DcSfProfile()
{
    TDcPageProfile p;
    p.kind = LotKind::DcSf;
    p.address = QStringLiteral("dcsf");
    p.addressPerLoad = false;
    p.passMin = 4;
    p.passMax = 12;
    p.expressionTag = QStringLiteral("SPF");
    p.bankers = true;
    // Doubles as the set of outcomes that paste accepts, so on this page 12=30 is taken and 12=1
    // is refused.
    p.wholePicks = QStringLiteral("30");
    p.afterLimit = 100000;
    p.beforeLimit = 4000000;
    p.ltid = LotKind::DcSf;
    p.fixedCt = true;
    p.fileWord = QStringLiteral("胜负");
    p.saveKind = TDcSaveKind::Sf;
    p.pickKey = QStringLiteral("dcpk");
    p.guidePage = 4;
    p.guideKey = QStringLiteral("HelpShowDCSF");
    p.guideDone = 1;
    p.title = QStringLiteral("设置投注复式");
    p.handicapFilter = false;
    p.priorityFilter = false;
    p.prizeModes = false;
    p.scoreTab = false;
    return p;
}

TfaDcSf::TfaDcSf(QWidget* AOwner) : TfaDcPage(AOwner, DcSfProfile())
{
    setObjectName(QStringLiteral("faDcSf"));
    // The address is set once; the loads keep it.
    FList.ServerURl = MatchDataUrl + Profile().address;
    ScoreType = sPriority;

    spAllmatchs = new SkinCheckBox(QStringLiteral("只显示足球"), pnloption);
    spAllmatchs->setObjectName(QStringLiteral("spAllmatchs"));
    spAllmatchs->setFocusPolicy(Qt::NoFocus);
    spAllmatchs->setChecked(true);
    if (auto* row = qobject_cast<QHBoxLayout*>(pnloption->layout()))
        row->insertWidget(1, spAllmatchs);
    // Qt emits clicked for the user's click and not for setChecked, so the setChecked in
    // cbbissueChange does not start a refresh of its own.
    connect(spAllmatchs, &QCheckBox::clicked, this, &TfaDcPage::actrefreshExecute);

    // Every pick is "ct" 1 here: the prize-mode choice and the reference SP go.
    cksp->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{fdcspfltr1->rbwin, fdcspfltr1->rbbonus})
        if (w)
            w->hide();
    // The follow-up filter stays on F8 and the code rows' menu only.
    fdcspfltr1->spSkinButton5->hide();

    // No draw column: the win/lose rows put the sport after the time, move the match columns
    // right by it and "主胜" into the draw's place; "主负" and the columns after it stay.
    spsknstdlbl7->hide();
    // The columns join without gaps: 130 + 48 = 178, 178 + 67 = 245, and so on up to 354 + 52 =
    // 406. Changing one width means shifting every left after it.
    const struct {
        const char* name;
        int left, width;
    } titles[] = {{"lblttmatch", 130, 48}, {"lbltthost", 178, 67}, {"lblttrq", 245, 26},
                  {"lblttaway", 271, 63},  {"lblttxi", 334, 20},   {"lbltt3", 354, 52}};
    for (const auto& t : titles)
        if (auto* l = pnltitle->findChild<QLabel*>(QString::fromLatin1(t.name)))
            l->setGeometry(t.left, l->y(), t.width, l->height());
}

void TfaDcSf::RefreshIssue()
{
    const QString issue = BeginRefresh();
    // The callbacks run later, when the page may already be destroyed, so they reach it through
    // this pointer and do nothing once it is null.
    QPointer<TfaDcSf> self(this);
    StartIssueLoad<TDcSfList>(
        FList, PageUnitLock<TfaDcSf>(), issue, SetPageListDefaults<TDcSfList>,
        [self, issue] {
            if (self)
                self->UpdateGUI(issue, self->FList, PageUnitLock<TfaDcSf>());
        },
        spSkinPanel2,
        [self, issue](const QString&) {
            if (self)
                self->LoadFailed(issue, self->FList, PageUnitLock<TfaDcSf>());
        });
}

// =============================================================================================
// The grid and the football-only view

TMatchStapGrd* TfaDcSf::MakeGroupPanel(QWidget* parent)
{
    return new TDcSfMatchStapGrd(parent);
}

void TfaDcSf::AddRow(TMatchStapGrd* panel, TDcItemPtr item, int xid)
{
    // Neither cast is checked at run time: the panel has to come from MakeGroupPanel and the item
    // from a win/lose list.
    static_cast<TDcSfMatchStapGrd*>(panel)->AddDetailRowSF(std::static_pointer_cast<TDcSfItem>(item), xid);
}

std::shared_ptr<TDcSfItems> TfaDcSf::GetEnableDcSfMatchItems()
{
    auto items = std::make_shared<TDcSfItems>();
    for (const TDcRowView& v : RowViews())
        if (v.shown && v.enabled && v.item)
            items->Add(v.item);
    return items;
}

bool TfaDcSf::IsFootball(const TDcItem& item)
{
    return JsonRead::Text(item.Js(), "tname") == kFootballName;
}

TEventDocRule TfaDcSf::PageEventRule() const
{
    TEventDocRule rule = TfaDcPage::PageEventRule();
    // The box is read once, when the rule is built; a rule already handed out does not follow
    // later clicks. Unticked, the skeleton's own rule stands.
    if (spAllmatchs->isChecked())
        rule.Counts = [](const TDcItem& item) { return IsFootball(item); };
    return rule;
}

bool TfaDcSf::ItemGetsNoRow(const TDcItem& item) const
{
    return spAllmatchs->isChecked() && !IsFootball(item);
}

bool TfaDcSf::ListHasEnded() const
{
    // Walks back from the end, and the first football match met decides alone; other sports after
    // it are skipped. Without a list k starts at -1, so the loop is passed over and the result is
    // true.
    for (int k = curitms ? curitms->Count() - 1 : -1; k >= 0; --k) {
        const TDcItem* item = curitms->Items(k);
        if (!item || !IsFootball(*item))
            continue;
        const TDateTime deadline = ParseDateTime(JsonRead::Text(item->Js(), "dt_mk"), TDateTime());
        // An unreadable deadline is time 0, long passed.
        return !(deadline.isValid() && deadline >= GetServerTime());
    }
    return true;
}

void TfaDcSf::cbbissueChange()
{
    // A history issue is replayed with football only; the replay load that follows shows it.
    if (cbbissue->currentIndex() > 0 && !spAllmatchs->isChecked())
        spAllmatchs->setChecked(true);
    TfaDcPage::cbbissueChange();
}

// =============================================================================================
// Machine pick

QList<TDcRowView> TfaDcSf::PickableRows(const QString& day) const
{
    QList<TDcRowView> rows;
    // Rows that already have picks are left out, so a second call after TickRows returns only
    // those still free.
    for (const TDcRowView& v : RowViews())
        if (v.item && v.selectBox && v.enabled && v.picks.isEmpty() && SaleDayText(*v.item) == day)
            rows << v;
    return rows;
}

void TfaDcSf::TickRows(const QList<TDcRowView>& rows)
{
    const bool updates = bupdatecode;
    bupdatecode = false;
    for (const TDcRowView& v : rows)
        v.selectBox->setCheckedByCode(true);   // the row picks "30"
    bupdatecode = updates;
}

// A number without a usable row is skipped and does not use up the count. The rows are read once,
// before any tick, so the numbers must be distinct: a repeated one would be counted twice.
int TfaDcSf::SelectListedRows(const QList<int>& numbers, int count)
{
    QList<TDcRowView> chosen;
    const QList<TDcRowView> rows = RowViews();
    for (int number : numbers) {
        if (chosen.size() >= count)
            break;
        for (const TDcRowView& v : rows)
            if (v.item && v.item->Index == number && v.selectBox && v.enabled && v.picks.isEmpty()) {
                chosen << v;
                break;
            }
    }
    TickRows(chosen);
    return int(chosen.size());
}

// For (1,2), (2,2), (3,5) the first round swaps the ends and gives (3,5), (2,2), (1,2), so match 2
// now stands before match 1 although their priorities are equal.
void TfaDcSf::OrderByPriority(QList<QPair<int, int>>& candidates)
{
    for (qsizetype i = 0; i < candidates.size(); ++i)
        for (qsizetype j = i + 1; j < candidates.size(); ++j)
            if (candidates[i].second < candidates[j].second)
                std::swap(candidates[i], candidates[j]);
}

bool TfaDcSf::MachineSelect()
{
    if (!curitms || curitms->IsEmpty())
        return true;
    const QStringList days = MachinePickDays();
    QPointer<TfaDcSf> self(this);
    const QString answer = ShowMachineMatchDcSf(Profile().kind, days.join(QLatin1Char(',')), Fstr, this);
    if (!self || answer.isEmpty())
        return true;
    Fstr = answer;
    const QStringList fields = answer.split(QLatin1Char(','));
    const QString day = fields.value(0);
    const int wanted = fields.value(1).trimmed().toInt();
    // Only a third field of 0 asks for priority first; a missing one reads as empty and means a
    // random draw.
    const bool preferPriority = fields.value(2).trimmed() == QLatin1String("0");
    if (wanted <= 0)
        return false;

    // The counted matches of the day, of any sport; those of priority above 0 are the candidates.
    int ofDay = 0;
    QList<QPair<int, int>> candidates;
    for (int k = 0; k < curitms->Count(); ++k) {
        const TDcItem* item = curitms->Items(k);
        if (!item || !CountsForMachinePick(*item) || SaleDayText(*item) != day)
            continue;
        // Counts matches without a row too, such as other sports in the football-only view. Seven
        // matches of the day with four football rows therefore still take the six-or-more path.
        ++ofDay;
        if (item->Priority != 0)
            candidates.append({item->Index, int(item->Priority)});
    }

    ClearCheck();
    int picked = 0;
    // Every free row of the day is ticked whatever the wanted count, so picked can exceed wanted
    // and no shortage is reported.
    if (ofDay < 6) {
        const QList<TDcRowView> rows = PickableRows(day);
        TickRows(rows);
        picked = int(rows.size());
    } else if (!preferPriority) {
        const QList<TDcRowView> rows = PickRandomRows(PickableRows(day), wanted);
        TickRows(rows);
        picked = int(rows.size());
    } else {
        OrderByPriority(candidates);
        QList<int> numbers;
        for (const auto& c : candidates)
            numbers << c.first;
        picked = SelectListedRows(numbers, wanted);
        // With 8 wanted and 5 ticked by priority, 3 more are drawn. PickableRows has to be read
        // after those ticks, or a row could be drawn twice.
        if (picked < wanted) {
            // The rest drawn at random among the day's rows still free.
            const QList<TDcRowView> rows = PickRandomRows(PickableRows(day), wanted - picked);
            TickRows(rows);
            picked += int(rows.size());
        }
    }

    bool done = true;
    if (picked < wanted) {
        const int r = ShowOkBackBox(this, QStringLiteral("符合您选择条件的比赛只有%1场!").arg(picked));
        if (!self)
            return true;
        done = r != mrNo;   // "返回重选" asks again with the same answer
    }
    UpdateSelection();
    return done;
}

// =============================================================================================
// The code list

QString TfaDcSf::ReplayHitLines()
{
    // Stands in for a missing list, so HitInfoSF is always given a valid reference.
    const TDcSfItems none;
    return CurCode.HitInfoSF(curitms ? static_cast<const TDcSfItems&>(*curitms) : none, SelMatchID.join(u','),
                             GetChipMode());
}

TfmDistribution* TfaDcSf::NewDistributionWindow()
{
    return new TfmDistributionSf(this);
}

/*
 * Asks the user for conditions on a page's code list and applies them to it. RunLocalFilter shows
 * TCodeFilterSetForm and, on OK, passes the dialog's MainPMT to FilterCodeList with the pick and
 * odds orders read from the match rows. The dialog loads its settings from UserSettings when built
 * and saves them on OK, under one key for each play type. Its full version hands back finished
 * codes instead, which ReplaceCodesFromWebFilter checks and puts in place of the list.
 */
#include "ui/codes/CodeFilterSet.h"

#include "base/wire/DcFun.h"
#include "ui/kit/frmMessageBox.h"
#include "base/state/uAppVar.h"
#include "ui/codes/frmCFseniorSet.h"   // the hit-match editor ("命中场次")
#include "ui/codes/frmwebfilter.h"
#include "ui/rows/uMatchPanel.h"
#include "lottery/uR9List.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>

namespace {

// Two cases end the dialog with this result: its cancel button, and a full version that brought
// codes back. RunLocalFilter tells them apart by whether the result texts are filled. From the
// full version itself it means a return to the simple one.
constexpr int mrFilterSetBack = 8;

} // namespace

// ---- the page's orders ------------------------------------------------------------------------

void ShowFilterMessage(const QString& text)
{
    ShowConfirmBox(nullptr, text);
}

// Makes one row for each match in the order of MatchGrdList, then lets the overload work out the
// orders. A panel gives the rows it holds; a row standing directly in the list gives itself and
// marks the whole set as choose-9. Other widgets add nothing.
void BuildFilterOrders(QStringList& pickOrder, QStringList& oddsOrder)
{
    std::vector<TFilterOrderRow> rows;
    bool chooseNine = false;   // the choose-9 page holds its rows directly
    auto addRow = [&](const TDetailRowGrd* row) {
        TFilterOrderRow r;
        r.picks = row->sort310value();
        // Fixes the order of the odds: index 0 is a win, 1 a draw, 2 a loss.
        const int digits[3] = {3, 1, 0};
        for (int k = 0; k < 3; ++k)
            if (const SkinCheckBox* box = row->BoxOf(digits[k]))
                r.odds[k] = box->text();
        rows.push_back(std::move(r));
    };
    for (int g = 0; g < MatchGrdList.Count(); ++g) {
        QWidget* w = MatchGrdList.Objects(g);
        if (auto* panel = qobject_cast<TMatchStapGrd*>(w)) {
            for (const TDetailRowGrd* row : panel->lstRow)
                if (row)
                    addRow(row);
        } else if (auto* row = qobject_cast<TDetailRowGrd*>(w)) {
            chooseNine = true;
            addRow(row);
        }
    }
    BuildFilterOrders(rows, chooseNine, pickOrder, oddsOrder);
}

// ---- the dialog ------------------------------------------------------------------------------

namespace {
QComboBox* NumberCombo(QWidget* parent, const char* name, int last, int preset, const QRect& geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // The items start at 0, so an item's index is also its number. ValidateConditions and
    // SyncConditions rely on this and read currentIndex as the value.
    for (int k = 0; k <= last; ++k)
        c->addItem(QString::number(k));
    c->setCurrentIndex(preset);
    c->setGeometry(geometry);
    c->setEnabled(false);
    return c;
}

QLabel* Caption(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

// A framed panel with its title strip.
QFrame* TitledPanel(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(geometry);
    Caption(panel, title, QRect(1, 1, geometry.width() - 2, 22))
        ->setStyleSheet(QStringLiteral("font-weight: bold; background: #e8eef6;"));
    return panel;
}
}

TCodeFilterSetForm::TCodeFilterSetForm(QWidget* AOwner, const TDcItems* curitms, const QStringList& SelMatchID,
                                       int playType)
    : TfrmBase(AOwner), I_PlayType(playType), tempcuritms(curitms), tempSelMatchID(SelMatchID)
{
    // Build comes first, because LoadFamily writes into the controls and the FConditions table it
    // makes.
    Build();
    LoadFamily(playType);
}

TCodeFilterSetForm::TCodeFilterSetForm(QWidget* AOwner, const TR9Items* curitms)
    : TfrmBase(AOwner), I_PlayType(3), tempcuritmsR9(curitms)
{
    Build();
    LoadFamily(3);
}

// Loads the stored settings of play type 1, 2 or 3 from "DcfilterSet", "JcfilterSet" or
// "R9filterSet". With another type, or nothing stored, the presets from Build stay.
void TCodeFilterSetForm::LoadFamily(int playType)
{
    Fcount = 0;   // the choose-9 family sets it again from its stored conditions
    if (playType == 1)
        SyncConditions(QStringLiteral("Dc"), false);
    else if (playType == 2)
        SyncConditions(QStringLiteral("Jc"), false);
    else if (playType == 3)
        SyncConditions(QStringLiteral("R9"), false);
}

// Makes one "from, caption, to" row and stores its controls through the reference parameters, so
// the members are set on return. Column 1, row 5 gives x = 302 and y = 170, and its last box ends
// at 568, inside the 585 wide panel. pnlsimple must exist already, as it is the parent of them
// all.
void TCodeFilterSetForm::AddRow(int column, int row, SkinCheckBox*& box, QComboBox*& from, const QString& caption,
                                QComboBox*& to, int top, int preset1, int preset2, const char* name,
                                const char* fromName, const char* toName)
{
    const int x = 10 + column * 292;
    const int y = 30 + row * 28;
    box = new SkinCheckBox(pnlsimple);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y + 2, 20, 20);
    from = NumberCombo(pnlsimple, fromName, top, preset1, QRect(x + 24, y, 56, 24));
    Caption(pnlsimple, caption, QRect(x + 86, y, 120, 24))->setAlignment(Qt::AlignCenter);
    to = NumberCombo(pnlsimple, toName, top, preset2, QRect(x + 210, y, 56, 24));
}

void TCodeFilterSetForm::Build()
{
    setObjectName(QStringLiteral("CodeFilterSetForm"));
    setWindowTitle(QStringLiteral("后续过滤"));
    setClientSize(601, 421);
    QWidget* client = clientArea();

    lblnote = new QLabel(QStringLiteral("若选择后上传(Vornex代上传)模式，后续过滤设置无效。"), client);
    lblnote->setObjectName(QStringLiteral("lblnote"));
    lblnote->setStyleSheet(QStringLiteral("color: #e00000;"));
    lblnote->setGeometry(12, 6, 577, 18);

    pnlsimple = TitledPanel(client, "pnlsimple", QStringLiteral("      简易版"), QRect(8, 28, 585, 232));

    AddRow(0, 0, Tmschkbx_S, cbb_minS, QStringLiteral("≤ 胜   场数 ≤"), cbb_maxS, 14, 3, 7, "Tmschkbx_S", "cbb_minS", "cbb_maxS");
    // The preset -1 leaves the upper box blank. A user who ticks this row and picks nothing there
    // is stopped by ValidateConditions, since -1 is below the lower preset 2.
    AddRow(0, 1, Tmschkbx_P, cbb_minP, QStringLiteral("≤平   场数 ≤"), cbb_maxP, 14, 2, -1, "Tmschkbx_P", "cbb_minP", "cbb_maxP");
    AddRow(0, 2, Tmschkbx_F, cbb_minF, QStringLiteral("≤ 负   场数 ≤"), cbb_maxF, 14, 2, 6, "Tmschkbx_F", "cbb_minF", "cbb_maxF");
    AddRow(0, 3, Tmschkbx_sum, cbb_minsum, QStringLiteral("≤ 号码和值 ≤"), cbb_maxsum, 42, 10, 20, "Tmschkbx_sum",
           "cbb_minsum", "cbb_maxsum");
    AddRow(0, 4, Tmschkbx_breakpoint, cbb_minbreakpoint, QStringLiteral("≤ 断点个数 ≤"), cbb_maxbreakpoint, 13, 2, 6,
           "Tmschkbx_breakpoint", "cbb_minbreakpoint", "cbb_maxbreakpoint");
    AddRow(1, 0, Tmschkbx_sp, cbb_msp, QStringLiteral("≤ 首赔命中 ≤"), cbb_xsp, 14, 3, 7, "Tmschkbx_sp", "cbb_msp", "cbb_xsp");
    AddRow(1, 1, Tmschkbx_cp, cbb_mcp, QStringLiteral("≤ 次赔命中 ≤"), cbb_xcp, 14, 2, 5, "Tmschkbx_cp", "cbb_mcp", "cbb_xcp");
    AddRow(1, 2, Tmschkbx_mp, cbb_mmp, QStringLiteral("≤ 末赔命中 ≤"), cbb_xmp, 14, -1, 6, "Tmschkbx_mp", "cbb_mmp", "cbb_xmp");
    AddRow(1, 3, Tmschkbx_sx, cbb_msx, QStringLiteral("≤ 首选命中 ≤"), cbb_xsx, 14, 3, 7, "Tmschkbx_sx", "cbb_msx", "cbb_xsx");
    AddRow(1, 4, Tmschkbx_cx, cbb_mcx, QStringLiteral("≤ 次选命中 ≤"), cbb_xcx, 14, 2, 5, "Tmschkbx_cx", "cbb_mcx", "cbb_xcx");
    AddRow(1, 5, Tmschkbx_mx, cbb_mmx, QStringLiteral("≤ 末选命中 ≤"), cbb_xmx, 14, 2, 6, "Tmschkbx_mx", "cbb_mmx", "cbb_xmx");

    // The prize row: two edits.
    {
        // This is the place AddRow would give column 0, row 5, which the five rows on the left
        // leave free.
        const int x = 10, y = 30 + 5 * 28;
        Tmschkbx_bonus = new SkinCheckBox(pnlsimple);
        Tmschkbx_bonus->setObjectName(QStringLiteral("Tmschkbx_bonus"));
        Tmschkbx_bonus->setGeometry(x, y + 2, 20, 20);
        edt_minbonus = new QLineEdit(QStringLiteral("1"), pnlsimple);
        edt_minbonus->setObjectName(QStringLiteral("edt_minbonus"));
        edt_minbonus->setGeometry(x + 24, y, 56, 24);
        edt_minbonus->setEnabled(false);
        Caption(pnlsimple, QStringLiteral("< 预估奖金 <"), QRect(x + 86, y, 120, 24))->setAlignment(Qt::AlignCenter);
        edt_maxbonus = new QLineEdit(QStringLiteral("10000"), pnlsimple);
        edt_maxbonus->setObjectName(QStringLiteral("edt_maxbonus"));
        edt_maxbonus->setGeometry(x + 210, y, 56, 24);
        edt_maxbonus->setEnabled(false);
    }
    // The hit-match row.
    {
        const int y = 30 + 6 * 28;
        Tmschkbx_Hit = new SkinCheckBox(QStringLiteral("命中场次"), pnlsimple);
        Tmschkbx_Hit->setObjectName(QStringLiteral("Tmschkbx_Hit"));
        Tmschkbx_Hit->setGeometry(10, y + 2, 90, 20);
        edt_Hit = new QLineEdit(pnlsimple);
        edt_Hit->setObjectName(QStringLiteral("edt_Hit"));
        edt_Hit->setReadOnly(true);
        edt_Hit->setGeometry(104, y, 386, 24);
        btnHit = new SkinButton(QStringLiteral("设置"), pnlsimple);
        btnHit->setObjectName(QStringLiteral("btnHit"));
        btnHit->setGeometry(498, y, 75, 24);
        connect(btnHit, &QPushButton::clicked, this, &TCodeFilterSetForm::btnHitClick);
    }

    pnlfull = TitledPanel(client, "pnlfull", QStringLiteral("      完整版"), QRect(8, 268, 585, 70));
    btnfilter = new SkinButton(QStringLiteral("进入完整版"), pnlfull);
    btnfilter->setObjectName(QStringLiteral("btnfilter"));
    btnfilter->setGeometry(20, 34, 100, 25);
    Caption(pnlfull, QStringLiteral("(  完整版包含主流网站过滤助手的所有功能  )"), QRect(132, 34, 440, 25));
    connect(btnfilter, &QPushButton::clicked, this, &TCodeFilterSetForm::btnfilterClick);

    // With mrNone a click does not close the dialog by itself; btnOKClick closes it once the
    // conditions have passed.
    btnok->setModalResult(mrNone);
    connect(btnok, &QPushButton::clicked, this, &TCodeFilterSetForm::btnOKClick);
    btncancel->setModalResult(mrFilterSetBack);

    // Ties each tick box and its two number boxes to the fields of ReturnPMT and to the stored
    // keys. It copies the pointers, so it must follow the AddRow calls. The first five entries are
    // handled before the prize row and the others after it, so a new entry among the first five
    // means changing the 5 in both ValidateConditions and SyncConditions. Keys are case-sensitive
    // ("maxS" but "MaxP"); after a change to one, the old stored value is no longer found.
    FConditions = {
        {Tmschkbx_S, cbb_minS, cbb_maxS, "胜场数", &ReturnPMT::boolS, &ReturnPMT::minS, &ReturnPMT::MaxS, "boolS", "minS", "maxS"},
        {Tmschkbx_P, cbb_minP, cbb_maxP, "平场数", &ReturnPMT::boolP, &ReturnPMT::minP, &ReturnPMT::MaxP, "boolP", "minP", "MaxP"},
        {Tmschkbx_F, cbb_minF, cbb_maxF, "负场数", &ReturnPMT::boolF, &ReturnPMT::minF, &ReturnPMT::MaxF, "boolF", "minF", "MaxF"},
        {Tmschkbx_sum, cbb_minsum, cbb_maxsum, "号码和值", &ReturnPMT::boolSum, &ReturnPMT::minSum, &ReturnPMT::MaxSum,
         "boolSum", "minSum", "MaxSum"},
        {Tmschkbx_breakpoint, cbb_minbreakpoint, cbb_maxbreakpoint, "断点个数", &ReturnPMT::boolBPnt, &ReturnPMT::minBPnt,
         &ReturnPMT::MaxBPnt, "boolBPnt", "minBPnt", "MaxBPnt"},
        {Tmschkbx_sp, cbb_msp, cbb_xsp, "首赔命中", &ReturnPMT::sp, &ReturnPMT::msp, &ReturnPMT::xsp, "sp", "msp", "xsp"},
        {Tmschkbx_cp, cbb_mcp, cbb_xcp, "次赔命中", &ReturnPMT::cp, &ReturnPMT::mcp, &ReturnPMT::xcp, "cp", "mcp", "xcp"},
        {Tmschkbx_mp, cbb_mmp, cbb_xmp, "末赔命中", &ReturnPMT::mp, &ReturnPMT::mmp, &ReturnPMT::xmp, "mp", "mmp", "xmp"},
        {Tmschkbx_sx, cbb_msx, cbb_xsx, "首选命中", &ReturnPMT::sx, &ReturnPMT::msx, &ReturnPMT::xsx, "sx", "msx", "xsx"},
        {Tmschkbx_cx, cbb_mcx, cbb_xcx, "次选命中", &ReturnPMT::cx, &ReturnPMT::mcx, &ReturnPMT::xcx, "cx", "mcx", "xcx"},
        {Tmschkbx_mx, cbb_mmx, cbb_xmx, "末选命中", &ReturnPMT::mx, &ReturnPMT::mmx, &ReturnPMT::xmx, "mx", "mmx", "xmx"},
    };
    for (const Condition& c : FConditions)
        connect(c.box, &QCheckBox::clicked, this, [this, c] { EnableCombo(c); });
    connect(Tmschkbx_bonus, &QCheckBox::clicked, this, [this] {
        edt_minbonus->setEnabled(Tmschkbx_bonus->isChecked());
        edt_maxbonus->setEnabled(Tmschkbx_bonus->isChecked());
    });
}

void TCodeFilterSetForm::EnableCombo(const Condition& c)
{
    c.from->setEnabled(c.box->isChecked());
    c.to->setEnabled(c.box->isChecked());
}

void TCodeFilterSetForm::showEvent(QShowEvent* e)
{
    // RunLocalFilter hands over the full-version file after the constructor, so the layout can
    // only be settled when the dialog is shown.
    FormShow();
    TfrmBase::showEvent(e);
}

void TCodeFilterSetForm::FormShow()
{
    const bool full = !FXML.isEmpty();
    pnlfull->setVisible(full);
    btnfilter->setVisible(full);
    // Without the full version its panel is hidden and the buttons move up from y 381 to 305, into
    // the room that panel would take.
    const int height = full ? 421 : 345;
    setClientSize(601, height);
    btnok->setGeometry(200, height - 40, 75, 25);
    btncancel->setGeometry(326, height - 40, 75, 25);
}

// Checks the left column, the prize row and the right column in turn and stops at the first fault,
// so the user sees one message at a time. Only ticked rows are checked, and equal bounds such as 3
// to 3 pass.
bool TCodeFilterSetForm::ValidateConditions()
{
    auto rangeWrong = [this](const Condition& c) {
        if (c.box->isChecked() && c.to->currentIndex() < c.from->currentIndex()) {
            ShowErrorBox(this, QString::fromUtf8(c.label) + QStringLiteral("设置不正确！"));
            return true;
        }
        return false;
    };
    for (size_t k = 0; k < 5; ++k)
        if (rangeWrong(FConditions[k]))
            return false;
    if (Tmschkbx_bonus->isChecked()) {
        // Text that is not a number reads as 0. The bounds must differ here, unlike in the other
        // rows: 100 to 100 is refused.
        const double lo = edt_minbonus->text().trimmed().toDouble();
        const double hi = edt_maxbonus->text().trimmed().toDouble();
        if (!(lo < hi)) {
            ShowErrorBox(this, QStringLiteral("预估奖金设置不正确！"));
            return false;
        }
    }
    for (size_t k = 5; k < FConditions.size(); ++k)
        if (rangeWrong(FConditions[k]))
            return false;
    bool any = Tmschkbx_bonus->isChecked();
    for (const Condition& c : FConditions)
        any = any || c.box->isChecked();
    // A ticked hit row counts as a condition only when Fcount says the editor has set some.
    if (!any && (!Tmschkbx_Hit->isChecked() || Fcount == 0)) {
        ShowErrorBox(this, QStringLiteral("请设置过滤条件！"));
        return false;
    }
    return true;
}

// Works in both directions over the same table. Saving reads the controls into a ReturnPMT, keeps
// it as MainPMT for RunLocalFilter and writes it to UserSettings. Loading fills the controls only
// and leaves MainPMT alone, so MainPMT holds the user's choices only after a save.
void TCodeFilterSetForm::SyncConditions(const QString& prefix, bool save)
{
    const std::string key = (prefix + QStringLiteral("filterSet")).toStdString();
    const bool r9 = prefix == QLatin1String("R9");
    if (save) {
        if (!UserSettings.is_object())
            UserSettings = Json::object();
        Json& obj = UserSettings[key];
        if (!obj.is_object())
            obj = Json::object();
        ReturnPMT p;
        for (const Condition& c : FConditions) {
            // The member pointers choose the field: for the first entry, c.min makes this p.minS,
            // stored below under "minS".
            p.*c.on = c.box->isChecked();
            p.*c.min = c.from->currentIndex();
            p.*c.max = c.to->currentIndex();
        }
        p.boolBonus = Tmschkbx_bonus->isChecked();
        bool ok = false;
        p.minBonus = edt_minbonus->text().trimmed().toInt(&ok);
        if (!ok)
            p.minBonus = 0;
        p.MaxBonus = edt_maxbonus->text().trimmed().toInt(&ok);
        if (!ok)
            p.MaxBonus = 0;
        p.boolHit = Tmschkbx_Hit->isChecked();
        p.CheckHit = Hitstr;
        MainPMT = p;
        // Every field under its key, in the record's order.
        auto put = [&](const Condition& c) {
            obj[c.onKey] = p.*c.on;
            obj[c.minKey] = p.*c.min;
            obj[c.maxKey] = p.*c.max;
        };
        for (size_t k = 0; k < 5; ++k)
            put(FConditions[k]);
        obj["boolBonus"] = p.boolBonus;
        obj["minBonus"] = p.minBonus;
        obj["MaxBonus"] = p.MaxBonus;
        for (size_t k = 5; k < FConditions.size(); ++k)
            put(FConditions[k]);
        obj["boolHit"] = p.boolHit;
        // Only choose-9 stores the hit conditions. For the other types they reach the filter
        // through MainPMT, and a new dialog starts with Fcount 0 until the editor is used again.
        if (r9)
            obj["CheckHit"] = p.CheckHit.toStdString();
        return;
    }

    if (!UserSettings.is_object() || !UserSettings.contains(key) || !UserSettings[key].is_object())
        return;
    const Json& obj = UserSettings[key];
    // A key that is missing or of another type reads as false here and as 0 in intOf, so an
    // incomplete record still loads.
    auto boolOf = [&](const char* k) {
        auto it = obj.find(k);
        return it != obj.end() && it->is_boolean() && it->get<bool>();
    };
    auto intOf = [&](const char* k) {
        auto it = obj.find(k);
        return it != obj.end() && it->is_number() ? it->get<int>() : 0;
    };
    for (const Condition& c : FConditions) {
        SkinCheckBox::ClickGuard guard(c.box);
        c.box->setChecked(boolOf(c.onKey));
        // A stored number past the end blanks the box: a box for 0 to 14 has 15 items, so 14 is
        // selected and 20 becomes -1.
        c.from->setCurrentIndex(intOf(c.minKey) < c.from->count() ? intOf(c.minKey) : -1);
        c.to->setCurrentIndex(intOf(c.maxKey) < c.to->count() ? intOf(c.maxKey) : -1);
        EnableCombo(c);
    }
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_bonus);
        Tmschkbx_bonus->setChecked(boolOf("boolBonus"));
    }
    edt_minbonus->setText(QString::number(intOf("minBonus")));
    edt_maxbonus->setText(QString::number(intOf("MaxBonus")));
    edt_minbonus->setEnabled(Tmschkbx_bonus->isChecked());
    edt_maxbonus->setEnabled(Tmschkbx_bonus->isChecked());
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_Hit);
        Tmschkbx_Hit->setChecked(boolOf("boolHit"));
    }
    if (boolOf("boolHit") && r9) {
        auto it = obj.find("CheckHit");
        Hitstr = it != obj.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        // Each condition is counted by its closing semicolon, so "a;b;" makes 2. With none, Fcount
        // stays at the 0 set by LoadFamily.
        const int n = int(Hitstr.count(QLatin1Char(';')));
        if (n > 0) {
            edt_Hit->setText(QStringLiteral("共设置了%1个条件！").arg(n));
            Fcount = n;
        }
    }
}

void TCodeFilterSetForm::SetHidden(bool hidden)
{
    // Hiding a dialog would end its own modal loop: it is made invisible instead.
    setWindowOpacity(hidden ? 0.0 : 1.0);
}

void TCodeFilterSetForm::btnOKClick()
{
    if (!ValidateConditions())
        return;
    // Saving comes before done, because RunLocalFilter reads MainPMT as soon as the dialog has
    // ended.
    SyncConditions(I_PlayType == 2 ? QStringLiteral("Jc") : I_PlayType == 3 ? QStringLiteral("R9") : QStringLiteral("Dc"),
                   true);
    done(mrOk);
}

void TCodeFilterSetForm::btnHitClick()
{
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_Hit);
        // Opening the editor ticks the row, so the conditions set there take part without a second
        // click.
        Tmschkbx_Hit->setChecked(true);
    }
    Fcount = 0;
    // Choose-9 has its own item list and names no selected matches, so it needs the other
    // constructor.
    TfmCFseniorSet* editor = I_PlayType == 3
                                 ? new TfmCFseniorSet(this, Sz_MzCc, tempcuritmsR9)
                                 : new TfmCFseniorSet(this, I_PlayType, Sz_MzCc, tempSelMatchID, tempcuritms);
    // With an argument this call gives the editor the present conditions; without one, below, it
    // returns the edited text, which has to be read before the editor is deleted.
    editor->SetResultStr(Hitstr);
    SetHidden(true);
    if (UiServices::instance().execDialog(editor) == mrOk) {
        Fcount = editor->setcount;
        Hitstr = editor->SetResultStr();
    }
    delete editor;
    SetHidden(false);
    edt_Hit->setText(QStringLiteral("共设置了%1个条件！").arg(Fcount));
}

void TCodeFilterSetForm::btnfilterClick()
{
    // Cleared first, so that texts from an earlier visit cannot be taken for an answer when the
    // full version is cancelled.
    glResult_value_code.clear();
    glKey_value_code.clear();
    auto* web = new Tfmwebfilter(this);
    web->SetXMLFilterName(FXML);
    SetHidden(true);
    const int result = UiServices::instance().execDialog(web);
    if (result == mrOk) {
        glResult_value_code = web->glResult();
        glKey_value_code = web->glkey();
    }
    delete web;
    SetHidden(false);
    if (result == mrFilterSetBack)
        return;   // back to the simple version: this dialog stays open
    // Both texts must be filled for the codes to count. Otherwise, as after a cancel in the full
    // version, this dialog closes too, as cancelled, and the list stays as it was.
    done(!glResult_value_code.isEmpty() && !glKey_value_code.isEmpty() ? mrFilterSetBack : mrCancel);
}

// ---- the local filter run ----------------------------------------------------------------------

bool ReplaceCodesFromWebFilter(TLocalFilterPage& page, const QString& glResult)
{
    TDcCode& codes = page.FilterCodes();
    const QString text = DecodeCodeText(glResult);
    // The full version's codes come from outside: every code must have the list's length and
    // only outcome characters before the list is touched.
    QStringList list;
    if (!ReadReturnedCodes(text, codes.Len > 0 ? codes.Len : 0, page.FilterAlphabet(), list)) {
        ShowErrorBox(nullptr, ReturnedCodesRefused);
        return false;
    }
    // One length serves all codes from here on, which rests on the check above.
    const int len = int(list.first().size());

    const int32_t before = codes.Count();
    // Positions of a code are the selected matches (all of the page's matches when none are
    // named).
    const TDcItems* items = page.FilterItems();
    TDcItems selected;
    if (items) {
        for (const QString& id : page.FilterSelMatchID()) {
            // The ids count from 1, so "1" is item 0. Text that is no number reads as 0, becomes
            // -1 and is dropped by the range test.
            const int k = id.trimmed().toInt() - 1;
            if (k >= 0 && k < items->Count())
                selected.Add(items->ItemPtr(k));
        }
        if (selected.Count() > 0)
            items = &selected;
    }
    QStringList prizes;
    prizes.reserve(list.size());
    for (const QString& code : list) {
        TCode c;
        c.fill(CodeByteNone);
        // A digit becomes its value, '3' giving 3, and '#' becomes CodeByteNone, as do the
        // positions past the code's end.
        for (int i = 0; i < len; ++i)
            c[size_t(i)] = code[i] == QLatin1Char('#') ? CodeByteNone : uint8_t(code[i].unicode() - u'0');
        prizes << QString::number(items ? items->DcBonus(c) : 0.0, 'f', 2);
    }
    page.SetChangefilter(true);
    codes.Clear();
    // Both lists are joined in the same order, so the nth prize belongs to the nth code. If 120
    // codes were held and 45 come back, the page is told 75.
    codes.Fill(list.join(QLatin1Char(',')), prizes.join(QLatin1Char(',')));
    if (codes.Count() != before)
        page.SetBeforeDelCount(before - codes.Count());
    page.RedrawCodes();
    return true;
}

void RunLocalFilter(TLocalFilterPage& page)
{
    // The modal dialog keeps handling events while it is open, so this function can be entered
    // again; the flag turns such a call away. It must be reset on the way out, or the filter would
    // not open again.
    static bool open = false;   // one dialog at a time
    TDcCode& codes = page.FilterCodes();
    if (codes.Count() == 0 || open)
        return;
    open = true;
    const int playType = page.FilterPlayType();
    auto* dialog = playType == 3 ? new TCodeFilterSetForm(nullptr, page.FilterR9Items())
                                 : new TCodeFilterSetForm(nullptr, page.FilterItems(), page.FilterSelMatchID(), playType);
    dialog->SetglXML_HTML(page.FullVersionFile());
    const int result = UiServices::instance().execDialog(dialog);
    // The answers are copied out here because the dialog is deleted before they are used.
    const ReturnPMT pmt = dialog->MainPMT;
    const QString glResult = dialog->glResult_code();
    const QString glKey = dialog->glkey_code();
    delete dialog;
    open = false;

    // Only play type 1 takes codes from the full version. Empty texts mean the user just went
    // back: the change flag is cleared and the codes stay. For the other types this result ends at
    // the next test.
    if (result == mrFilterSetBack && playType == 1) {
        page.SetChangefilter(false);
        if (!glResult.isEmpty() && !glKey.isEmpty())
            ReplaceCodesFromWebFilter(page, glResult);
        return;
    }
    if (result != mrOk)
        return;
    page.SetChangefilter(false);

    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    // This only warns. The run goes on, and the other conditions still apply.
    if (oddsOrder.size() < 3 && (pmt.sp || pmt.cp || pmt.mp))
        ShowFilterMessage(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！"));

    // Taken before the call, because FilterCodeList shortens the list in place.
    const int32_t before = codes.Count();
    if (FilterCodeList(codes, pmt, oddsOrder, pickOrder) > 0)
        page.SetBeforeDelCount(before - codes.Count());
    // The list stands on page 1 now, whether codes went or not.
    page.RedrawCodes();
}

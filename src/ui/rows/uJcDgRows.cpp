#include "ui/rows/uJcDgRows.h"

#include "base/wire/JsonRead.h"
#include "base/wire/DcFun.h"
#include "base/wire/WireJson.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"
#include "base/net/uWebReq.h"
#include "ui/rows/uCodeRows.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kAnalysisTimeoutMs = 30000;

bool IsLeftButtonRelease(QEvent* e)
{
    return e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
}

// The rows' plain-text label (CodeRowParts::Label) holding its text.
QLabel* TextLabel(QWidget* parent, const QString& name, const QString& skin, const QRect& geo, const QString& text,
                  Qt::Alignment align = Qt::AlignCenter)
{
    QLabel* l = CodeRowParts::Label(parent, name, skin, geo, align);
    l->setText(text);
    return l;
}

// A plain label of the analysis area: Tahoma, 11 pixels, centred both ways, hint on.
QLabel* AreaLabel(QWidget* parent, const QString& name, const QRect& geo, const QString& text, const QString& look)
{
    QLabel* l = TextLabel(parent, name, QString(), geo, text);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    l->setFont(f);
    l->setToolTip(text);
    l->setStyleSheet(look);
    return l;
}

const QString kCaptionLook = QStringLiteral("color:#AB6619;background:transparent;");
QString FormLook(const QString& background)
{
    return QStringLiteral("color:#FFFFFF;background-color:%1;").arg(background);
}

// A form entry of the analysis: W, D and L in their colours, anything else "-" on white.
void ShowFormEntry(QLabel* label, const QString& value)
{
    QString text = QStringLiteral("-");
    QString colour = QStringLiteral("#FFFFFF");
    if (value == QLatin1String("W")) {
        text = QStringLiteral("胜");
        colour = QStringLiteral("#FF0000");
    } else if (value == QLatin1String("D")) {
        text = QStringLiteral("平");
        colour = QStringLiteral("#008000");
    } else if (value == QLatin1String("L")) {
        text = QStringLiteral("负");
        colour = QStringLiteral("#0000FF");
    }
    label->setText(text);
    label->setToolTip(text);
    label->setStyleSheet(FormLook(colour));
}

void SetSkinProperty(QWidget* w, const QString& skin)
{
    w->setProperty("skin", skin);
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

QPixmap DrawAnalysisPicture()
{
    QPixmap pm(554, 300);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 90);
    g.setColorAt(0, QColor(0xFF, 0xFA, 0xF0));
    g.setColorAt(1, QColor(0xFB, 0xEE, 0xD8));
    p.fillRect(pm.rect(), g);
    // Left caption block.
    p.fillRect(QRect(0, 0, 160, 300), QColor(0xF6, 0xE3, 0xC2));
    p.setPen(QColor(0xE0, 0xC2, 0x92));
    p.drawLine(160, 0, 160, 299);
    p.drawRect(0, 0, 553, 299);
    // Bands: form, meetings, odds.
    QPen dash(QColor(0xE6, 0xCF, 0xA8), 1, Qt::DashLine);
    p.setPen(dash);
    p.drawLine(161, 29, 552, 29);
    p.drawLine(161, 57, 552, 57);
    p.drawLine(0, 86, 553, 86);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x9A, 0x5A, 0x14));
    const char16_t* captions[] = {u"近期战绩", u"历史交锋", u"平均欧赔"};
    for (int k = 0; k < 3; ++k) {
        const QRect band(0, 1 + k * 28, 150, 28);
        p.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf16(captions[k]));
        // A small bar mark before each caption.
        p.fillRect(QRect(78, band.top() + 9, 4, 11), QColor(0xE8, 0x8A, 0x2E));
    }
    return pm;
}

} // namespace

const QPixmap& JcDgAnalysisPicture()
{
    static const QPixmap picture = DrawAnalysisPicture();
    return picture;
}

QString JcDgRowStyleSheet()
{
    QFile f(QStringLiteral(":/style/dgrows.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// =============================================================================================
// TJcDgDetailRowGrd

TJcDgDetailRowGrd::~TJcDgDetailRowGrd()
{
    // A reply still on its way must not reach this row any more.
    DropInetRequest(FAnalysisReply);
}

void TJcDgDetailRowGrd::init()
{
    TDetailRowGrd::init();
    lblsp = TextLabel(this, QStringLiteral("lblsp"), QStringLiteral("stdtitle"), {485, 2, 28, 23}, QStringLiteral("查看"));
    lblsp->setCursor(Qt::PointingHandCursor);
    lblsp->installEventFilter(this);
    lblhrank->move(145, lblhrank->y());
    lblhost->move(165, lblhost->y());
    lblrq->move(205, lblrq->y());
    lblaway->move(218, lblaway->y());
    lblarank->move(256, lblarank->y());
    btnxi->setGeometry(275, btnxi->y(), 27, btnxi->height());
    btnxi->setProperty("skin", QStringLiteral("buttonjcdgxi"));
    lblscore->setGeometry(485, lblscore->y(), 28, lblscore->height());
    lblyxz->hide();
}

int TJcDgDetailRowGrd::CodeOf(int digit) const
{
    const int d = digit == 3 || digit == 1 ? digit : 0;
    return Rq != 0 ? d + 4 : d;
}

bool TJcDgDetailRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblxy) {
        if (IsLeftButtonRelease(event))
            OpenLink(xiurl);   // http and https only
        return false;
    }
    const bool result = TDetailRowGrd::eventFilter(watched, event);
    if (watched == lblsp && IsLeftButtonRelease(event))
        emit OnspClick(lblsp);
    return result;
}

void TJcDgDetailRowGrd::UpdatePickCodes(int code, bool picked)
{
    QStringList codes = Fsort310value.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString c = QString::number(code);
    const qsizetype at = codes.indexOf(c);
    if (picked && at < 0)
        codes.append(c);
    else if (!picked && at >= 0)
        codes.removeAt(at);
    Fsort310value = codes.join(QLatin1Char('/'));
}

void TJcDgDetailRowGrd::RefreshAllBox()
{
    bool all = true;
    for (int d : {3, 1, 0}) {
        SkinCheckBox* box = BoxOf(d);
        if (!box->isHidden() && box->isEnabledTo(this) && !box->isChecked())
            all = false;
    }
    SetBoxQuiet(rball, all);
}

void TJcDgDetailRowGrd::PickClick(int digit, QObject* Sender)
{
    UpdatePickCodes(CodeOf(digit), BoxOf(digit)->isChecked());
    RefreshAllBox();
    emit OnCheckClick(Sender);
}

void TJcDgDetailRowGrd::rbsp3Click(QObject* Sender)
{
    PickClick(3, Sender);
}

void TJcDgDetailRowGrd::rbsp1Click(QObject* Sender)
{
    PickClick(1, Sender);
}

void TJcDgDetailRowGrd::rbsp0Click(QObject* Sender)
{
    PickClick(0, Sender);
}

void TJcDgDetailRowGrd::rballClick(QObject* Sender)
{
    const bool all = rball->isChecked();
    for (int d : {3, 1, 0})
        SetBoxQuiet(BoxOf(d), all);
    for (int d : {3, 1, 0})
        UpdatePickCodes(CodeOf(d), BoxOf(d)->isChecked());
    emit OnCheckClick(Sender);
}

void TJcDgDetailRowGrd::SetmatchRes(int value)
{
    static const TSpCode none{};
    const TJcItem* itm = JcItem();
    const TSpCode& sp = !itm ? none : Rq != 0 ? itm->RQSP : itm->SP;
    imlres->setImageIndex(itm || value == 4 ? ResultMark(sp, value) : 0);
}

void TJcDgDetailRowGrd::btnxiClick(QObject* Sender)
{
    FHide = !FHide;
    int xht = 0;
    if (FHide) {
        LoadMatchAnalysis();
        SetSkinProperty(btnxi, QStringLiteral("buttonjcdgxi2"));
        imghr->show();
        resize(width(), OpenHeight);
        xht = OpenHeight - ClosedHeight;
    } else {
        SetSkinProperty(btnxi, QStringLiteral("buttonjcdgxi"));
        if (imghr)
            imghr->hide();
        resize(width(), ClosedHeight);
        xht = ClosedHeight - OpenHeight;
    }
    emit OnInHideClick(Sender, FGrpIndex, FRowIndex, xht);
}

void TJcDgDetailRowGrd::BuildAnalysisPanel()
{
    if (imghr)
        return;
    imghr = new QLabel(this);
    imghr->setObjectName(QStringLiteral("imghr"));
    imghr->setGeometry(0, 28, 554, 300);
    imghr->setPixmap(JcDgAnalysisPicture());
    imghr->hide();
    // The area's labels lie above the picture.
    const QString black = FormLook(QStringLiteral("#000000"));
    auto formRow = [&](const char* prefix, int firstLeft, int top, std::array<QLabel**, 5> targets) {
        for (int n = 0; n < 5; ++n) {
            *targets[size_t(n)] = AreaLabel(this, QString::fromLatin1(prefix) + QString::number(n + 1),
                                          {firstLeft + 19 * n, top, 18, 18},
                                          n == 0 ? QStringLiteral("胜") : QStringLiteral("平"), black);
        }
    };
    lblhn = AreaLabel(this, QStringLiteral("lblhn"), {170, 29, 30, 28}, QStringLiteral("主队"), kCaptionLook);
    formRow("lblh", 200, 34, {&lblh1, &lblh2, &lblh3, &lblh4, &lblh5});
    lblan = AreaLabel(this, QStringLiteral("lblan"), {295, 29, 30, 28}, QStringLiteral("客队"), kCaptionLook);
    formRow("lbla", 325, 34, {&lbla1, &lbla2, &lbla3, &lbla4, &lbla5});
    lblhhl = AreaLabel(this, QStringLiteral("lblhhl"), {180, 57, 100, 28}, QStringLiteral("近5次交锋"), kCaptionLook);
    lblhhn = AreaLabel(this, QStringLiteral("lblhhn"), {285, 57, 45, 28}, QStringLiteral("球队名"), kCaptionLook);
    formRow("lblhh", 325, 62, {&lblhh1, &lblhh2, &lblhh3, &lblhh4, &lblhh5});
    lblxy = AreaLabel(this, QStringLiteral("lblxy"), {430, 57, 80, 28}, QStringLiteral("进入详细页"),
                      QStringLiteral("color:#0000FF;background:transparent;text-decoration:underline;"));
    lblxy->setCursor(Qt::PointingHandCursor);
    lblxy->installEventFilter(this);
    lblodds3 = AreaLabel(this, QStringLiteral("lblodds3"), {180, 85, 80, 28}, QStringLiteral("胜(99.99)"), kCaptionLook);
    lblodds1 = AreaLabel(this, QStringLiteral("lblodds1"), {260, 85, 80, 28}, QStringLiteral("平(99.99)"), kCaptionLook);
    lblodds0 = AreaLabel(this, QStringLiteral("lblodds0"), {340, 85, 80, 28}, QStringLiteral("负(99.99)"), kCaptionLook);
    for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->y() >= 29 && l != imghr)
            l->show();
}

QLabel* TJcDgDetailRowGrd::FormLabel(const char* prefix, int n) const
{
    return findChild<QLabel*>(QString::fromLatin1(prefix) + QString::number(n), Qt::FindDirectChildrenOnly);
}

QString TJcDgDetailRowGrd::AnalysisRequestText(const QString& mid)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Req sid=\"20003\" memo=\"\"> <query lotyid=\"6\" mid=\"")
           + mid + QStringLiteral("\"/></Req>");
}

QString TJcDgDetailRowGrd::AnalysisRequestParam(const QString& mid)
{
    return TShareFunc::UrlEncode(ZipBase64Encode(AnalysisRequestText(mid)));
}

bool TJcDgDetailRowGrd::AnalysisMatchId(const QString& url, QString& mid)
{
    static const QRegularExpression re(QStringLiteral("analysis\\/(\\d+)?"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(url);
    if (!m.hasMatch())
        return false;
    mid = m.captured(1);   // digits only, or empty
    return true;
}

void TJcDgDetailRowGrd::LoadMatchAnalysis()
{
    BuildAnalysisPanel();
    if (xiurl.isEmpty())
        return;
    if (const TJcItem* itm = JcItem()) {
        const QString hm3 = JsonRead::Text(itm->Js(), "hm3");
        lblhhn->setText(ShortTeamName(hm3.isEmpty() ? itm->Hosts : hm3));
        lblhhn->setToolTip(lblhhn->text());
    }
    QString mid;
    if (!AnalysisMatchId(xiurl, mid))
        return;

    // Only the latest unfolding is answered: an older request still on its way is dropped.
    DropInetRequest(FAnalysisReply);
    FAnalysisReply = nullptr;
    // Up to 30 seconds to connect and 30 seconds of silence while reading; the reply reaches
    // this row only while it exists.
    FAnalysisReply = InetGetAsync(WebSite() + QStringLiteral("/mapi?msg=") + AnalysisRequestParam(mid),
                                  kAnalysisTimeoutMs, this, [this](const TInetReply& reply) {
                                      if (reply.Reply != FAnalysisReply)
                                          return;
                                      FAnalysisReply = nullptr;
                                      if (reply.Ok)
                                          ApplyAnalysisReply(reply.Body);
                                      emit AnalysisDone();
                                  });
}

void TJcDgDetailRowGrd::ApplyAnalysisReply(const QByteArray& body)
{
    Json doc;
    if (!ParseJsonObject(std::string_view(body.constData(), size_t(body.size())), doc))
        return;
    const auto code = doc.find("code");
    if (code == doc.end() || !code->is_string() || code->get_ref<const std::string&>() != "0000")
        return;
    const auto res = doc.find("res");
    if (res == doc.end())
        return;
    // One form row after the other; a missing array (or one that is not an array) ends the filling.
    const auto array = [&](const char* key) -> const Json* {
        if (!res->is_object())
            return nullptr;
        const auto it = res->find(key);
        return it != res->end() && it->is_array() ? &*it : nullptr;
    };
    for (const auto& [key, prefix] : {std::pair{"h", "lblh"}, std::pair{"a", "lbla"}, std::pair{"f", "lblhh"}}) {
        const Json* entries = array(key);
        if (!entries)
            return;
        for (size_t n = 0; n < entries->size() && n < 5; ++n)
            ShowFormEntry(FormLabel(prefix, int(n) + 1), JsonRead::AsText((*entries)[n]));
    }
    const Json* odds = array("o");
    if (odds && odds->size() == 3) {
        lblodds3->setText(QStringLiteral("胜(%1)").arg(JsonRead::AsText((*odds)[0])));
        lblodds1->setText(QStringLiteral("平(%1)").arg(JsonRead::AsText((*odds)[1])));
        lblodds0->setText(QStringLiteral("负(%1)").arg(JsonRead::AsText((*odds)[2])));
        for (QLabel* l : {lblodds3, lblodds1, lblodds0})
            l->setToolTip(l->text());
    }
}

// =============================================================================================
// TJcDgMatchStapGrd

TJcDgMatchStapGrd::TJcDgMatchStapGrd(QWidget* owner) : TMatchStapGrd(owner)
{
    // No rows yet: rows start with the lottery SP; only Setshowsp(true) switches to the odds.
    Fshowsp = false;
}

void TJcDgMatchStapGrd::AddGroup(const QString& value)
{
    const TShowScoreType keep = FShowScoreType;
    TMatchStapGrd::AddGroup(value);
    FShowScoreType = keep;   // this panel keeps its score column as it is
    // Clicks on the header go nowhere on this page.
    disconnect(matchgrp, &TGroupRowGrd::OnFocusClick, this, &TMatchStapGrd::OnFocusClick);
}

bool TJcDgMatchStapGrd::canopt(const TJcItem* itm) const
{
    const TDateTime deadline = ParseDateTime(JsonRead::Text(itm->Js(), "dt_mk"), TDcItem::ZeroTime());
    return itm->state == 0 && deadline > GetServerTime()
           && (itm->SP[3] != 0 || itm->SP[1] != 0 || itm->SP[0] != 0);
}

void TJcDgMatchStapGrd::AddDetailRow(TJcItemPtr itm, int xid)
{
    auto* row = TDetailRowGrd::Create<TJcDgDetailRowGrd>(this);
    row->FGrpIndex = FGrpIndex;
    row->FRowIndex = int(lstRow.size());
    AttachRow(row, xid);
    // Rows' focus clicks go nowhere on this page; picks, SP links and folds go up.
    disconnect(row, &TDetailRowGrd::OnFocusClick, this, &TMatchStapGrd::OnFocusClick);
    connect(row, &TJcDgDetailRowGrd::OnspClick, this, &TJcDgMatchStapGrd::OnspClick);
    connect(row, &TJcDgDetailRowGrd::OnInHideClick, this, &TJcDgMatchStapGrd::RowInHideClick);
    row->RowFlag = lstRow.size() % 2 == 1 ? 1 : 2;

    if (itm) {
        row->FDataItm = itm;
        const TJcItem& it = *itm;
        FillMatchTexts(row);
        TSpCode captions{};
        if (JsonRead::Whole(it.Js(), "spf_dg") != 1) {
            // Handicap proxy buying.
            row->Rq = int(it.lotlose);   // truncated toward zero
            row->lblrq->setText(QString::number(row->Rq));
            captions = it.RQSP;
            row->lblres->setText(JsonRead::Text(it.Js(), "spf_rqrs"));
            const QString& res = it.RqKjRes();
            bool ok = false;
            const int value = res.toInt(&ok);
            if (ok && res != QLatin1String("2"))
                row->matchRes(value);
        } else {
            row->Rq = 0;
            row->lblrq->clear();
            captions = it.SP;
            row->lblres->setText(it.KjRes());
            ApplyResultMark(row, it);
        }
        for (int d : {3, 1, 0})
            row->BoxOf(d)->setText(SpText(captions[size_t(d)]));
        if (!canopt(&it))
            for (QWidget* b : {row->rbsp3, row->rbsp1, row->rbsp0, row->rball})
                b->setEnabled(false);
        const bool scoreShown = allowregain || isEnd;
        if (scoreShown)
            FShowSpScoreType = ssScore;   // stored only: the other rows were made the same way
        row->lblsp->setVisible(!scoreShown);
        row->lblscore->setVisible(scoreShown);
        row->lblscore->setText(it.score);
        row->imlevel->hide();
    }
    resize(PanelWidth, row->y() + row->height());
}

void TJcDgMatchStapGrd::RowInHideClick(QObject* Sender, int gid, int rid, int xht)
{
    Q_UNUSED(gid);
    resize(width(), height() + xht);
    for (int k = rid + 1; k < lstRow.size(); ++k)
        lstRow[k]->move(lstRow[k]->x(), lstRow[k]->y() + xht);
    emit OnRowInHideClick(Sender, FGrpIndex, xht);
}

int TJcDgMatchStapGrd::OpenHeight() const
{
    int h = LineHeight;
    for (const TDetailRowGrd* row : lstRow)
        h += row->height();
    return h;
}

void TJcDgMatchStapGrd::btnhideClick(QObject* Sender)
{
    if (!matchgrp)
        return;
    ToggleFold();
    // The rows stay as they are: a folded panel clips them.
    FitHeight();
    emit OnHideClick(Sender, RestackPanelsBelow());
}

void TJcDgMatchStapGrd::Setshowsp(bool value)
{
    if (value == Fshowsp)
        return;
    Fshowsp = value;
    for (TDetailRowGrd* row : lstRow) {
        if (!row->FDataItm)
            continue;
        ApplySpCaptions(row);   // the plain play on every row, handicap rows included
        if (row->FDataItm->state == 2)
            ShowVoidPrices(row);
    }
}

void TJcDgMatchStapGrd::SetShowSpScoreType(TShowSpScoreType value)
{
    if (value == FShowSpScoreType)
        return;
    FShowSpScoreType = value;
    for (int k = 0; k < lstRow.size(); ++k) {
        TJcDgDetailRowGrd* row = Row(k);
        if (row->FDataItm)
            row->lblscore->setText(row->FDataItm->score);
        row->lblscore->setVisible(value == ssScore);
        row->lblsp->setVisible(value == ssSP);
    }
}

// =============================================================================================
// TJcDgBetRowGrd

TJcDgBetRowGrd::TJcDgBetRowGrd(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_StyledBackground);
    setGeometry(-1, 0, 416, 52);
    const QString label = QStringLiteral("label");
    const QString blue = QStringLiteral("labelblue");
    lblhost = TextLabel(this, QStringLiteral("lblhost"), QStringLiteral("labelmnamejcdg"), {1, 3, 150, 20}, QString());
    lblmult = TextLabel(this, QStringLiteral("lblmult"), blue, {155, 3, 30, 20}, QStringLiteral("倍数"));
    btnmultset = new QPushButton(QStringLiteral("设置"), this);
    btnmultset->setObjectName(QStringLiteral("btnmultset"));
    btnmultset->setProperty("skin", QStringLiteral("buttonsetjcdg"));
    btnmultset->setGeometry(185, 4, 36, 17);
    btnmultset->setCursor(Qt::PointingHandCursor);
    btnmultset->setFocusPolicy(Qt::NoFocus);
    lblbonus = TextLabel(this, QStringLiteral("lblbonus"), blue, {280, 3, 30, 20}, QStringLiteral("奖金"));
    btnbonusset = new QPushButton(QStringLiteral("设置"), this);
    btnbonusset->setObjectName(QStringLiteral("btnbonusset"));
    btnbonusset->setProperty("skin", QStringLiteral("buttonsetjcdg"));
    btnbonusset->setGeometry(307, 4, 36, 17);
    btnbonusset->setCursor(Qt::PointingHandCursor);
    btnbonusset->setFocusPolicy(Qt::NoFocus);
    btndelall = TextLabel(this, QStringLiteral("btndelall"), blue, {355, 3, 30, 20}, QStringLiteral("删除"));
    btndelall->setCursor(Qt::PointingHandCursor);
    btndelall->installEventFilter(this);

    const char16_t* placeholders[] = {u"主胜[99.99]", u"主平[99.99]", u"主负[99.99]"};
    std::array<QLabel*, 3> sps{}, mults{}, bonuses{};
    for (int k = 0; k < 3; ++k) {
        const int top = 26 * (k + 1);
        const QString n = QString::number(k);
        sps[size_t(k)] = TextLabel(this, QStringLiteral("lblsp") + n, label, {1, top, 100, 20},
                                   QString::fromUtf16(placeholders[k]));
        mults[size_t(k)] = TextLabel(this, QStringLiteral("lblmult") + n, label, {110, top, 40, 20}, QStringLiteral("倍数："));
        auto* em = new QLineEdit(this);
        em->setObjectName(QStringLiteral("edmult") + n);
        em->setProperty("skin", QStringLiteral("edit"));
        em->setGeometry(150, top, 75, 20);
        em->setAlignment(Qt::AlignCenter);
        em->setMaxLength(5);
        // Digits only, by a validator: the editing keys (select all, copy, paste, undo) work.
        em->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), em));
        em->installEventFilter(this);
        connect(em, &QLineEdit::textChanged, this, [this, k] { MultEdited(k); });
        bonuses[size_t(k)] = TextLabel(this, QStringLiteral("lblbonus") + n, label, {235, top, 40, 20}, QStringLiteral("奖金："));
        auto* eb = new QLineEdit(this);
        eb->setObjectName(QStringLiteral("edbonus") + n);
        eb->setProperty("skin", QStringLiteral("edit"));
        eb->setGeometry(275, top, 75, 20);
        eb->setAlignment(Qt::AlignCenter);
        eb->setMaxLength(12);
        eb->installEventFilter(this);
        auto* del = new TPngView(TRowImageList::Tile310, this);
        del->setObjectName(QStringLiteral("btndel") + n);
        del->setGeometry(358, top, 16, 16);
        del->setImageIndex(4);
        del->setCursor(Qt::PointingHandCursor);
        del->installEventFilter(this);
        FMultEdits[size_t(k)] = em;
        FBonusEdits[size_t(k)] = eb;
        FDelImages[size_t(k)] = del;
    }
    lblsp0 = sps[0], lblsp1 = sps[1], lblsp2 = sps[2];
    lblmult0 = mults[0], lblmult1 = mults[1], lblmult2 = mults[2];
    lblbonus0 = bonuses[0], lblbonus1 = bonuses[1], lblbonus2 = bonuses[2];
    edmult0 = FMultEdits[0], edmult1 = FMultEdits[1], edmult2 = FMultEdits[2];
    edbonus0 = FBonusEdits[0], edbonus1 = FBonusEdits[1], edbonus2 = FBonusEdits[2];
    btndel0 = FDelImages[0], btndel1 = FDelImages[1], btndel2 = FDelImages[2];
}

void TJcDgBetRowGrd::ShowPrize(int k, int multiple)
{
    FBonusEdits[size_t(k)]->setText(QString::asprintf("%.2f", double(multiple) * Fsp[size_t(k)] * 2));
}

void TJcDgBetRowGrd::Setmult(int k, int value)
{
    Fmult[size_t(k)] = value;
    {
        const QScopedValueRollback quiet(FQuiet, true);
        FMultEdits[size_t(k)]->setText(QString::number(value));
    }
    if (value > 0)
        ShowPrize(k, value);
}

void TJcDgBetRowGrd::MultEdited(int k)
{
    if (FQuiet)
        return;
    bool ok = false;
    int v = FMultEdits[size_t(k)]->text().toInt(&ok);
    if (!ok || v < 1)
        v = 1;
    Fmult[size_t(k)] = v;
    ShowPrize(k, v);
    emit OnMultiChange(FMultEdits[size_t(k)]);
}

void TJcDgBetRowGrd::MultLeft(int k)
{
    const QScopedValueRollback quiet(FQuiet, true);
    FMultEdits[size_t(k)]->setText(QString::number(Fmult[size_t(k)]));
}

int TJcDgBetRowGrd::MultipleForPrize(double amount, double sp)
{
    // Worked in floating point and capped before any conversion, so no amount can overflow.
    if (!(sp > 0) || std::isnan(amount))
        return 1;
    const double unit = sp * 2;
    if (amount < unit)
        return 1;
    const double b = std::max(1.0, std::floor(amount / sp / 2));
    const double m = std::fabs(amount - sp * b * 2) < 0.01 ? b : std::ceil(amount / sp / 2);
    return int(std::min(m, double(MaxMultiple)));
}

void TJcDgBetRowGrd::BonusLeft(int k)
{
    bool ok = false;
    double a = QLocale::c().toDouble(FBonusEdits[size_t(k)]->text().trimmed(), &ok);
    if (!ok)
        a = 0;
    Setmult(k, MultipleForPrize(a, Fsp[size_t(k)]));
    emit OnMultiChange(FBonusEdits[size_t(k)]);
}

bool TJcDgBetRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < 3; ++k) {
        if (watched == FMultEdits[size_t(k)]) {
            if (event->type() == QEvent::FocusOut) {
                MultLeft(k);
            }
        } else if (watched == FBonusEdits[size_t(k)]) {
            if (event->type() == QEvent::FocusOut) {
                BonusLeft(k);
            } else if (event->type() == QEvent::KeyRelease) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    edmult0->setFocus();
            }
        } else if (watched == FDelImages[size_t(k)] && IsLeftButtonRelease(event)) {
            Fmult[size_t(k)] = 0;   // stored only; the edits keep their texts
            emit OnDelClick(watched, FDelTag[size_t(k)]);
            return true;
        }
    }
    if (watched == btndelall && IsLeftButtonRelease(event)) {
        Fmult.fill(0);
        emit OnDelClick(watched, 2);   // 2 is no outcome code: the whole match
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

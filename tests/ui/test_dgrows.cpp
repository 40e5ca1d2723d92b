// Proxy-buy match rows, their day panels and the bet-panel line: picks as code lists, what may
// be picked, the fold-out match analysis fetched over HTTP (from the local service, and from a
// scripted web site for exact replies, held replies and the request it receives), and the
// multiple and prize edits of a bet line.
#include "ScriptedSite.h"
#include "Shot.h"
#include "SuiteService.h"

#include "base/wire/JsonRead.h"
#include "base/wire/DcFun.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"
#include "ui/rows/uJcDgRows.h"
#include "platform/DeploySettings.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QFocusEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The match id a request asked for (the "mid" of its packed request).
QString MidOf(const QString& path)
{
    // The value has to be fully percent-decoded before unpacking, since the sender escapes the
    // line break and the Base64 signs. This undoes what AnalysisRequestParam does.
    const QString msg = QUrlQuery(QUrl(path).query()).queryItemValue("msg", QUrl::FullyDecoded);
    const QString xml = ZipBase64Decode(msg);
    const int at = xml.indexOf("mid=\"");
    // The 5 is the length of the searched text mid=" so the cut starts at the first character of
    // the id and ends before the next quote. A request without a mid gives an empty string.
    return at < 0 ? QString() : xml.mid(at + 5, xml.indexOf('"', at + 5) - at - 5);
}

// The lists are uneven on purpose of the checks: four home marks leave the fifth label at its
// placeholder, the empty second away mark has to show as a dash, and the single f mark fills just
// one label. The odds stand in the order win, draw, loss.
const QByteArray kExampleReply = R"({"code":"0000","res":{"h":["W","D","L","W"],"a":["L","","W","W","D"],)"
                                 R"("f":["D"],"o":["2.10","3.20","3.05"]}})";

QColor Background(QLabel* label)
{
    // Read from the painted image, so it gives the colour really drawn, however it was set. The
    // pixel one step inside the corner keeps clear of the outermost edge and of the centred text.
    return label->grab().toImage().pixelColor(1, 1);
}

// The text and background of the five labels of one form row.
QStringList Form(TJcDgDetailRowGrd* row, const char* prefix)
{
    // Each entry joins text and colour, such as 胜:#ff0000, so one list comparison checks both. The
    // prefix must name five existing labels, numbered 1 to 5, as the lookup result is used
    // unchecked.
    QStringList out;
    for (int n = 1; n <= 5; ++n) {
        auto* l = row->findChild<QLabel*>(QString::fromLatin1(prefix) + QString::number(n));
        out << l->text() + ":" + Background(l).name();
    }
    return out;
}


QStringList Odds(TJcDgDetailRowGrd* row)
{
    // The labels are numbered by result code, 3 for a win, 1 for a draw and 0 for a loss, and are
    // listed in that order.
    return {row->lblodds3->text(), row->lblodds1->text(), row->lblodds0->text()};
}

bool WaitDone(TJcDgDetailRowGrd* row)
{
    // The spy sees only signals sent after it is made. Call this straight after the click that
    // starts the request, with no event processing between, or the signal may already have passed
    // and the wait runs out after ten seconds.
    QSignalSpy done(row, &TJcDgDetailRowGrd::AnalysisDone);
    return done.wait(10000);
}

Json Members(int spfDg, const char* dtMk, const char* fenxi = "https://web.test/analysis/123456")
{
    // spf_dg tells a plain row (1) from a handicap row (0), and dt_mk is the time until which
    // picks are taken. hm3 and am3 are the short team names that the unfolded analysis shows, and
    // fenxi is the address from which the match id is taken.
    return Json{{"spf_dg", spfDg}, {"dt_mk", dtMk}, {"hm3", "青山"}, {"am3", "白河"}, {"fenxi", fenxi}};
}

// A fixed server time keeps the literal deadlines of the hand-made items meaningful on any day:
// 18:00 on this date is still open and 10:00 is past.
const TDateTime kNow(QDate(2026, 5, 10), QTime(12, 0));

// The price arrays are indexed by result code, so a list reads loss, draw, an unused place, win:
// {4.10, 3.20, 0, 1.85} means 1.85 for a win and 4.10 for a loss. The members object is moved into
// a shared constant, so anything to be changed in it must be changed before the call.
std::shared_ptr<TJcItem> MakeItem(Json js, TSpCode sp, TSpCode rqsp, double letball = -1)
{
    auto it = std::make_shared<TJcItem>();
    it->Index = 7001;
    it->Match = QStringLiteral("星联超");
    it->Hosts = QStringLiteral("青山竞技");
    it->Away = QStringLiteral("白河联队");
    it->MatchTime = kNow.addSecs(6 * 3600);
    it->SP = sp;
    it->PL = {3.3, 2.2, 0, 1.1};
    it->RQSP = rqsp;
    it->lotlose = letball;
    it->json = std::make_shared<const Json>(std::move(js));
    return it;
}

// ---- a page's match area over the service's proxy-buy list --------------------------------------
struct DgArea {
    QWidget box;
    QList<QPair<int, int>> rowFolds;   // (gid, xht) of OnRowInHideClick

    DgArea() { box.resize(580, 900); }
    // The panel list is global and outlives this struct, so it has to be emptied here. The body
    // runs before the members are destroyed, so box, the parent of the panels, still exists at
    // this point.
    ~DgArea() { MatchGrdList.FreeAll(); }

    // Lays the items out as one panel for each run of matches on the same day, counting 29 pixels
    // for a panel's title and 29 for each row. A second call starts from nothing again, counters
    // included.
    void Build(const TJcItems& items, bool ended = false)
    {
        MatchGrdList.FreeAll();
        RowNameCounter = GroupNameCounter = 0;
        int top = 0;
        QDate lastDay;
        TJcDgMatchStapGrd* panel = nullptr;
        for (int k = 0; k < items.Count(); ++k) {
            auto itm = std::static_pointer_cast<TJcItem>(items.ItemPtr(k));
            // A match with neither flag set gets no row, and no panel is opened for its day on its
            // account.
            if (JsonRead::Whole(itm->Js(), "spf_dg") == 0 && JsonRead::Whole(itm->Js(), "rqspf_dg") == 0)
                continue;
            const QDate day = itm->MatchTime.date();
            // Only the day of the previous row is compared, so the items must come sorted by time;
            // a day that came back later would get a second panel.
            if (!panel || day != lastDay) {
                lastDay = day;
                ++GroupNameCounter;
                panel = new TJcDgMatchStapGrd(&box);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(GroupNameCounter));
                panel->move(0, top);
                panel->Setshowtimetype(stMakeTime);
                panel->isEnd = ended;
                panel->GroupDate = day.toString("yyyy-MM-dd");
                panel->AddGroup(day.toString("yyyy-MM-dd"));
                // Has to run before the panel is added to the list: the count is then the index
                // the panel is about to get, 0 for the first. The fold handler relies on this
                // number to find the panels below.
                panel->SetGrpIndex(MatchGrdList.Count());
                QObject::connect(panel, &TJcDgMatchStapGrd::OnRowInHideClick, &box,
                                 [this](QObject*, int gid, int xht) {
                                     // As the page does: the panels below move with the open row.
                                     rowFolds << qMakePair(gid, xht);
                                     // The shift is signed, 86 on unfolding and -86 on folding, so
                                     // the same loop moves the lower panels down and back up.
                                     for (int p = gid + 1; p < MatchGrdList.Count(); ++p)
                                         Panel(p)->move(0, Panel(p)->y() + xht);
                                     box.resize(box.width(), box.height() + xht);
                                 });
                MatchGrdList.AddObject(panel->objectName(), panel);
                top += 29;
            }
            // The serial number is the place in the whole list, so it has gaps where matches were
            // skipped.
            panel->AddDetailRow(itm, k + 1);
            top += 29;
        }
        box.resize(580, top + 30);
    }
    TJcDgMatchStapGrd* Panel(int k) const { return static_cast<TJcDgMatchStapGrd*>(MatchGrdList.Objects(k)); }
    QList<TJcDgDetailRowGrd*> Rows() const
    {
        // Flattens the panels into one list, from the top row to the bottom one, so that a test
        // can pick a row without knowing its day.
        QList<TJcDgDetailRowGrd*> out;
        for (int p = 0; p < MatchGrdList.Count(); ++p)
            for (int k = 0; k < Panel(p)->lstRow.size(); ++k)
                out << Panel(p)->Row(k);
        return out;
    }
};

class DgRowsTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        vsvc::ServiceOptions opt;
        // Mid-afternoon: today's first matches are past their pick deadline, the rest are not.
        opt.clock = [] { return QDateTime(QDate::currentDate(), QTime(16, 0)); };
        StartService(opt);
        ApplySkin(*qApp);
        // The row styles are appended to the current sheet instead of replacing it, which keeps
        // what the skin has put there.
        qApp->setStyleSheet(qApp->styleSheet() + MatchRowStyleSheet() + JcDgRowStyleSheet());
    }
    static void TearDownTestSuite()
    {
        // The style sheet belongs to the application, so it would carry over into the suites that
        // run afterwards.
        qApp->setStyleSheet(QString());
        StopService();
    }
    void SetUp() override
    {
        UseService();
        // The analysis request goes to the address in this setting, so it must point at the local
        // service before a row is unfolded.
        Deploy::setValue("WebUrl", service->baseUrl());
    }
    void TearDown() override
    {
        Deploy::setValue("WebUrl", QString());
        // Objects given to deleteLater are destroyed only when their event is delivered, and no
        // event loop is sure to run between two tests. Sending those events here keeps leftovers
        // from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void LoadDg(TJcList& list, const QString& issue = {})
    {
        // Without an issue the current list is asked for; a day written as yyMMdd, such as 260508,
        // asks for the list of that day.
        list.SetServerURl(MatchDataUrl + "jc/dg");
        list.SetAllowBall(true);
        list.SetIssue(issue);
    }
};

// A single panel with hand-made items and a scripted web site.
class DgRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        SetServerTime(kNow);
        RowNameCounter = 0;
        Deploy::setValue("WebUrl", site.url() + "/");
        // Made without a parent, so the fixture owns it and TearDown has to delete it.
        panel = new TJcDgMatchStapGrd(nullptr);
        panel->setObjectName("grdstp1");
        panel->AddGroup("05-10 周日");
    }
    void TearDown() override
    {
        // A test may delete the panel itself, provided it sets the pointer to null afterwards;
        // deleting null does nothing.
        delete panel;
        Deploy::setValue("WebUrl", QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TJcDgDetailRowGrd* Add(std::shared_ptr<TJcItem> itm)
    {
        // The number given to the row counts from 1 while Row counts from 0, hence the + 1 here
        // and the - 1 below, where the new row is already in the list.
        panel->AddDetailRow(std::move(itm), panel->lstRow.size() + 1);
        return panel->Row(panel->lstRow.size() - 1);
    }
    TJcDgDetailRowGrd* PlainRow(const char* fenxi = "https://web.test/analysis/123456")
    {
        // A row that can be picked: plain SP on sale, with a deadline six hours after the fixed
        // server time.
        return Add(MakeItem(Members(1, "2026-05-10 18:00:00", fenxi), {4.10, 3.20, 0, 1.85}, {1.4, 4.0, 0, 6.0}));
    }
    // Each test gets its own site, so the queued replies and the recorded request paths start out
    // empty.
    ScriptedSite site;
    TJcDgMatchStapGrd* panel = nullptr;
};
}

// ---- the request --------------------------------------------------------------------------------
TEST(DgAnalysisRequest, TextAndAddressForm)
{
    const QString text = TJcDgDetailRowGrd::AnalysisRequestText("123456");
    EXPECT_EQ(text, R"(<?xml version="1.0" encoding="utf-8"?><Req sid="20003" memo=""> <query lotyid="6" mid="123456"/></Req>)");

    const QString param = TJcDgDetailRowGrd::AnalysisRequestParam("123456");
    const QString packed = ZipBase64Encode(text);
    ASSERT_GT(packed.size(), 78);   // long enough for one line break
    EXPECT_EQ(packed.count("\r\n"), 1);
    EXPECT_EQ(param.count("%0D%0A"), 1);
    EXPECT_FALSE(param.contains('\r') || param.contains('+') || param.contains('/') || param.contains('='));
    // The expected text is built on its own here: letters and digits stay, anything else becomes a
    // percent sign and two upper-case hex digits, so a plus sign (0x2B) turns into %2B and the
    // line break into %0D%0A. In the pattern the first percent sign is literal and %1 is the place
    // for the digits.
    QString expected;
    for (QChar c : packed)
        expected += c.isLetterOrNumber() ? QString(c) : QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
    EXPECT_EQ(param, expected);
    EXPECT_EQ(ZipBase64Decode(QUrl::fromPercentEncoding(param.toLatin1())), text);

    struct Case {
        const char* url;
        bool found;
        const char* mid;
    };
    // The path part is found whatever its case, and the id ends before a question mark. An address
    // that stops right after the slash still counts as found, with an empty id. When nothing is
    // found, the test leaves open what mid holds.
    for (const Case& c : {Case{"https://web.test/web/analysis/123456", true, "123456"},
                          Case{"http://x/ANALYSIS/77?y=1", true, "77"},
                          Case{"http://x/analysis/", true, ""},
                          Case{"http://x/fenxi/123456", false, ""}}) {
        QString mid = "unset";
        EXPECT_EQ(TJcDgDetailRowGrd::AnalysisMatchId(c.url, mid), c.found) << c.url;
        if (c.found) {
            EXPECT_EQ(mid, c.mid) << c.url;
        }
    }
}

// ---- rows on the service's proxy-buy list ----------------------------------------------------------
TEST_F(DgRowsTest, PlainAndHandicapRowsPickCodesInOrder)
{
    TJcList list;
    LoadDg(list);
    DgArea area;
    area.Build(list.AllItems());
    ASSERT_GE(MatchGrdList.Count(), 2);
    // The visibility checks in the loop need the window on screen, since isVisible is false for a
    // child whose window is not shown.
    area.box.show();
    Shot(&area.box, "dg-panels");

    TJcDgDetailRowGrd *plain = nullptr, *handicap = nullptr, *late = nullptr;
    // Checks every row against its own match and on the way takes samples for the clicks below:
    // the first open plain row, the first handicap row and the first row past its deadline.
    for (TJcDgDetailRowGrd* row : area.Rows()) {
        const TJcItem& it = *row->JcItem();
        const bool isPlain = JsonRead::Whole(it.Js(), "spf_dg") == 1;
        const TSpCode& shown = isPlain ? it.SP : it.RQSP;
        EXPECT_EQ(row->rbsp3->text(), SpText(shown[3]));
        EXPECT_EQ(row->rbsp0->text(), SpText(shown[0]));
        EXPECT_EQ(row->Rq, isPlain ? 0 : int(it.lotlose));
        EXPECT_EQ(row->lblrq->text(), isPlain ? QString() : QString::number(int(it.lotlose)));
        EXPECT_TRUE(row->lblsp->isVisible());
        EXPECT_FALSE(row->lblscore->isVisible());
        const bool open = ParseDateTime(JsonRead::Text(it.Js(), "dt_mk"), TDcItem::ZeroTime()) > GetServerTime();
        // Handicap-only matches carry no plain SP: never pickable, whatever their handicap SP.
        EXPECT_EQ(row->rbsp3->isEnabled(), open && isPlain) << it.Index;
        EXPECT_EQ(row->rball->isEnabled(), open && isPlain);
        // Makes sure the refusal above was tested against a handicap price that is really there,
        // not against an empty one.
        if (!isPlain) {
            EXPECT_NE(it.RQSP[3], 0);
        }
        if (isPlain && open && !plain)
            plain = row;
        if (!isPlain && !handicap)
            handicap = row;
        if (!open && !late)
            late = row;
    }
    ASSERT_TRUE(plain && handicap && late);

    // Watches the first panel only, so the total of 13 further down also needs both clicked rows
    // to stand on that panel.
    QSignalSpy checks(area.Panel(0), &TMatchStapGrd::OnCheckClick);
    // The codes are listed in the order of picking, not by value: 0 and then 3 gives 0/3. Taking 0
    // off and picking it again later puts it at the end, as in 3/1/0.
    plain->rbsp0->click();
    plain->rbsp3->click();
    EXPECT_EQ(plain->sort310value(), "0/3");
    EXPECT_FALSE(plain->rball->isChecked());
    plain->rbsp0->click();
    EXPECT_EQ(plain->sort310value(), "3");
    plain->rbsp1->click();
    plain->rbsp0->click();
    EXPECT_EQ(plain->sort310value(), "3/1/0");
    EXPECT_TRUE(plain->rball->isChecked());
    plain->rball->click();
    EXPECT_EQ(plain->sort310value(), "");
    plain->rbsp1->click();
    // The all box keeps what is already picked in its place and adds the missing codes behind it:
    // 1 becomes 1/3/0.
    plain->rball->click();
    EXPECT_EQ(plain->sort310value(), "1/3/0");
    // No pick-order pictures on these rows.
    EXPECT_EQ(plain->imsp3->imageIndex(), 0);

    // A handicap row stands for the codes 7, 5, 4 (enabled here as a page would not do, to pick).
    for (QWidget* b : {handicap->rbsp3, handicap->rbsp1, handicap->rbsp0, handicap->rball})
        b->setEnabled(true);
    handicap->rbsp3->click();
    EXPECT_EQ(handicap->sort310value(), "7");
    handicap->rball->click();
    EXPECT_EQ(handicap->sort310value(), "7/5/4");
    // Only the boxes that can be clicked count for the all box.
    handicap->rball->click();
    // The click before has cleared the row. With the middle box disabled, the two that remain are
    // enough to tick the all box by themselves.
    handicap->rbsp1->setEnabled(false);
    handicap->rbsp3->click();
    handicap->rbsp0->click();
    EXPECT_TRUE(handicap->rball->isChecked());
    // Eight clicks on the plain row and five on the handicap row. A click on the all box reports
    // once, although it changes several boxes.
    EXPECT_EQ(checks.count(), 13);
    Shot(&area.box, "dg-picked");

    // Odds switch and score column.
    TJcDgMatchStapGrd* p0 = area.Panel(0);
    // Swaps the figures in the boxes from SP to PL on all rows of the panel.
    p0->Setshowsp(true);
    for (int k = 0; k < p0->lstRow.size(); ++k)
        EXPECT_EQ(p0->Row(k)->rbsp1->text(), SpText(p0->Row(k)->JcItem()->PL[1]));
    p0->SetShowSpScoreType(ssScore);
    EXPECT_FALSE(p0->Row(0)->lblsp->isVisible());
    EXPECT_TRUE(p0->Row(0)->lblscore->isVisible());
}

TEST_F(DgRowsTest, EndedDayShowsScoresAndHandicapResultMarks)
{
    TJcList list;
    // The list of two days ago holds finished matches, which is why Build is told below that the
    // day has ended.
    LoadDg(list, QDate::currentDate().addDays(-2).toString("yyMMdd"));
    DgArea area;
    area.Build(list.AllItems(), true);
    ASSERT_GE(MatchGrdList.Count(), 1);
    EXPECT_EQ(area.Panel(0)->ShowSpScoreType(), ssScore);
    int marked = 0;
    for (TJcDgDetailRowGrd* row : area.Rows()) {
        const TJcItem& it = *row->JcItem();
        EXPECT_TRUE(row->lblsp->isHidden());
        EXPECT_EQ(row->lblscore->text(), it.score);
        EXPECT_FALSE(row->rbsp3->isEnabled());
        const bool isPlain = JsonRead::Whole(it.Js(), "spf_dg") == 1;
        // A plain row takes its result from the match, a handicap row from the spf_rqrs text in
        // the match data.
        EXPECT_EQ(row->lblres->text(), isPlain ? it.KjRes() : JsonRead::Text(it.Js(), "spf_rqrs"));
        if (row->imlres->imageIndex() > 0)
            ++marked;
    }
    // Guards against a pass in which no row carried a mark at all.
    EXPECT_GT(marked, 0);
}

// ---- hand-made rows -----------------------------------------------------------------------------------
TEST_F(DgRowTest, HandicapResultMarkUsesHandicapSp)
{
    // Plain SP: 3 was the favourite's highest price (red-orange); handicap SP: 3 is the lowest (blue).
    Json js = Members(0, "2026-05-10 10:00:00");
    js["spf_rqrs"] = "3";
    // By result code the win price is 3.5 in the plain list, its highest, and 1.5 in the handicap
    // list, its lowest. The two lists therefore lead to different marks, and the index checked
    // below shows which one was used.
    auto itm = MakeItem(js, {1.2, 2.0, 0, 3.5}, {4.0, 3.0, 0, 1.5});
    itm->SetRqKjRes("3");
    TJcDgDetailRowGrd* row = Add(itm);
    EXPECT_EQ(row->Rq, -1);
    EXPECT_EQ(row->imlres->imageIndex(), 1);
    EXPECT_EQ(row->lblres->text(), "3");
    // Truncated toward zero: -1.5 gives -1.
    auto half = MakeItem(Members(0, "2026-05-10 18:00:00"), {1, 1, 0, 1}, {2, 2, 0, 2}, -1.5);
    EXPECT_EQ(Add(half)->lblrq->text(), "-1");
    // Plain SP all 0 but handicap SP on sale: refused.
    auto noPlain = MakeItem(Members(0, "2026-05-10 18:00:00"), {0, 0, 0, 0}, {2, 3, 0, 4});
    EXPECT_FALSE(panel->canopt(noPlain.get()));
    auto cancelled = MakeItem(Members(1, "2026-05-10 18:00:00"), {2, 3, 0, 4}, {});
    // This match and the one in the last check have the same prices and deadline, so the state
    // alone causes the refusal. The last one also shows that a plain match needs no handicap SP.
    cancelled->state = 2;
    EXPECT_FALSE(panel->canopt(cancelled.get()));
    EXPECT_TRUE(panel->canopt(MakeItem(Members(1, "2026-05-10 18:00:00"), {2, 3, 0, 4}, {}).get()));
}

TEST_F(DgRowTest, UnfoldingGrowsPanelAndFillsTheExampleReply)
{
    // An index that differs from the panel's real place shows that the fold signal carries the
    // value set here.
    panel->SetGrpIndex(3);
    TJcDgDetailRowGrd* first = PlainRow();
    TJcDgDetailRowGrd* second = PlainRow();
    QSignalSpy folds(panel, &TJcDgMatchStapGrd::OnRowInHideClick);
    const int height = panel->height();
    // 29 for the panel title plus 29 for the first row.
    EXPECT_EQ(second->y(), 58);

    // Queued before the click, so the site has its answer ready when the request comes in.
    site.replies << kExampleReply;
    first->btnxi->click();
    // The row grows from 29 to 115, and that difference of 86 has to turn up in the panel height,
    // in the place of the next row and in the signal.
    EXPECT_EQ(first->height(), 115);
    EXPECT_EQ(panel->height(), height + 86);
    EXPECT_EQ(second->y(), 58 + 86);
    ASSERT_EQ(folds.count(), 1);
    EXPECT_EQ(folds[0][1].toInt(), 3);
    EXPECT_EQ(folds[0][2].toInt(), 86);
    // Placeholders until the reply is in.
    EXPECT_EQ(Form(first, "lblh")[1], "平:#000000");
    EXPECT_EQ(first->lblhhn->text(), "青山");
    ASSERT_TRUE(WaitDone(first));
    ASSERT_EQ(site.paths.size(), 1);
    EXPECT_TRUE(site.paths[0].startsWith("/mapi?msg="));
    EXPECT_EQ(MidOf(site.paths[0]), "123456");

    EXPECT_EQ(Form(first, "lblh"),
              (QStringList{"胜:#ff0000", "平:#008000", "负:#0000ff", "胜:#ff0000", "平:#000000"}));
    // The empty second mark becomes a dash on white, which differs from a place the reply does not
    // reach: that one keeps its black placeholder.
    EXPECT_EQ(Form(first, "lbla"),
              (QStringList{"负:#0000ff", "-:#ffffff", "胜:#ff0000", "胜:#ff0000", "平:#008000"}));
    EXPECT_EQ(Form(first, "lblhh"),
              (QStringList{"平:#008000", "平:#000000", "平:#000000", "平:#000000", "平:#000000"}));
    EXPECT_EQ(Odds(first), (QStringList{"胜(2.10)", "平(3.20)", "负(3.05)"}));
    panel->resize(556, panel->height());
    Shot(panel, "dg-analysis");

    first->btnxi->click();
    EXPECT_EQ(panel->height(), height);
    EXPECT_EQ(second->y(), 58);
    EXPECT_EQ(folds.last()[2].toInt(), -86);

    // Every unfolding asks again.
    site.replies << kExampleReply;
    first->btnxi->click();
    ASSERT_TRUE(WaitDone(first));
    EXPECT_EQ(site.paths.size(), 2);
}

TEST_F(DgRowTest, RepliesStopWhereTheyStop)
{
    struct Case {
        const char* name;
        QByteArray reply;
        QStringList home, away, odds;
    };
    // What an unfolded row shows before a reply. The black background tells an untouched label
    // from a written one, where 平 is green.
    const QStringList placeholder{"胜:#000000", "平:#000000", "平:#000000", "平:#000000", "平:#000000"};
    const QStringList oddsPlaceholder{"胜(99.99)", "平(99.99)", "负(99.99)"};
    // The reply is applied in order and stops at the first part that is missing or of the wrong
    // kind, keeping what was already written: without the away list the home marks stay, but the
    // three valid odds are not used. Odds need all three entries, and numbers are shown as they
    // are, 3 and not 3.00. Marks beyond the fifth are ignored. The code must be the text 0000, so
    // a numeric 0 is refused like any other code.
    const Case cases[] = {
        {"no away form", R"({"code":"0000","res":{"h":["L","W"],"f":["W"],"o":["1","2","3"]}})",
         {"负:#0000ff", "胜:#ff0000", "平:#000000", "平:#000000", "平:#000000"}, placeholder, oddsPlaceholder},
        {"two odds", R"({"code":"0000","res":{"h":[],"a":[],"f":[],"o":["2.10","3.20"]}})", placeholder, placeholder,
         oddsPlaceholder},
        {"numbers as odds, unknown home mark, extra entries", R"({"code":"0000","res":{"h":["X","W","W","W","W","L"],
         "a":["W"],"f":[],"o":[2.5,3,4]}})",
         {"-:#ffffff", "胜:#ff0000", "胜:#ff0000", "胜:#ff0000", "胜:#ff0000"},
         {"胜:#ff0000", "平:#000000", "平:#000000", "平:#000000", "平:#000000"}, {"胜(2.5)", "平(3)", "负(4)"}},
        {"other code", R"({"code":"1001","res":{"h":["W"]}})", placeholder, placeholder, oddsPlaceholder},
        {"code as a number", R"({"code":0,"res":{"h":["W"]}})", placeholder, placeholder, oddsPlaceholder},
        {"no res", R"({"code":"0000"})", placeholder, placeholder, oddsPlaceholder},
        {"h not an array", R"({"code":"0000","res":{"h":"WWW","a":["W"]}})", placeholder, placeholder, oddsPlaceholder},
        {"not JSON", "<html>busy</html>", placeholder, placeholder, oddsPlaceholder},
    };
    for (const Case& c : cases) {
        // A new row for each case, so nothing written by an earlier reply can pass for the result
        // of this one.
        TJcDgDetailRowGrd* row = PlainRow();
        site.replies << c.reply;
        row->btnxi->click();
        // The signal comes after unusable replies too; without it these cases would wait out the
        // time limit.
        ASSERT_TRUE(WaitDone(row)) << c.name;
        EXPECT_EQ(Form(row, "lblh"), c.home) << c.name;
        EXPECT_EQ(Form(row, "lbla"), c.away) << c.name;
        EXPECT_EQ(Odds(row), c.odds) << c.name;
    }
}

TEST_F(DgRowTest, AddressWithoutAnalysisSendsNothing)
{
    TJcDgDetailRowGrd* row = PlainRow("https://web.test/fenxi/123456");
    row->btnxi->click();
    EXPECT_FALSE(row->AnalysisPending());
    EXPECT_EQ(row->height(), 115);
    EXPECT_EQ(row->lblhhn->text(), "青山");   // written before the id is looked for
    EXPECT_EQ(Odds(row), (QStringList{"胜(99.99)", "平(99.99)", "负(99.99)"}));
    // Lets the event loop run for a moment, so that a request sent by mistake would have reached
    // the site before the check.
    QTest::qWait(100);
    EXPECT_TRUE(site.paths.isEmpty());

    // The detail link opens web addresses only.
    ScopedScriptedUi ui;
    QTest::mouseClick(row->lblxy, Qt::LeftButton);
    row->xiurl = "javascript:alert(1)";
    QTest::mouseClick(row->lblxy, Qt::LeftButton);
    // The list holds a single entry after two clicks, so the second address was not opened.
    EXPECT_EQ(ui->openedUrls(), QStringList{"https://web.test/fenxi/123456"});
}

TEST_F(DgRowTest, OnlyTheLatestUnfoldingOfALiveRowIsAnswered)
{
    // From here on the site keeps its requests open in held, in order of arrival, until the test
    // answers them.
    site.hold = true;
    TJcDgDetailRowGrd* row = PlainRow();
    row->btnxi->click();   // open: request 1
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.held.size() == 1; }, 5000));
    row->btnxi->click();   // closed
    row->btnxi->click();   // open again: request 2, request 1 is dropped
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.held.size() == 2; }, 5000));
    QSignalSpy done(row, &TJcDgDetailRowGrd::AnalysisDone);
    // Answered in reverse order, so the reply to the dropped request comes last and would
    // overwrite the newer odds if it were still listened to.
    ScriptedSite::Answer(site.held[1], R"({"code":"0000","res":{"h":["L"],"a":[],"f":[],"o":["1.11","2.22","3.33"]}})");
    ScriptedSite::Answer(site.held[0], kExampleReply);
    ASSERT_TRUE(done.wait(5000));
    // Time for a second, unwanted signal to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(Odds(row), (QStringList{"胜(1.11)", "平(2.22)", "负(3.33)"}));
    EXPECT_EQ(Form(row, "lblh")[0], "负:#0000ff");

    // A row destroyed while its analysis is on the way: the reply reaches nothing.
    TJcDgDetailRowGrd* gone = PlainRow();
    gone->btnxi->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.held.size() == 3; }, 5000));
    delete gone;
    ScriptedSite::Answer(site.held[2], kExampleReply);
    QTest::qWait(200);
    delete panel;   // and a panel with an open request
    panel = new TJcDgMatchStapGrd(nullptr);
    panel->AddGroup("x");
    PlainRow()->btnxi->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.held.size() == 4; }, 5000));
    delete panel;
    // TearDown deletes the panel again, so the pointer must not keep the old address.
    panel = nullptr;
    ScriptedSite::Answer(site.held[3], kExampleReply);
    // The late reply is delivered only while events are processed; without this wait the test
    // would end before it could touch the deleted row.
    QTest::qWait(200);
}

TEST_F(DgRowsTest, AnalysisFromTheLocalService)
{
    TJcList list;
    LoadDg(list);
    DgArea area;
    area.Build(list.AllItems());
    // The fourth row, or null when the list is shorter. It must lie on the first panel, because
    // the fold checked below is expected from panel 0.
    TJcDgDetailRowGrd* row = area.Rows().value(3);
    ASSERT_TRUE(row);
    QString mid;
    ASSERT_TRUE(TJcDgDetailRowGrd::AnalysisMatchId(row->xiurl, mid)) << row->xiurl.toStdString();
    EXPECT_EQ(mid, JsonRead::Text(row->JcItem()->Js(), "i"));
    row->btnxi->click();
    ASSERT_TRUE(WaitDone(row));
    const Json& js = row->JcItem()->Js();
    // Two decimals, as the service is expected to send its odds: a stored 2.1 has to appear as
    // 2.10.
    auto odds = [&](const char* key) { return QString::number(JsonRead::Number(js, key), 'f', 2); };
    EXPECT_EQ(Odds(row), (QStringList{"胜(" + odds("oh") + ")", "平(" + odds("od") + ")", "负(" + odds("oa") + ")"}));
    // 平 is accepted only in green, because the placeholders show the same word on black; a draw
    // label that was never filled therefore fails.
    for (const QString& f : Form(row, "lblh") + Form(row, "lbla"))
        EXPECT_TRUE(f.startsWith("胜:") || f.startsWith("平:#008000") || f.startsWith("负:")) << f.toStdString();
    EXPECT_EQ(area.rowFolds, (QList<QPair<int, int>>{{0, 86}}));
    area.box.show();
    Shot(&area.box, "dg-service-analysis");

    // The service refuses unknown matches and messages it cannot read.
    const QString base = service->baseUrl() + "/mapi?msg=";
    EXPECT_TRUE(HttpGetText(base + TJcDgDetailRowGrd::AnalysisRequestParam("999"), 10).contains(R"("code":"1001")"));
    EXPECT_TRUE(HttpGetText(base + "bm90IHppcA%3D%3D", 10).contains(R"("code":"1002")"));
    EXPECT_TRUE(HttpGetText(service->baseUrl() + "/mapi", 10).contains(R"("code":"1002")"));
    EXPECT_TRUE(HttpGetText(row->xiurl, 10).contains("比赛分析"));
}

// ---- the bet line -------------------------------------------------------------------------------------
TEST(DgBetRow, PrizeToMultiple)
{
    struct Case {
        double sp;
        const char* typed;
        int multiple;
        const char* prize;
    };
    // The multiple is the typed prize divided by the prize of a single bet, 2 * sp, rounded up and
    // kept between 1 and 99999. At 1.85 one bet pays 3.70, so 37 gives exactly 10, while 38 gives
    // 10.27, hence 11 and a prize of 40.70. Text that is no number, a negative amount and an SP of
    // 0 all end at 1.
    const Case cases[] = {
        {1.85, "37", 10, "37.00"},           {1.85, "38", 11, "40.70"},
        {1.85, "2", 1, "3.70"},              {1.50, "1000000", 99999, "299997.00"},
        {1.50, "999999999999", 99999, "299997.00"}, {1.85, "abc", 1, "3.70"},
        {1.85, "-50", 1, "3.70"},            {0, "100", 1, "0.00"},
        {2.00, "1e308", 99999, "399996.00"}, {1.85, "3.7", 1, "3.70"},
    };
    for (const Case& c : cases) {
        TJcDgBetRowGrd row(nullptr);
        row.Setsp0(c.sp);
        row.Setmult0(1);
        QSignalSpy changes(&row, &TJcDgBetRowGrd::OnMultiChange);
        row.edbonus0->setText(c.typed);
        // The typed prize is taken over when the edit loses the focus. The row is never shown here
        // and so has no real focus to lose, hence the event is sent by hand.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(row.edbonus0, &out);
        EXPECT_EQ(row.mult0(), c.multiple) << c.typed;
        EXPECT_EQ(row.edmult0->text(), QString::number(c.multiple)) << c.typed;
        EXPECT_EQ(row.edbonus0->text(), c.prize) << c.typed;
        // Both edits are rewritten, yet one change is reported, with the prize edit as its source.
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes[0][0].value<QObject*>(), row.edbonus0);
    }
}

TEST(DgBetRow, MultipleEditsAndDeletes)
{
    TJcDgBetRowGrd row(nullptr);
    row.Setsp(0, 1.85);
    row.Setsp(1, 3.20);
    QSignalSpy changes(&row, &TJcDgBetRowGrd::OnMultiChange);
    row.Setmult0(3);
    row.Setmult1(0);
    // The setters stay silent; only edits by the user are reported. The multiple 0 marks a
    // selection without a bet, so its prize stays empty instead of showing 0.00.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(row.edmult0->text(), "3");
    EXPECT_EQ(row.edbonus0->text(), "11.10");
    EXPECT_EQ(row.edbonus1->text(), "");

    // Typing 0: multiple 1 and its prize at once; leaving the edit shows 1.
    row.edmult0->setText("0");
    EXPECT_EQ(row.mult0(), 1);
    EXPECT_EQ(row.edbonus0->text(), "3.70");
    EXPECT_EQ(row.edmult0->text(), "0");
    EXPECT_EQ(changes.count(), 1);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(row.edmult0, &out);
    EXPECT_EQ(row.edmult0->text(), "1");
    EXPECT_EQ(changes.count(), 1);

    // Only digits get typed.
    row.edmult0->clear();
    QTest::keyClicks(row.edmult0, "4a-2.");
    EXPECT_EQ(row.edmult0->text(), "42");
    EXPECT_EQ(row.mult0(), 42);
    QTest::keyClick(row.edmult0, Qt::Key_Backspace);
    EXPECT_EQ(row.mult0(), 4);

    // Deletes: a selection reports its code, the label the whole match (2).
    row.Setmult1(2);
    row.SetbtndelTag(0, 7);
    row.SetbtndelTag(1, 5);
    QSignalSpy dels(&row, &TJcDgBetRowGrd::OnDelClick);
    // The code reported is the tag set above. The row's multiple is 0 once the click is done,
    // while the edit keeps its text, so a reader must ask mult0 and not the edit.
    QTest::mouseClick(row.btndel0, Qt::LeftButton);
    ASSERT_EQ(dels.count(), 1);
    EXPECT_EQ(dels[0][0].value<QObject*>(), row.btndel0);
    EXPECT_EQ(dels[0][1].toInt(), 7);
    EXPECT_EQ(row.mult0(), 0);
    EXPECT_EQ(row.edmult0->text(), "4");   // stored only
    EXPECT_EQ(row.mult1(), 2);
    QTest::mouseClick(row.btndelall, Qt::LeftButton);
    EXPECT_EQ(dels.last()[1].toInt(), 2);
    EXPECT_EQ(dels.last()[0].value<QObject*>(), row.btndelall);
    EXPECT_EQ(row.mult1(), 0);

    // Enter in any prize edit moves to the first multiple edit.
    row.show();
    // A widget has the keyboard focus only inside the active window, so the row must be shown and
    // activated before the focus is moved.
    QApplication::setActiveWindow(&row);
    row.edbonus2->setFocus();
    QTest::keyClick(row.edbonus2, Qt::Key_Return);
    EXPECT_TRUE(row.edmult0->hasFocus());
}

// A multiple box takes the usual editing keys: select all, copy, paste, undo; a pasted text
// that is not a number is refused whole.
TEST(DgBetRow, MultipleEditsTakeTheEditingKeys)
{
    TJcDgBetRowGrd row(nullptr);
    row.Setsp(0, 1.85);
    row.Setsp(1, 3.20);
    row.Setmult0(1);
    row.Setmult1(2);
    QTest::keyClick(row.edmult0, Qt::Key_A, Qt::ControlModifier);
    // The selected text is replaced by the first key, so the result is 1000 and not 11000.
    QTest::keyClicks(row.edmult0, "1000");
    EXPECT_EQ(row.edmult0->text(), "1000");
    EXPECT_EQ(row.mult0(), 1000);

    QTest::keyClick(row.edmult0, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(row.edmult0, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1000");
    QTest::keyClick(row.edmult1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(row.edmult1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row.edmult1->text(), "1000");
    EXPECT_EQ(row.mult1(), 1000);
    // The paste is undone in one step, and the multiple follows the text back to 2.
    QTest::keyClick(row.edmult1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(row.edmult1->text(), "2");
    EXPECT_EQ(row.mult1(), 2);

    // Had the paste been filtered sign by sign, a 7 would be left. Being refused whole, it also
    // leaves the selected 2 in place.
    QGuiApplication::clipboard()->setText("7x");
    QTest::keyClick(row.edmult1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(row.edmult1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row.edmult1->text(), "2");
}

TEST_F(DgRowsTest, BetLinesLook)
{
    QWidget panel;
    panel.resize(416, 52 + 107);
    auto* a = new TJcDgBetRowGrd(&panel);
    a->setProperty("skin", "paneljcdgrow");
    a->resize(416, 52);
    a->lblhost->setText("青山[-1] VS 白河");
    a->lblsp0->setText("主胜[1.85]");
    a->Setsp0(1.85);
    a->Setmult0(5);
    auto* b = new TJcDgBetRowGrd(&panel);
    b->setProperty("skin", "paneljcdgrow2");
    b->setGeometry(-1, 52, 416, 107);
    b->lblhost->setText("红岩 VS 金港");
    const double sps[] = {2.10, 3.05, 3.40};
    const char* names[] = {"主胜", "主平", "主负"};
    for (int k = 0; k < 3; ++k) {
        // The price labels are found by name, lblsp0 to lblsp2, so their numbers must match the
        // index given to Setsp and Setmult.
        b->findChild<QLabel*>(QStringLiteral("lblsp%1").arg(k))->setText(QStringLiteral("%1[%2]").arg(names[k]).arg(sps[k], 0, 'f', 2));
        b->Setsp(k, sps[k]);
        b->Setmult(k, k + 1);
    }
    panel.show();
    Shot(&panel, "dg-betrows");
    // The third selection has multiple 3 at 3.40: 2 * 3.40 * 3 = 20.40.
    EXPECT_EQ(b->edbonus2->text(), "20.40");
}

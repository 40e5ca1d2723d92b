// The match lists of every kind loading themselves from the local service over HTTP, and their
// failure rules against a small stand-in that serves broken documents.
#include "SuiteService.h"
#include "base/wire/JsonRead.h"
#include "MatchDocs.h"

#include "base/wire/WireJson.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/unt_http.h"
#include "lottery/uDcList.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcList.h"
#include "lottery/uR9List.h"

#include <QThread>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <thread>

namespace {
// Fixture for the lists that load from the running local service. The service has to be up before
// its base URL can be read, and BaseUrl is assigned before InitServiceUrls() so that the URLs set
// up there lead to that service.
class MatchListsTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        StartService();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
    }
    // The day comes from the service's clock, not from the machine's, because the expected issue
    // numbers and dates must be worked out for the same day as the documents served.
    static QDate Today() { return service->now().date(); }

};

// A reply that does not parse is recorded as a failure with its URL, but the test goes on and the
// caller still gets the document object, so callers check its size before they index into it.
Json Fetch(const QString& url)
{
    Json doc;
    EXPECT_TRUE(ParseJson(HttpGetText(url, 10).toStdString(), doc)) << url.toStdString();
    return doc;
}

// A stand-in service answering fixed documents.
class FixtureServer {
public:
    // Routes are registered before the server starts to listen. Each handler keeps its own copy of
    // its body, since docs is gone once the constructor returns while the handlers go on answering
    // from the server thread.
    explicit FixtureServer(std::map<std::string, std::string> docs)
    {
        for (auto& [path, body] : docs) {
            server.Get(path, [body = body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "application/json");
            });
        }
        // Binding comes first because it yields the free port that Url() needs.
        // listen_after_bind() blocks until the server stops, hence the thread; the wait below
        // keeps a request, or an early stop(), from coming before the listening loop runs.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~FixtureServer()
    {
        // stop() makes listen_after_bind() return, which lets join() finish. Without the join,
        // destroying the still joinable std::thread would end the whole test program.
        server.stop();
        thread.join();
    }
    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Port 1 on the loopback address, where nothing is expected to listen, so a connection is refused
// instead of being answered.
const QString kNoService = QStringLiteral("http://127.0.0.1:1/dz/");
}

TEST_F(MatchListsTest, SingleMatchFirstIssueAndItsMatchesFromOneReply)
{
    TDcList list;
    list.SetServerURl(MatchDataUrl + "spf");
    list.SetAllowBall(true);
    // An empty issue means the current one: the list takes the first issue the reply names and
    // fills its items as well, so no second SetIssue() with that number is needed.
    list.SetIssue(QString());
    ASSERT_EQ(list.Issues().size(), 4);
    EXPECT_EQ(list.Issue(), list.Issues().first());
    EXPECT_EQ(list.Issue(), MatchDocs::CurrentSingleIssue(Today()));
    ASSERT_EQ(list.AllItems().Count(), 36);

    // The same issue asked for by number gives the same matches.
    TDcList again;
    again.SetServerURl(MatchDataUrl + "spf");
    again.SetAllowBall(true);
    again.SetIssue(list.Issue());
    EXPECT_EQ(again.AllItems().MatchID(), list.AllItems().MatchID());
    EXPECT_EQ(again.AllItems().SPs(), list.AllItems().SPs());

    // Gathered over the loop, since a single match proves enough: at least one must have no result
    // yet and a kickoff still to come, or the current issue would have nothing left to bet on.
    bool onSale = false;
    for (const auto& it : list.AllItems()) {
        const Json& e = it->Js();
        EXPECT_EQ(it->Index, e["id"].get<int>());
        EXPECT_EQ(it->Hosts, QString::fromStdString(e["home"].get<std::string>()));
        EXPECT_FALSE(it->Match.contains(' '));
        EXPECT_EQ(it->MatchTime, ParseDateTime(JsonMemberText(e, "dt"), {}));
        EXPECT_GT(it->SP[3], 1.0);
        EXPECT_GT(it->PL[1], 1.0);
        EXPECT_FALSE(it->ZeroPlSP);
        EXPECT_TRUE(e.contains("dt_mk") && e.contains("dt_dg") && e.contains("hm3") && e.contains("yxz")
                    && e.contains("fenxi") && e.contains("cbf_s21"));
        onSale = onSale || (it->KjRes().isEmpty() && it->MatchTime > QDateTime::currentDateTime());
    }
    EXPECT_TRUE(onSale);

    // Without AllowBall the handicap matches are skipped.
    TDcList plain;
    plain.SetServerURl(MatchDataUrl + "spf");
    plain.SetIssue(QString());
    // Both bounds matter: more than zero shows that matches without a handicap remain, and fewer
    // than the full list shows that the filter really dropped some.
    EXPECT_GT(plain.AllItems().Count(), 0);
    EXPECT_LT(plain.AllItems().Count(), list.AllItems().Count());
    for (const auto& it : plain.AllItems()) {
        EXPECT_EQ(JsonMemberText(it->Js(), "let"), "0");
        EXPECT_EQ(it->lotlose, 0);
    }
}

TEST_F(MatchListsTest, SingleMatchPastIssueHasResultsAndSettledSps)
{
    TDcList list;
    list.SetServerURl(MatchDataUrl + "spf");
    list.SetAllowBall(true);
    list.SetIssue(QString());
    // Issues() starts with the current issue, so index 2 is an earlier one whose matches have been
    // settled.
    const QString past = list.Issues().at(2);
    // The grouping options are set before the issue is loaded. With CodeCount at 4, the 36 matches
    // fall into 36 / 4 = 9 groups, the count expected below.
    list.CodeCount = 4;
    list.UseAutoGroup = true;
    list.SetIssue(past);
    EXPECT_EQ(list.Issue(), past);
    ASSERT_EQ(list.AllItems().Count(), 36);
    // Mind the sense of MatchEnd(): it is false for this settled issue, and true for the matches
    // of the current issue in the Jingcai test.
    EXPECT_FALSE(list.AllItems().MatchEnd());
    EXPECT_EQ(list.GroupCount(), 9);
    EXPECT_TRUE(list.Items(0)->CanHit());
    for (const auto& it : list.AllItems()) {
        EXPECT_FALSE(it->KjRes().isEmpty());
        EXPECT_TRUE(it->Results == 0 || it->Results == 1 || it->Results == 3 || it->Results == CodeByteVoid);
        EXPECT_GT(it->KjSp, 0);
        // Results doubles as the index into SP: a result of 3 is settled at SP[3]. The void code
        // is no such index, so void matches are kept out here, though they too must have a settled
        // value above zero.
        if (it->Results != CodeByteVoid) {
            EXPECT_DOUBLE_EQ(it->KjSp, it->SP[it->Results]);
        }
    }
}

TEST_F(MatchListsTest, ScoreAndWinLoseKinds)
{
    TDcList score;
    score.SetServerURl(MatchDataUrl + "cbf");
    score.SetIssue(QString());  // the score play has no handicap: nothing skipped
    ASSERT_EQ(score.AllItems().Count(), 36);
    const Json& first = score.AllItems().Items(0)->Js();
    const Json& second = score.AllItems().Items(1)->Js();
    // The code string takes two characters for a match: "21" picks cbf_s21 of the first and "3A"
    // picks cbf_s3 of the second. The bonus is their product times 1.3, compared with a tolerance
    // because the order of multiplication may change the last digits.
    EXPECT_NEAR(score.AllItems().DcBonusCBF("213A"),
                first["cbf_s21"].get<double>() * second["cbf_s3"].get<double>() * 1.3, 1e-9);

    TDcSfList winLose;
    winLose.SetServerURl(MatchDataUrl + "dcsf");
    winLose.SetIssue(QString());
    EXPECT_EQ(winLose.AllItems().Count(), 0);  // every win/lose match has a handicap
    // Allowing handicaps is followed by another SetIssue(), because the items already loaded were
    // filtered under the old setting.
    winLose.SetAllowBall(true);
    winLose.SetIssue(QString());
    EXPECT_EQ(winLose.Issue(), MatchDocs::CurrentDcSfIssue(Today()));
    // Five matches a day for seven days, eight today, and one listed late.
    ASSERT_EQ(winLose.AllItems().Count(), 39);
    for (const auto& it : winLose.AllItems()) {
        // The list hands its items out through a base pointer, so the cast checks that it created
        // its own item type. These matches have no PL values, which is why ZeroPlSP is true here
        // and false for the single-match play.
        EXPECT_NE(dynamic_cast<TDcSfItem*>(it.get()), nullptr);
        EXPECT_GT(it->SP[3], 1.0);
        EXPECT_EQ(it->SP[1], 0);
        EXPECT_EQ(it->PL, (TSpCode{}));
        EXPECT_TRUE(it->ZeroPlSP);
        EXPECT_FALSE(JsonMemberText(it->Js(), "tname").isEmpty());
    }
}

TEST_F(MatchListsTest, JingcaiIndexFromIdAndTheFixedPath)
{
    TJcList list;
    list.SetServerURl(MatchDataUrl + "jc/spf");
    list.SetAllowBall(true);
    ASSERT_TRUE(list.TryLoadIssue(QString()));
    EXPECT_EQ(list.Issue(), Today().toString("yyMMdd"));
    EXPECT_EQ(list.Issues().first(), list.Issue());
    ASSERT_EQ(list.AllItems().Count(), 30);
    for (int i = 0; i < list.AllItems().Count(); ++i) {
        const TJcItem* it = list.AllItems().Items(i);
        const Json& e = it->Js();
        EXPECT_EQ(it->Index, e["id"].get<int>());
        // Integer division leaves the thousands digit of the index, which must be 1 to 7: 3001 /
        // 1000 gives 3.
        EXPECT_GE(it->Index / 1000, 1);
        EXPECT_LE(it->Index / 1000, 7);
        // Two different numbers: Index comes from "id", while the member id comes from "i". The
        // latter is what the request by ids further down is built from.
        EXPECT_EQ(it->id, e["i"].get<int>());
        EXPECT_EQ(it->lotlose, e["letball"].get<int>());
        EXPECT_GT(it->RQSP[3], 1.0);
        EXPECT_TRUE(it->MatchEnd());
    }
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so one is taken off to index the string:
    // on a Wednesday, 3 - 1 = 2 picks 三 and the first name is 周三001.
    EXPECT_EQ(list.AllItems().MatchNames().split(',').first(),
              QString("周") + QString("一二三四五六日").at(Today().dayOfWeek() - 1) + "001");

    TJcList plain;
    plain.SetServerURl(MatchDataUrl + "jc/spf");
    ASSERT_TRUE(plain.TryLoadIssue(QString()));
    EXPECT_EQ(plain.AllItems().Count(), 21);  // the handicap-only matches are skipped
    for (const auto& it : plain.AllItems())
        EXPECT_EQ(JsonMemberText(it->Js(), "let"), "0");

    // A past sale day, read from "result.matchs.C.list" like every issue.
    TJcList past;
    past.SetServerURl(MatchDataUrl + "jc/spf");
    past.SetAllowBall(true);
    ASSERT_TRUE(past.TryLoadIssue(Today().addDays(-2).toString("yyMMdd")));
    ASSERT_EQ(past.AllItems().Count(), 10);
    for (int i = 0; i < past.AllItems().Count(); ++i) {
        const TJcItem* it = past.AllItems().Items(i);
        EXPECT_FALSE(it->MatchEnd());
        EXPECT_TRUE(it->RqResults == 0 || it->RqResults == 1 || it->RqResults == 3 || it->RqResults == CodeByteVoid);
    }
    // Read as yyMMdd this is 8 February 2015: a sale day years back gives ten matches just like
    // the one two days ago.
    ASSERT_TRUE(past.TryLoadIssue("150208"));
    EXPECT_EQ(past.AllItems().Count(), 10);

    TJcList dg;
    dg.SetServerURl(MatchDataUrl + "jc/dg");
    dg.SetAllowBall(true);
    ASSERT_TRUE(dg.TryLoadIssue(QString()));
    // Three days of ten single-bet matches and two unsold ones each, then a day of three
    // single-bet matches and one unsold.
    ASSERT_EQ(dg.AllItems().Count(), 40);
    // QMap keeps its keys sorted, so values() lists the counts in order of sale day, and a missing
    // day starts at zero. A match may be flagged for one of the two plays at most; with no flag it
    // counts as unsold.
    QMap<QDate, int> flagged, unsold;
    for (const auto& it : dg.AllItems()) {
        const int flags = JsonRead::Whole(it->Js(), "spf_dg") + JsonRead::Whole(it->Js(), "rqspf_dg");
        ASSERT_LE(flags, 1);
        (flags == 1 ? flagged : unsold)[EventSaleDay(it->MatchTime, QTime(12, 0))]++;
    }
    EXPECT_EQ(flagged.values(), (QList<int>{10, 10, 10, 3}));
    EXPECT_EQ(unsold.values(), (QList<int>{2, 2, 2, 1}));

    // The calculators' match data by ids.
    const QString ids = QString::number(list.AllItems().Items(3)->id) + "," + QString::number(list.AllItems().Items(7)->id);
    const Json data = Fetch(BaseUrl + "/bf/jc/spf/" + ids);
    // The reply must hold just the two matches asked for, in the order of the ids, so its second
    // entry is compared with item 7.
    ASSERT_EQ(data["result"]["matchs"]["C"]["list"].size(), 2u);
    EXPECT_EQ(data["result"]["matchs"]["C"]["list"][1]["i"].get<int>(), list.AllItems().Items(7)->id);
    EXPECT_EQ(data["result"]["matchs"]["C"]["list"][1]["spf_sp3"], list.AllItems().Items(7)->Js()["spf_sp3"]);
}

TEST_F(MatchListsTest, ChooseNineBookmakersAndHotOrder)
{
    TUr9List list;
    list.SetServerURl(MatchDataUrl + "zc");
    ASSERT_TRUE(list.TryLoadIssue(QString()));
    ASSERT_EQ(list.Issues().size(), 5);
    ASSERT_EQ(list.PreSaleIssues().size(), 2);
    EXPECT_EQ(list.Issue(), MatchDocs::CurrentZcIssue(Today()));
    ASSERT_EQ(list.AllItems.Count(), 14);
    EXPECT_EQ(list.Oddss(), MatchDocs::ZcBookmakers());
    EXPECT_EQ(list.Odds(), "平均赔率");
    EXPECT_GT(list.Edate(), list.Sdate());

    // The expected document is built directly by MatchDocs for the same issue and day, so the
    // values the list read over HTTP are checked against their source.
    const Json issue = MatchDocs::ZcResult(list.Issue(), Today())["matchs"][list.Issue().toStdString()];
    const Json& avg = issue["odds"]["平均赔率"];
    EXPECT_EQ(list.AllItems.Items(13)->SP[3], avg[13]["oh"].get<double>());  // "id" 14: the fourteenth
    EXPECT_EQ(list.AllItems.Items(0)->PL[0], avg[0]["foa"].get<double>());
    const QStringList hot = QString::fromStdString(issue["hot"].get<std::string>()).split(',');
    const auto top = list.GetHotIndex(3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0], hot[0].toInt());
    EXPECT_EQ(top[2], hot[2].toInt());
    // Asking for more places than the issue has matches is allowed: the 14 positions are filled
    // from the hot order and the two left over are 0.
    const auto all = list.GetHotIndex(16);
    EXPECT_EQ(all[13], hot[13].toInt());
    EXPECT_EQ(all[14], 0);
    EXPECT_EQ(all[15], 0);

    // Switching bookmakers replaces the odds; an unknown one keeps them.
    list.SetOdds("北辰");
    const double north = issue["odds"]["北辰"][2]["oh"].get<double>();
    EXPECT_EQ(list.AllItems.Items(2)->SP[3], north);
    list.SetOdds("无此公司");
    EXPECT_EQ(list.AllItems.Items(2)->SP[3], north);
    // SetOdds() has kept the old figures but taken the new name as the selection, and the hot
    // index is refused for it. The try block is there to check the message, which EXPECT_THROW
    // alone would not do.
    try {
        list.GetHotIndex(3);
        ADD_FAILURE() << "no error for a bookmaker without odds";
    } catch (const EMatchListError& e) {
        EXPECT_EQ(e.Message, "选中赔率不完整，请切换完整赔率！");
    }
    list.SetOdds("远洋");  // has not priced the last four matches
    EXPECT_GT(list.AllItems.Items(9)->SP[3], 1.0);
    EXPECT_EQ(list.AllItems.Items(10)->SP[3], 0);
    // Partly priced is enough: ten of fourteen matches have odds here, and the hot index is given,
    // unlike for the unknown bookmaker above.
    EXPECT_NO_THROW(list.GetHotIndex(3));

    // The furthest pre-sale issue has neither odds nor hot order.
    const QString early = list.PreSaleIssues().at(1);
    TUr9List fresh;
    fresh.SetServerURl(MatchDataUrl + "zc");
    ASSERT_TRUE(fresh.TryLoadIssue(early));
    EXPECT_EQ(fresh.AllItems.Count(), 14);
    EXPECT_TRUE(fresh.Oddss().isEmpty());
    // With no odds at all the call also fails, so a caller must be ready for the exception on an
    // issue that loaded successfully.
    EXPECT_THROW(fresh.GetHotIndex(3), EMatchListError);
    // A list that had odds keeps its selection, and misses the hot order.
    ASSERT_TRUE(list.TryLoadIssue(early));
    try {
        list.GetHotIndex(3);
        ADD_FAILURE() << "no error without a hot order";
    } catch (const EMatchListError& e) {
        EXPECT_EQ(e.Message, "服务端没有场次顺序！");
    }

    // The nearer pre-sale issue is priced but has no hot order yet.
    TUr9List nearer;
    nearer.SetServerURl(MatchDataUrl + "zc");
    // By now list has loaded a different issue by number, yet its pre-sale issues can still be
    // read; the past issues used further down rely on the same.
    ASSERT_TRUE(nearer.TryLoadIssue(list.PreSaleIssues().at(0)));
    EXPECT_EQ(nearer.Oddss(), MatchDocs::ZcBookmakers());
    try {
        nearer.GetHotIndex(3);
        ADD_FAILURE() << "no error without a hot order";
    } catch (const EMatchListError& e) {
        EXPECT_EQ(e.Message, "服务端没有场次顺序！");
    }

    // The oldest past issue: a void match given as "*" and ranks that are league texts.
    TUr9List oldest;
    oldest.SetServerURl(MatchDataUrl + "zc");
    ASSERT_TRUE(oldest.TryLoadIssue(list.Issues().last()));
    ASSERT_EQ(oldest.AllItems.Count(), 14);
    const Json raw = MatchDocs::ZcResult(list.Issues().last(), Today())["matchs"][list.Issues().last().toStdString()];
    EXPECT_EQ(raw["list"][2]["rs"], "*");
    EXPECT_EQ(oldest.AllItems.Items(2)->KjRes(), "*");
    EXPECT_TRUE(QString::fromStdString(raw["list"][0]["hm"].get<std::string>()).startsWith("联"));

    // A past issue: results and prize figures.
    ASSERT_TRUE(list.TryLoadIssue(list.Issues().isEmpty() ? QString() : list.Issues().at(2)));
    EXPECT_GT(list.ResPay(), 0);
    EXPECT_GT(list.ResCount(), 0);
    EXPECT_FALSE(list.AllItems.MatchEnd());
}

TEST_F(MatchListsTest, DocumentsAreAscii)
{
    const QString text = HttpGetText(MatchDataUrl + "zc", 10);
    ASSERT_FALSE(text.isEmpty());
    for (QChar c : text)
        ASSERT_LT(c.unicode(), 128);
    EXPECT_TRUE(text.contains("\\u"));
}

TEST_F(MatchListsTest, LoadOnAWorkerAndSwapIn)
{
    TJcList page;
    page.SetServerURl(MatchDataUrl + "jc/spf");
    page.SetAllowBall(true);
    ASSERT_TRUE(page.TryLoadIssue(Today().addDays(-1).toString("yyMMdd")));
    // The shared pointer and the address of the item collection are taken before the swap, to show
    // afterwards that the row's item survives and that the collection object itself stays in
    // place.
    const TDcItemPtr kept = page.AllItems().ItemPtr(0);  // a row's item
    const TJcItems* pageItems = &page.AllItems();

    auto fresh = std::make_unique<TJcList>();
    fresh->SetServerURl(page.ServerURl);
    fresh->SetAllowBall(true);
    bool ok = false;
    QString error;
    std::unique_ptr<QThread> worker(QThread::create([&] { ok = fresh->TryLoadIssue(QString(), &error); }));
    worker->start();
    // The worker writes ok and error through references without a lock, so they are read only
    // after wait() reports that the thread has finished, within 60 seconds.
    ASSERT_TRUE(worker->wait(60000));
    ASSERT_TRUE(ok) << error.toStdString();

    // Swap() exchanges contents, not objects: references to page's items stay valid and now see
    // the new matches. The old ones move to fresh and go with it at reset(), except the item that
    // kept still owns.
    page.Swap(*fresh);
    fresh.reset();
    EXPECT_EQ(&page.AllItems(), pageItems);
    EXPECT_EQ(page.AllItems().Count(), 30);
    EXPECT_EQ(page.Issue(), Today().toString("yyMMdd"));
    EXPECT_FALSE(kept->Hosts.isEmpty());  // the old item is still alive for whoever holds it
}

TEST(MatchListFailures, UnreachableService)
{
    TDcList dc;
    dc.SetServerURl(kNoService + "spf");
    dc.SetIssue(QString());
    EXPECT_EQ(dc.AllItems().Count(), 0);
    EXPECT_TRUE(dc.Issue().isEmpty());

    TJcList jc;
    jc.SetServerURl(kNoService + "jc/spf");
    QString error;
    EXPECT_FALSE(jc.TryLoadIssue(QString(), &error));  // an empty reply is no JSON
    EXPECT_FALSE(error.isEmpty());
    // The same failure in its other form: SetIssue() throws where TryLoadIssue() returns false and
    // fills in the error text.
    EXPECT_THROW(jc.SetIssue(QString()), EMatchListError);
    EXPECT_TRUE(jc.TryLoadIssue("260101"));  // with an issue: quietly empty
    EXPECT_EQ(jc.AllItems().Count(), 0);

    TUr9List r9;
    r9.SetServerURl(kNoService + "zc");
    // Unlike the Jingcai list, this one reports success with no items when the service cannot be
    // reached, so the return value alone does not tell that something was loaded.
    EXPECT_TRUE(r9.TryLoadIssue(QString()));
    EXPECT_EQ(r9.AllItems.Count(), 0);
}

TEST(MatchListFailures, MalformedDocuments)
{
    const std::string match = R"({"id":1,"home":"A","awary":"B","let":"0","dt":"2030-01-01 10:00:00"})";
    // The first part of a path names the case: e for empty lists, x for replies that are not JSON,
    // id for a bad id, odds for stray odds. The choose-nine list adds the issue to its URL, so its
    // routes end in "/1" and "/9".
    FixtureServer server({
        {"/e/spf", R"({"result":{"terms":[]}})"},
        {"/e/jc", R"({"result":{"terms":[],"matchs":{"C":{"list":[]}}}})"},
        {"/e/zc", R"({"result":{"terms":[],"matchs":{}}})"},
        {"/x/spf", "<html>busy</html>"},
        {"/x/jc", "<html>busy</html>"},
        {"/x/zc/1", "<html>busy</html>"},
        {"/id/spf", R"({"result":{"terms":["1"],"matchs":{"1":{"list":[)" + match + R"(,{"id":"x"},)" + match + "]}}}}"},
        {"/id/jc", R"({"result":{"terms":["1"],"matchs":{"C":{"list":[)" + match + R"(,{"id":"x"}]}}}})"},
        {"/odds/zc/9", R"({"result":{"matchs":{"9":{"hot":"2,1","list":[)" + match + "," + match +
                           R"(],"odds":{"name":["\u5e73\u5747\u8d54\u7387"],)"
                           R"("\u5e73\u5747\u8d54\u7387":[{"id":15,"oh":9},{"id":0,"oh":9},{"id":2,"oh":2.5}]}}}}})"},
    });

    // An empty issue list: no issue, no items.
    TDcList dc;
    dc.SetServerURl(server.Url("/e/spf"));
    dc.SetIssue(QString());
    EXPECT_TRUE(dc.Issue().isEmpty());
    EXPECT_TRUE(dc.Issues().isEmpty());
    EXPECT_EQ(dc.AllItems().Count(), 0);
    TJcList jc;
    jc.SetServerURl(server.Url("/e/jc"));
    EXPECT_FALSE(jc.TryLoadIssue(QString()));
    EXPECT_TRUE(jc.Issue().isEmpty());
    TUr9List r9;
    r9.SetServerURl(server.Url("/e/zc"));
    EXPECT_FALSE(r9.TryLoadIssue(QString()));

    // A reply that is not JSON.
    dc.SetServerURl(server.Url("/x/spf"));
    dc.SetIssue(QString());
    EXPECT_EQ(dc.AllItems().Count(), 0);
    jc.SetServerURl(server.Url("/x/jc"));
    EXPECT_FALSE(jc.TryLoadIssue(QString()));
    r9.SetServerURl(server.Url("/x/zc"));
    EXPECT_FALSE(r9.TryLoadIssue("1"));

    // An "id" that is no number ends the load with the items read before it.
    dc.SetServerURl(server.Url("/id/spf"));
    dc.SetIssue(QString());
    EXPECT_EQ(dc.Issue(), "1");
    // The document holds a good match, a bad one and another good one. A count of 1 shows that
    // loading stops at the bad entry and does not skip over it to the third.
    EXPECT_EQ(dc.AllItems().Count(), 1);
    jc.SetServerURl(server.Url("/id/jc"));
    EXPECT_FALSE(jc.TryLoadIssue(QString()));
    // A false return does not mean an empty list: the match read before the bad entry is still
    // there.
    EXPECT_EQ(jc.AllItems().Count(), 1);

    // Odds for matches the issue does not have are passed over (the documents are ASCII, as
    // the service writes them: the reader decodes GBK).
    r9.SetServerURl(server.Url("/odds/zc"));
    ASSERT_TRUE(r9.TryLoadIssue("9"));
    ASSERT_EQ(r9.AllItems.Count(), 2);
    // Odds ids count from 1. With two matches, ids 15 and 0 fit neither and are dropped, so the
    // first match keeps 0, while id 2 lands on index 1 with 2.5.
    EXPECT_EQ(r9.AllItems.Items(0)->SP[3], 0);
    EXPECT_EQ(r9.AllItems.Items(1)->SP[3], 2.5);
    // The hot order "2,1" has two entries, so the third place asked for is filled with 0.
    EXPECT_EQ(r9.GetHotIndex(3), (std::vector<int32_t>{2, 1, 0}));
}

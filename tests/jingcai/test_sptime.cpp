#include "Shot.h"
#include "SuiteService.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/net/unt_http.h"
#include "jingcai/frmJcSpTime.h"
#include "ui/kit/fraHtml.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

QStringList Rows(const QString& body)
{
    QStringList rows;
    for (const QString& line : body.split("\r\n"))
        if (line.contains("<tr>"))
            rows << line;
    return rows;
}

const QString EmptyBody = QStringLiteral("<tbody>\r\n</tbody>  </table>\r\n");
const QString FailedBody = QStringLiteral("<tbody><tr></tr></tbody></table>");

// The body of an answer's "result" as the window builds it.
QString Body(const char* result, const char* id)
{
    TOddsHistory history;
    history.ok = true;
    OddsHistory::Read(Json::parse(result), QString::fromLatin1(id), history);
    return TfmJcSpTime::BuildBody(history);
}

// Asks the window for a match and waits for its answer.
void Load(TfmJcSpTime& w, const QString& id)
{
    w.SetMatchid(id);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.Loading(); }, 30000));
}

// Rows built from answers: arrows, classes, the oldest row plain, time cells.
TEST(SpTimeBody, RowsFromAnswers)
{
    // One record: one row, no arrows.
    QString body = Body(R"({"77":[{"dt":"2026-12-15 09:05:00","spf_sp3":"1.85","spf_sp1":"3.20","spf_sp0":"4.10"}]})", "77");
    QStringList rows = Rows(body);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QString("  <tr><td class=\"odd_time\">12-15 09:05</td><td style=\"padding-left:20px;\" "
                               "class=\"odd_sp\"><font>1.85</font><font>3.20</font><font>4.10</font></td></tr>"));
    EXPECT_TRUE(body.startsWith("<tbody>\r\n"));
    EXPECT_TRUE(body.endsWith("</tbody>  </table>\r\n"));

    // Newest first: 1.85 after 1.80 rose; 3.20 unchanged; 4.10 after 4.30 fell.
    body = Body(R"({"77":[{"dt":"2026-12-15 09:05:00","spf_sp3":"1.85","spf_sp1":3.2,"spf_sp0":"4.10"},)"
                R"({"dt":"2026-12-14 21:40:00","spf_sp3":"1.80","spf_sp1":"3.20","spf_sp0":"4.30"}]})",
                "77");
    rows = Rows(body);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("\t<tr>"));
    EXPECT_TRUE(rows[0].contains("<font class=\"red\">1.85↑</font><font class=\"\">3.2→</font>"
                                 "<font class=\"green\">4.10↓</font>"));
    EXPECT_TRUE(rows[1].startsWith("  <tr><td class=\"odd_time\">12-14 21:40</td>"));
    EXPECT_TRUE(rows[1].contains("<font>1.80</font><font>3.20</font><font>4.30</font>"));

    // No records, another id: the header and an empty body; a failed request the empty row.
    for (const char* result : {"{}", R"({"78":[]})", R"({"77":[]})"})
        EXPECT_EQ(Body(result, "77"), EmptyBody) << result;
    EXPECT_EQ(TfmJcSpTime::BuildBody(TOddsHistory()), FailedBody);
}

class SpTimeTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        ApplySkin(*qApp);
        StartService();
    }
    void SetUp() override
    {
        BaseUrl = service->baseUrl();
        InitServiceUrls();
    }
    void TearDown() override
    {
        BaseUrl.clear();
        InitServiceUrls();
    }

    static bool Shown(TfmJcSpTime& w)
    {
        QSignalSpy loaded(w.fhtml1->WebBrowser1, &QWebEngineView::loadFinished);
        w.show();
        Load(w, w.matchid());
        return loaded.wait(30000);
    }
};

// The service's history over HTTP: every record a row, newest first, arrows against the next
// older record, the oldest plain; the handicap history of the same match differs.
TEST_F(SpTimeTest, HistoryFromTheLocalService)
{
    const QString id = OnSaleJcId(true);
    ASSERT_FALSE(id.isEmpty());
    const Json answer = Json::parse(InetGetText(BaseUrl + "/dz/jc/spf/sp/" + id).toStdString());
    const Json& records = answer["result"][id.toStdString()];
    ASSERT_GE(records.size(), 3u);

    TfmJcSpTime w;
    w.SetRqSp(false);
    Load(w, id);
    const QStringList rows = Rows(w.Fbody);
    ASSERT_EQ(size_t(rows.size()), records.size());
    int rises = 0, falls = 0, same = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        EXPECT_TRUE(rows[i].startsWith(last ? "  <tr>" : "\t<tr>"));
        const QString first = QString::fromStdString(records[size_t(i)]["spf_sp3"].get<std::string>());
        EXPECT_TRUE(rows[i].contains(">" + first)) << rows[i].toStdString();
        rises += rows[i].count("↑");
        falls += rows[i].count("↓");
        same += rows[i].count("→");
        if (last) {
            EXPECT_FALSE(rows[i].contains(QRegularExpression("[↑↓→]")));
        }
    }
    EXPECT_EQ(rises + falls + same, 3 * (rows.size() - 1));
    EXPECT_TRUE(w.Page().startsWith(w.Fstyle + "<body>" + w.Fhead));
    EXPECT_TRUE(w.Page().endsWith(w.Fbody + "</body>"));

    TfmJcSpTime rq;
    rq.SetRqSp(true);
    Load(rq, id);
    EXPECT_FALSE(Rows(rq.Fbody).isEmpty());
    EXPECT_NE(rq.Fbody, w.Fbody);

    // A match sold only in the handicap play has no plain history; an unknown id neither.
    TfmJcSpTime other;
    Load(other, OnSaleJcId(false));
    EXPECT_EQ(other.Fbody, EmptyBody);
    Load(other, "999");
    EXPECT_EQ(other.Fbody, EmptyBody);
    // Only a number names a document: no request, the empty row at once.
    other.SetMatchid("1/../x");
    EXPECT_FALSE(other.Loading());
    EXPECT_EQ(other.Fbody, FailedBody);
}

TEST_F(SpTimeTest, FailedGetShowsOnlyTheHeader)
{
    // A port nobody listens on any more: the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    BaseUrl = QString("http://127.0.0.1:%1").arg(port);
    TfmJcSpTime w;
    Load(w, "4242");
    EXPECT_EQ(w.Fbody, FailedBody);
}

// Texts from the answer reach the page as text, never as markup.
TEST_F(SpTimeTest, AnswerTextsAreEscaped)
{
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.Get("/dz/jc/spf/sp/7", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"result":{"7":[{"dt":"<i>soon</i>","spf_sp3":"<b>x</b>","spf_sp1":"1.5","spf_sp0":"2"},)"
                        R"({"dt":"2026-12-01 10:00:00","spf_sp3":"1","spf_sp1":"1.5","spf_sp0":"<script>"}]}})",
                        "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    BaseUrl = QString("http://127.0.0.1:%1").arg(port);

    TfmJcSpTime w;
    Load(w, "7");
    EXPECT_TRUE(w.Fbody.contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_TRUE(w.Fbody.contains("&lt;i&gt;soon&lt;/i&gt;"));
    EXPECT_TRUE(w.Fbody.contains("&lt;script&gt;"));
    EXPECT_FALSE(w.Fbody.contains("<b>"));
    EXPECT_FALSE(w.Fbody.contains("<script>"));
    server.stop();
    serving.join();
}

// The window as the user sees it (a picture when VORNEX_SHOT_DIR names a folder).
TEST_F(SpTimeTest, WindowShowsTheTable)
{
    TfmJcSpTime w;
    EXPECT_EQ(w.windowTitle(), QString("查看SP变化"));
    EXPECT_FALSE(w.btnok->isVisibleTo(&w));
    EXPECT_FALSE(w.btncancel->isVisibleTo(&w));
    w.SetRqSp(true);
    Load(w, OnSaleJcId(true));
    ASSERT_TRUE(Shown(w));
    QTest::qWait(300);
    Shot(&w, "sptime");
}

} // namespace

namespace {
// A service whose SP histories answer only when the test lets them: "/dz/jc/spf/sp/<id>" waits
// until release(id), then answers one record whose SP is the id.
class HeldService {
public:
    HeldService()
    {
        server.Get(R"(/dz/jc/spf/sp/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            {
                std::unique_lock lock(m);
                ++arrived;
                cv.notify_all();
                cv.wait(lock, [&] { return released.count(id) || closing; });
            }
            res.set_content(R"({"result":{")" + id + R"(":[{"dt":"2026-12-01 10:00:00","spf_sp3":")" + id
                                + R"(","spf_sp1":"1","spf_sp0":"1"}]}})",
                            "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
    }
    ~HeldService()
    {
        {
            std::lock_guard lock(m);
            closing = true;
        }
        cv.notify_all();
        server.stop();
        serving.join();
    }
    void release(const std::string& id)
    {
        std::lock_guard lock(m);
        released.insert(id);
        cv.notify_all();
    }
    bool waitArrived(int count)
    {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(30), [&] { return arrived >= count; });
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(port); }

private:
    httplib::Server server;
    std::thread serving;
    std::mutex m;
    std::condition_variable cv;
    std::set<std::string> released;
    int arrived = 0;
    bool closing = false;
    int port = 0;
};
}

// While the service keeps the answer back the window goes on handling events; the answer to
// an older request, or one that comes after the window was closed, is dropped.
TEST_F(SpTimeTest, WindowStaysResponsiveAndDropsStaleAnswers)
{
    HeldService held;
    BaseUrl = held.url();
    TfmJcSpTime w;
    w.show();
    w.SetMatchid("11");
    ASSERT_TRUE(held.waitArrived(1));
    // The request is at the service and unanswered: the main thread still runs its timers.
    EXPECT_TRUE(w.Loading());
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 5000));
    EXPECT_EQ(w.Fbody, FailedBody);

    // A newer request overtakes the held one: its answer shows, the late older one is dropped.
    w.SetMatchid("22");
    ASSERT_TRUE(held.waitArrived(2));
    held.release("22");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Loading(); }, 30000));
    EXPECT_TRUE(w.Fbody.contains("<font>22</font>"));
    held.release("11");
    QTest::qWait(300);   // time for the dropped answer to come back
    EXPECT_TRUE(w.Fbody.contains("<font>22</font>"));
    EXPECT_FALSE(w.Fbody.contains("<font>11</font>"));

    // Closed while waiting: the answer changes nothing.
    w.SetMatchid("33");
    ASSERT_TRUE(held.waitArrived(3));
    w.close();
    EXPECT_FALSE(w.Loading());
    held.release("33");
    QTest::qWait(300);
    EXPECT_TRUE(w.Fbody.contains("<font>22</font>"));
}

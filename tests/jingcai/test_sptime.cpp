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
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <httplib.h>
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

// Rows built from answers: arrows, classes, the oldest row plain, time cells.
TEST(SpTimeBody, RowsFromAnswers)
{
    // One record: one row, no arrows.
    QString body = TfmJcSpTime::BuildBody(
        R"({"result":{"77":[{"dt":"2026-12-15 09:05:00","spf_sp3":"1.85","spf_sp1":"3.20","spf_sp0":"4.10"}]}})", "77");
    QStringList rows = Rows(body);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QString("  <tr><td class=\"odd_time\">12-15 09:05</td><td style=\"padding-left:20px;\" "
                               "class=\"odd_sp\"><font>1.85</font><font>3.20</font><font>4.10</font></td></tr>"));
    EXPECT_TRUE(body.startsWith("<tbody>\r\n"));
    EXPECT_TRUE(body.endsWith("</tbody>  </table>\r\n"));

    // Newest first: 1.85 after 1.80 rose; 3.20 unchanged; 4.10 after 4.30 fell.
    body = TfmJcSpTime::BuildBody(
        R"({"result":{"77":[{"dt":"2026-12-15 09:05:00","spf_sp3":"1.85","spf_sp1":3.2,"spf_sp0":"4.10"},)"
        R"({"dt":"2026-12-14 21:40:00","spf_sp3":"1.80","spf_sp1":"3.20","spf_sp0":"4.30"}]}})",
        "77");
    rows = Rows(body);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("\t<tr>"));
    EXPECT_TRUE(rows[0].contains("<font class=\"red\">1.85↑</font><font class=\"\">3.2→</font>"
                                 "<font class=\"green\">4.10↓</font>"));
    EXPECT_TRUE(rows[1].startsWith("  <tr><td class=\"odd_time\">12-14 21:40</td>"));
    EXPECT_TRUE(rows[1].contains("<font>1.80</font><font>3.20</font><font>4.30</font>"));

    // No result, another id, no JSON: the header and an empty body.
    for (const char* answer : {"{}", R"({"result":{"78":[]}})", R"({"result":{"77":[]}})", "not json"})
        EXPECT_EQ(TfmJcSpTime::BuildBody(answer, "77"), EmptyBody) << answer;
    EXPECT_EQ(TfmJcSpTime::BuildBody("", "77"), QString("<tbody><tr></tr></tbody></table>"));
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

    // The id ("i") of an on-sale jingcai match sold in the plain play (every third is not).
    static QString OnSaleId(bool plain)
    {
        const Json doc = Json::parse(InetGetText(BaseUrl + "/dz/jc/spf").toStdString(), nullptr, false);
        for (const Json& e : doc["result"]["matchs"]["C"]["list"])
            if ((e["let"].get<std::string>() == "0") == plain)
                return QString::number(e["i"].get<int64_t>());
        return QString();
    }

    static bool Shown(TfmJcSpTime& w)
    {
        QSignalSpy loaded(w.fhtml1->WebBrowser1, &QWebEngineView::loadFinished);
        w.show();
        w.SetMatchid(w.matchid());
        return loaded.wait(30000);
    }

};

// The service's history over HTTP: every record a row, newest first, arrows against the next
// older record, the oldest plain; the handicap history of the same match differs.
TEST_F(SpTimeTest, HistoryFromTheLocalService)
{
    const QString id = OnSaleId(true);
    ASSERT_FALSE(id.isEmpty());
    const Json answer = Json::parse(InetGetText(BaseUrl + "/dz/jc/spf/sp/" + id).toStdString());
    const Json& records = answer["result"][id.toStdString()];
    ASSERT_GE(records.size(), 3u);

    TfmJcSpTime w;
    w.SetRqSp(false);
    w.SetMatchid(id);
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
    rq.SetMatchid(id);
    EXPECT_FALSE(Rows(rq.Fbody).isEmpty());
    EXPECT_NE(rq.Fbody, w.Fbody);

    // A match sold only in the handicap play has no plain history; an unknown id neither.
    TfmJcSpTime other;
    other.SetMatchid(OnSaleId(false));
    EXPECT_EQ(other.Fbody, EmptyBody);
    other.SetMatchid("999");
    EXPECT_EQ(other.Fbody, EmptyBody);
    // Only a number names a document.
    other.SetMatchid("1/../x");
    EXPECT_EQ(other.Fbody, QString("<tbody><tr></tr></tbody></table>"));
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
    w.SetMatchid("4242");
    EXPECT_EQ(w.Fbody, QString("<tbody><tr></tr></tbody></table>"));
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
    w.SetMatchid("7");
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
    w.SetMatchid(OnSaleId(true));
    ASSERT_TRUE(Shown(w));
    QTest::qWait(300);
    const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR");
    if (!folder.isEmpty())
        w.grab().save(folder + "/sptime.png");
}

} // namespace

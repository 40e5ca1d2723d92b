// The single-match page's follow-up filters in the real main window: the counts they take, the
// filter service's form written from the selected rows and the codes, the pick and odds orders
// of the local filter read from the grid, the web filter's answer checked against the page's
// outcomes, the way back to the local filter when the filter service cannot be reached, and the
// kind chooser.
#include "DcPageFixture.h"
#include "JcFilterPageAnswer.h"
#include "SuiteService.h"

#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/CodeFilter.h"
#include "platform/DeploySettings.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmwebfilter.h"
#include "ui/kit/UiServices.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString kTooMany = QStringLiteral("原复式最大注数不能超过100万注，请重新选择场次！");
const QString kTooFew = QStringLiteral("过滤后号码小于5注，不能进行后续过滤！");

class DcFilterTest : public DcPageFixture {
protected:
    // The first four rows that take picks.
    static QList<TDcDetailRowGrd*> FourRows(const TfaDcPage* p)
    {
        QList<TDcDetailRowGrd*> rows;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled() && rows.size() < 4)
                rows << row;
        return rows;
    }
    // Picks the outcomes of each row in the order given ("13": draw, then home win).
    static void Pick(const QList<TDcDetailRowGrd*>& rows, const QStringList& picks)
    {
        for (int r = 0; r < rows.size(); ++r)
            for (QChar c : picks[r])
                rows[r]->BoxOf(c.digitValue())->click();
    }
    // count codes on show from page 1 (no prizes).
    static void PutCodes(TfaDcPage* p, int count)
    {
        QStringList codes;
        for (int n = 0; n < count; ++n)
            codes << FourMatchCode(n);
        ASSERT_TRUE(p->CurCode.Fill(codes.join(u','), QString()));
        p->ShowCode(1);
    }
    // The page with four rows picked "3", "13", "013" and "0".
    TfaDcSpf* openPicked(QList<TDcDetailRowGrd*>& rows)
    {
        TfaDcSpf* p = open();
        if (!p)
            return nullptr;
        p->SetBanIntervalRemind(true);
        rows = FourRows(p);
        EXPECT_EQ(rows.size(), 4);
        if (rows.size() == 4)
            Pick(rows, {"3", "13", "013", "0"});
        EXPECT_EQ(p->CurrentSel, 4);
        return p;
    }
    // The follow-up filter dialog, answered with mrCancel; its type noted.
    std::function<int(QDialog*)> CancelTheDialog(bool* shown, bool* fullVersion = nullptr)
    {
        return [shown, fullVersion](QDialog* d) {
            auto* dlg = qobject_cast<TCodeFilterSetForm*>(d);
            *shown = dlg != nullptr;
            if (dlg && fullVersion)
                *fullVersion = dlg->btnfilter->isVisible();
            return int(mrCancel);
        };
    }
};

TEST_F(DcFilterTest, CountsTheFollowUpFilterTakes)
{
    QList<TDcDetailRowGrd*> rows;
    TfaDcSpf* p = openPicked(rows);
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    const struct {
        int codes;
        const char* before;   // the bets of the selection on show, read as a 64-bit count
        QString refusal;      // empty: the filter dialog opens
    } cases[] = {
        {5, "1000000", QString()}, {4, "1000000", kTooFew}, {5, "1000001", kTooMany},
        {5, "4294967297", kTooMany}, {4, "1000001", kTooFew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_NO_FATAL_FAILURE(PutCodes(p, c.codes));
        f->edtbefore->setText(QLatin1String(c.before));
        const size_t asked = ui->asked().size();
        bool dialog = false;
        if (c.refusal.isEmpty())
            ui->answerDialog(CancelTheDialog(&dialog));
        else
            ui->answerDialog(mrOk);
        p->actfilter_old->trigger();
        ASSERT_EQ(ui->asked().size(), asked + 1);
        if (c.refusal.isEmpty())
            EXPECT_TRUE(dialog);
        else
            EXPECT_TRUE(ui->asked().back().text.contains(c.refusal));
        EXPECT_EQ(p->CurCode.Count(), c.codes);
    }

    // Without codes neither kind runs.
    p->CurCode.Clear();
    ui->answerDialog(mrOk);
    p->actfilter->trigger();
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("没有投注号码，请先智能过滤！")));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcFilterTest, TheFormFileOfTheSelectionAndTheCodes)
{
    QList<TDcDetailRowGrd*> rows;
    TfaDcSpf* p = openPicked(rows);
    ASSERT_NE(p, nullptr);
    // Known match data; the first host holds "&" and the first away '"'.
    const char* const hosts[] = {"A&B", "东岸", "南湖", "西岭"};
    const char* const aways[] = {"\"C\" 联", "北港", "白河", "青山"};
    const double handicaps[] = {-1, 0, 1.5, 0};
    for (int r = 0; r < 4; ++r) {
        TDcItem& item = *rows[r]->FDataItm;
        item.Hosts = QString::fromUtf8(hosts[r]);
        item.Away = QString::fromUtf8(aways[r]);
        item.lotlose = handicaps[r];
        item.PL = {4.1, 3.0, 0, 2.35};
        item.SP = {0, 3.05, 0, 2.4};
    }
    const auto item = [&](int r, const char* handicap, const char* picks) {
        return QStringLiteral("%1,%2,%3,%4,2.35,3,4.1,2.4,3.05,0,%5")
            .arg(rows[r]->FDataItm->Index)
            .arg(QString::fromUtf8(hosts[r]), QLatin1String(handicap), QString::fromUtf8(aways[r]), QLatin1String(picks));
    };
    const QString dataVal =
        QStringList{item(0, "-1", "3"), item(1, "-", "13"), item(2, "1", "013"), item(3, "-", "0")}.join(QStringLiteral("--"));
    CurPlanId = 8801;

    const struct {
        const char* name;
        bool bankers;   // the first and the last row
        QString danScope;
        QString danMatchs;
    } cases[] = {
        {"no bankers", false, QStringLiteral("0-0"), QString()},
        {"two bankers", true,  QStringLiteral("2-2"),
         QStringLiteral("%1,%2").arg(rows[0]->FDataItm->Index).arg(rows[3]->FDataItm->Index)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bankers) {
            rows[0]->rbdan()->click();
            rows[3]->rbdan()->click();
        }
        ASSERT_EQ(p->CurrentDanSel, c.bankers ? 2 : 0);
        ASSERT_NO_FATAL_FAILURE(PutCodes(p, 6));
        const QString file = p->BuildWebFilterFields();
        ASSERT_FALSE(file.isEmpty());
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        in.close();
        QFile::remove(file);
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes);

        TWebFilterForm expected;
        expected.path = WebFilterDcPath;
        expected.danScope = c.danScope;
        expected.firstEndDate = JsonRead::Text(rows[0]->FDataItm->Js(), "dt_dg");
        expected.dataVal = dataVal;
        expected.totalNum = QStringLiteral("6");
        expected.ggType = QStringLiteral("4");
        expected.issueId = p->cbbissue->currentText();
        const QRegularExpressionMatch time = QRegularExpression(QStringLiteral("name=\"time\" value=\"(\\d{14})\"")).match(text);
        ASSERT_TRUE(time.hasMatch());
        expected.time = QDateTime::fromString(time.captured(1), QStringLiteral("yyyyMMddHHmmss"));
        EXPECT_LE(std::abs(expected.time.secsTo(GetServerTime())), 2);
        expected.danMatchs = c.danMatchs;
        expected.singleCodes = EncodeCodeText(QStringLiteral("3333,1333,0333,3133,1133,0133"));
        expected.betId = QStringLiteral("8801");
        EXPECT_EQ(text, WebFilterFormHtml(expected));
        EXPECT_TRUE(text.contains(QStringLiteral("A&amp;B,-1,&quot;C&quot; 联,2.35,3,4.1,2.4,3.05,0,3--")));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcFilterTest, PickOrdersAndMissingOddsInTheLocalFilter)
{
    QList<TDcDetailRowGrd*> rows;
    TfaDcSpf* p = openPicked(rows);
    ASSERT_NE(p, nullptr);
    // Every odds shown: an odds order per row; picks in pick order padded with "2".
    for (TDcDetailRowGrd* row : rows)
        for (QAbstractButton* box : {static_cast<QAbstractButton*>(row->rbsp3), static_cast<QAbstractButton*>(row->rbsp1),
                                     static_cast<QAbstractButton*>(row->rbsp0)})
            box->setText(QStringLiteral("2.50"));
    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    ASSERT_EQ(pickOrder.size(), 3);
    QStringList perRow;
    for (int r = 0; r < 4; ++r)
        perRow << QString(pickOrder[0][r]) + pickOrder[1][r] + pickOrder[2][r];
    EXPECT_EQ(perRow, QStringList({"322", "132", "013", "022"}));
    EXPECT_EQ(oddsOrder.size(), 3);

    // A caption that is no number: no odds orders, the warning, and every code passes the odds
    // conditions; a run that removes nothing keeps the count of removed codes.
    rows[2]->rbsp1->setText(QStringLiteral("--"));
    BuildFilterOrders(pickOrder, oddsOrder);
    EXPECT_TRUE(oddsOrder.isEmpty());
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, 9));
    p->Codes.SetBeforeDelCount(7);
    p->SetChangefilter(1);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    f->edtbefore->setText(QStringLiteral("24"));
    answerFavouriteHitsFour();
    ui->answerDialog(mrOk);   // the warning
    p->actfilter_old->trigger();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    EXPECT_EQ(p->CurCode.Count(), 9);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 7);
    EXPECT_EQ(p->Changefilter(), 0);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The web filter's answer must be codes of the page's outcomes: one with a 7 refuses it whole.
TEST_F(DcFilterTest, AWebAnswerWithAnOutcomeOfAnotherPlayIsRefused)
{
    UseFilterServiceOf(*service);
    QList<TDcDetailRowGrd*> rows;
    TfaDcSpf* p = openPicked(rows);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, 5));
    const QString before = p->CurCode.Text();
    p->Codes.SetBeforeDelCount(0);
    p->SetChangefilter(1);
    p->fdcspfltr1->edtbefore->setText(QStringLiteral("24"));
    ui->answerDialog(ConfirmOnTheFilterPage(WebFilterDcPath, QStringLiteral("共5注"),
                                            QStringLiteral("document.getElementById('codes').value = '3333,3137';")));
    ui->answerDialog(mrOk);   // the error box
    p->actfilter->trigger();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(ReturnedCodesRefused));
    EXPECT_EQ(p->CurCode.Text(), before);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcFilterTest, AnUnreachableFilterServiceLeadsToTheLocalFilter)
{
    Deploy::setValue(QStringLiteral("FilterUrl"), QStringLiteral("http://127.0.0.1:1"));
    Deploy::setValue(QStringLiteral("FilterText"), QString::fromLatin1(vsvc::kTestFilterText));
    QList<TDcDetailRowGrd*> rows;
    TfaDcSpf* p = openPicked(rows);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, 5));
    p->SetChangefilter(1);
    p->fdcspfltr1->edtbefore->setText(QStringLiteral("24"));
    // The web window ends by itself after its error box.
    ui->answerDialog([](QDialog* d) {
        QSignalSpy finished(d, &QDialog::finished);
        if (finished.isEmpty() && !finished.wait(60000))
            return int(mrCancel);
        return d->result();
    });
    ui->answerDialog(mrOk);   // "后续过滤异常，请检查网络，并通知客服！"
    bool dialog = false, fullVersion = false;
    ui->answerDialog(CancelTheDialog(&dialog, &fullVersion));
    p->actfilter->trigger();
    ASSERT_EQ(ui->asked().size(), 3u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("后续过滤异常，请检查网络，并通知客服！")));
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(fullVersion);   // the local filter was given the form
    EXPECT_EQ(p->CurCode.Count(), 5);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcFilterTest, TheKindChooserSetsTheKindCaptionAndHint)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const struct {
        int index;
        int kind;
        const char* caption;
    } cases[] = {{1, 1, "普通后续过滤"}, {0, 0, "高级后续过滤"}};
    for (const auto& c : cases) {
        p->sknpmn4->actions().at(c.index)->trigger();
        EXPECT_EQ(p->Changefilter(), c.kind);
        EXPECT_EQ(p->fdcspfltr1->spSkinButton5->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(p->fdcspfltr1->spSkinButton5->toolTip(), QString::fromUtf8(c.caption) + QStringLiteral("【F8】"));
    }
}

} // namespace

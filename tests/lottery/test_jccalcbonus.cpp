// The saved plan's code list with multiples and the prize calculator of the plan windows.
#include "lottery/uJcCalcBonus.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(JcSaveCode, TextBothWaysAndTheMultipleRule)
{
    struct Case {
        const char* text;
        QStringList codes;
        std::vector<int32_t> multiples;
    };
    // A code without ":" takes the multiple 1, and so does one whose multiple is no number, as
    // "#:x" does. A number outside the range is moved to its nearer end: -3 gives 0 and 1234567
    // gives 999999. Commas, line breaks and blanks all separate codes, and neither the blank line
    // nor the double blank adds an empty code.
    const Case cases[] = {
        {"31#:2,30", {"31#", "30"}, {2, 1}},
        {"3:0\r\n1:-3\r\n0:1234567\r\n#:x\r\n\r\n", {"3", "1", "0", "#"}, {0, -3, 999999, 1}},
        {"31:4  10:999999,#", {"31", "10", "#"}, {4, 999999, 1}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        TJcSaveCode s;
        s.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(s.Code(), c.codes) << c.text;
        EXPECT_EQ(s.Multiple, c.multiples) << c.text;
    }
    TJcSaveCode s;
    s.SetText(QStringLiteral("31#:2,30"));
    // Writing back is not the exact reverse of reading: the comma becomes a line break, the code
    // that had no multiple gets ":1", and the last code is also followed by a line break.
    EXPECT_EQ(s.Text(), QStringLiteral("31#:2\r\n30:1\r\n"));
    // The second SetText replaces the list of the first one, so nothing of "31#" may count below.
    s.SetText(QStringLiteral("3\n1\n0:5"));
    EXPECT_EQ(s.GetCostFl(), 34);
    // The codes without a multiple count as 1 here, so the sum is 1 + 1 + 5 = 7.
    EXPECT_EQ(s.GetAllMultiple(), 7);
    // The index counts from 0, so this removes the code "1". Its multiple must go with it, or "0"
    // would lose its 5.
    s.Delete(1);
    EXPECT_EQ(s.Text(), QStringLiteral("3:1\r\n0:5\r\n"));
}

TEST(JcCalcBonus, SpListsAndTheirRefusals)
{
    TJcCalcBonus c;
    EXPECT_TRUE(c.SetSP(QStringLiteral("1.5/3.2/4,2/3/x/1.1/2.2/3.3")));
    ASSERT_EQ(c.msp.size(), 2u);
    // A slot's index is the code digit it belongs to. The parts come in the order 3, 1, 0, so 1.5
    // goes to slot 3, 3.2 to slot 1 and 4 to slot 0.
    EXPECT_EQ(c.msp[0], (TJcCalcBonus::TSlots{4, 3.2, 0, 1.5, 0, 0, 0, 0}));
    // With six parts the last three belong to the handicap digits 7, 5 and 4, which are 3, 1 and 0
    // raised by 4: 1.1 goes to slot 7, 2.2 to slot 5 and 3.3 to slot 4. The unreadable "x" leaves
    // slot 0 at 0 without refusing the list.
    EXPECT_EQ(c.msp[1], (TJcCalcBonus::TSlots{0, 3, 0, 2, 3.3, 2.2, 0, 1.1}));
    EXPECT_TRUE(c.SetGV(QStringLiteral("2/3/4/5/6/7")));
    // SetGV takes the same order of parts but fills only the plain slots: 5, 6 and 7 are accepted
    // and dropped.
    EXPECT_EQ(c.mgv[0], (TJcCalcBonus::TSlots{4, 3, 0, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(c.SetSP(QString()));
    EXPECT_TRUE(c.msp.empty());
    // Two, four or five parts stop the reading; the refused item and those after it stay 0.
    for (const char* text : {"1/2/3,1/2,4/5/6", "1/2/3,1/2/3/4,4/5/6", "1/2/3,1/2/3/4/5,4/5/6"}) {
        EXPECT_FALSE(c.SetSP(QString::fromLatin1(text))) << text;
        // The list has its full length even when reading stops early, so a position can still be
        // used as an index after a refusal.
        ASSERT_EQ(c.msp.size(), 3u) << text;
        EXPECT_EQ(c.msp[0][3], 1) << text;
        EXPECT_EQ(c.msp[1], TJcCalcBonus::TSlots{}) << text;
        EXPECT_EQ(c.msp[2], TJcCalcBonus::TSlots{}) << text;
    }
    c.SetSG(QStringLiteral("31*0"));
    // The "*" stands for a result that is still open and is stored as -1. It keeps its place, so
    // the 0 after it stays at position 3.
    EXPECT_EQ(c.kj, (std::vector<int>{3, 1, -1, 0}));
    c.SetKjSP(QStringLiteral("2.5,x,1"));
    EXPECT_EQ(c.mkjsp, (std::vector<double>{2.5, 0, 1}));
}

// Results: 3 at position 0, open at 1, void at 2 (handicap: 1, open, void); SPs of the case,
// settled SPs of the case.
TEST(JcCalcBonus, PrizesEstimatesAndTotals)
{
    struct Case {
        const char* name;
        const char* code;
        int32_t multiple;
        const char* sp;
        const char* kjsp;
        // Two per code, times the factor of each picked position, times the multiple. A wrong pick
        // makes it 0.
        double prize;
        bool certain;   // counted as won (else as possible when the prize is above 0)
        // Worked out from the current SPs, never the settled ones, and without asking whether a
        // pick was right. Only a void result changes a factor, to 1.
        double estimate;
        // The factors of the estimate joined by "*", without the stake of 2 and the multiple.
        // Positions with "#" add nothing, so "###" gives an empty text.
        const char* text;
    };
    // The SP parts map to digits as 3, 1, 0, 7, 5, 4. In "5##" the 5 means handicap 1, which is
    // the handicap result at position 0; its SP is the fifth part, 6, so the prize is 2 * 6 = 12
    // and the settled 2.2 is not used. In "01#" the 0 is wrong, so there is no prize, but the
    // estimate is still 2 * 4 * 2.5 = 20. Without any SP a factor counts as 1.
    const Case cases[] = {
        {"only #", "###", 3, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 6, true, 6, ""},
        {"right plain, settled SP", "3##", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 4.4, true, 4, "2"},
        {"right plain, no settled SP", "3##", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "", 4, true, 4, "2"},
        {"right plain, no SP at all", "3##", 2, "", "", 4, true, 4, "1"},
        {"right handicap takes the SP", "5##", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 12, true, 12, "6"},
        {"open", "#1#", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 5, false, 5, "2.5"},
        {"void counts 1.0", "3#0", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 4.4, true, 4, "2*1"},
        {"wrong", "01#", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 0, false, 8 * 2.5, "4*2.5"},
        {"no slot for 8", "#8#", 1, "2/3/4/5/6/7,1.5/2.5/3.5,9/9/9", "2.2", 0, false, 0, "0"},
        {"beyond the results: open", "###1", 1, "", "", 2, false, 2, "1"},
    };
    for (const Case& k : cases) {
        TJcCalcBonus c;
        c.SetText(QString::fromLatin1(k.code) + u':' + QString::number(k.multiple));
        c.SetSP(QString::fromLatin1(k.sp));
        c.SetKjSP(QString::fromLatin1(k.kjsp));
        c.SetResult({3, -1, 2});
        c.SetRqResult({1, -1, 2});
        c.CalcuteBonus();
        c.CalcuteYGBonus();
        ASSERT_EQ(c.Bonus.size(), 1u) << k.name;
        EXPECT_DOUBLE_EQ(c.Bonus[0], k.prize) << k.name;
        // A code with a prize is counted in exactly one of the two counts, and a lost code in
        // neither. The sum of the two totals below must therefore equal the single prize.
        EXPECT_EQ(c.RightCount(), k.prize > 0 && k.certain ? 1 : 0) << k.name;
        EXPECT_EQ(c.MayCount(), k.prize > 0 && !k.certain ? 1 : 0) << k.name;
        EXPECT_DOUBLE_EQ(c.RightBonus() + c.MayBonus(), k.prize) << k.name;
        EXPECT_DOUBLE_EQ(c.YGBonus[0], k.estimate) << k.name;
        EXPECT_EQ(c.YGDisBonus[0], QString::fromLatin1(k.text)) << k.name;
    }
}

// The four totals against a plain reading of the rule over random codes and results.
TEST(JcCalcBonus, TotalsAgreeWithAPlainReference)
{
    // The fixed seed makes each run use the same codes and results, so a failing round can be
    // repeated.
    QRandomGenerator rng(90);
    // Seven characters can be drawn; bounded(7) stops before the terminating zero of the array.
    const char picks[] = "#310475";
    for (int round = 0; round < 20; ++round) {
        const int n = 2 + int(rng.bounded(5));
        std::vector<int> kj, rq;
        QStringList sp, kjsp;
        for (int i = 0; i < n; ++i) {
            const int results[] = {-1, 0, 1, 3, 2};
            kj.push_back(results[rng.bounded(5)]);
            rq.push_back(results[rng.bounded(5)]);
            QStringList v;
            // The odds run from 1.00 to 9.99 and the settled ones from 1.00 to 5.99. None is 0 or
            // missing, so the rules for absent SPs play no part in this test.
            for (int k = 0; k < 6; ++k)
                v << QString::number(1 + rng.bounded(900) / 100.0);
            sp << v.join(u'/');
            kjsp << QString::number(1 + rng.bounded(500) / 100.0);
        }
        QString text;
        std::vector<std::pair<QString, int>> codes;
        // With n = 2 there are only 49 different codes, so repeats can occur. The reference counts
        // each one separately, and the calculator must not merge them.
        for (int c = 0; c < 40; ++c) {
            QString code;
            for (int i = 0; i < n; ++i)
                code += QLatin1Char(picks[rng.bounded(7)]);
            const int m = 1 + int(rng.bounded(5));
            codes.emplace_back(code, m);
            text += code + u':' + QString::number(m) + QStringLiteral("\r\n");
        }
        TJcCalcBonus c;
        c.SetText(text);
        ASSERT_TRUE(c.SetSP(sp.join(u',')));
        c.SetKjSP(kjsp.join(u','));
        c.SetResult(kj);
        c.SetRqResult(rq);
        c.CalcuteBonus();

        int right = 0, may = 0;
        double rightSum = 0, maySum = 0;
        for (const auto& [code, m] : codes) {
            double product = 1;
            bool certain = true, lost = false;
            for (int i = 0; i < n && !lost; ++i) {
                if (code[i] == u'#')
                    continue;
                const int d = code[i].digitValue();
                const bool h = d >= 4;
                const int r = h ? rq[size_t(i)] : kj[size_t(i)];
                // This turns a digit back into the index of its part in the SP text: 3, 1, 0 read
                // parts 0, 1, 2 and 7, 5, 4 read parts 3, 4, 5.
                const int part = h ? (d == 7 ? 3 : d == 5 ? 4 : 5) : (d == 3 ? 0 : d == 1 ? 1 : 2);
                const double current = sp[i].split(u'/')[part].toDouble();
                // Open and void have to be handled before the comparison: -1 and 2 match no digit
                // and would count as a loss. A void position leaves both the product and the
                // certainty as they are.
                if (r == -1) {
                    product *= current;
                    certain = false;
                } else if (r == 2) {
                } else if ((h ? d - 4 : d) == r) {
                    product *= h ? current : kjsp[i].toDouble();
                } else {
                    lost = true;
                }
            }
            if (lost)
                continue;
            (certain ? right : may) += 1;
            (certain ? rightSum : maySum) += 2 * product * m;
        }
        EXPECT_EQ(c.RightCount(), right) << round;
        EXPECT_EQ(c.MayCount(), may) << round;
        // The allowed difference grows with the sum, because the calculator may multiply and add
        // in another order and round differently.
        EXPECT_NEAR(c.RightBonus(), rightSum, 1e-6 * (1 + rightSum)) << round;
        EXPECT_NEAR(c.MayBonus(), maySum, 1e-6 * (1 + maySum)) << round;
    }
}
}

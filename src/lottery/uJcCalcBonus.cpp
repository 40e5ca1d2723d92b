/*
 * Values the codes of a plan against tables held by match position. The setters parse texts into
 * these tables, and the three list calculations then run over FCode, each clearing its own result
 * lists first and adding one entry per code, so results stay aligned with the codes. Nothing is
 * recalculated when a table changes: set the SPs and results first, then calculate again.
 * Character p of a code belongs to entry p of each table, and "#" passes a match over without
 * shifting the others. The prize and estimate loops also need one Multiple entry per code.
 */
#include "lottery/uJcCalcBonus.h"

#include "lottery/uSaveCode.h"

#include <QRegularExpression>
#include <cmath>

namespace {
double Number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QStringList Items(const QString& text)
{
    // A blank text gives no items, which empties the table; missing SP entries then count as a
    // factor of 1.0.
    return text.trimmed().isEmpty() ? QStringList() : SplitCodeList(text);
}

// The pick of a code character: 0..7, 8 or 9 (no slot), -1 for "#" and anything else.
int PickOf(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

int At(const std::vector<int>& results, size_t i)
{
    return i < results.size() ? results[i] : -1;
}
}

bool TJcCalcBonus::ReadSpList(const QString& text, bool threeOnly, std::vector<TSlots>& out)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList items = Items(text);
    out.assign(size_t(items.size()), TSlots{});
    for (qsizetype i = 0; i < items.size(); ++i) {
        QStringList parts;
        // An empty part still takes its place, so "1.9//3.5" remains three numbers with a draw of
        // 0. Blanks split a part further: "1.9 3.2/4.1" is three numbers as well.
        for (const QString& part : items[i].split(u'/'))
            parts << (part.trimmed().isEmpty() ? QStringList{QString()} : part.trimmed().split(blanks));
        if (parts.size() < 3 || parts.size() == 4 || parts.size() == 5)
            return false;
        TSlots& s = out[size_t(i)];
        // Parts come as win, draw, lose while the slots are pick digits: "1.85/3.2/4.1" puts 1.85
        // in slot 3, 3.2 in slot 1 and 4.1 in slot 0.
        s[3] = Number(parts[0]);
        s[1] = Number(parts[1]);
        s[0] = Number(parts[2]);
        if (parts.size() >= 6 && !threeOnly) {
            s[7] = Number(parts[3]);
            s[5] = Number(parts[4]);
            s[4] = Number(parts[5]);
        }
    }
    return true;
}

bool TJcCalcBonus::SetSP(const QString& text)
{
    FSP = text;
    return ReadSpList(text, false, msp);
}

bool TJcCalcBonus::SetLLSP(const QString& text)
{
    FLLSP = text;
    return ReadSpList(text, false, mllsp);
}

bool TJcCalcBonus::SetGV(const QString& text)
{
    FGV = text;
    return ReadSpList(text, true, mgv);
}

void TJcCalcBonus::SetKjSP(const QString& text)
{
    FKjSP = text;
    mkjsp.clear();
    for (const QString& item : Items(text))
        mkjsp.push_back(Number(item));
}

void TJcCalcBonus::SetSG(const QString& text)
{
    FSG = text;
    kj.clear();
    for (QChar c : text)
        kj.push_back(c.isDigit() ? c.digitValue() : -1);
}

// Besides returning the prize this adds to the running totals, so calling it twice for one code
// counts that code twice. Multiplication stops at the first wrong pick, before any total is
// touched, even when earlier picks are still open.
double TJcCalcBonus::CalcCodeBonus(const QString& code, int32_t multiple)
{
    if (code.isEmpty())
        return 0;
    double product = 1.0;
    bool certain = true;
    for (qsizetype p = 0; p < code.size(); ++p) {
        const int d = PickOf(code[p]);
        if (d < 0)
            continue;
        if (d > 7)
            return 0;
        const size_t i = size_t(p);
        const bool handicap = d >= 4;
        // Maps 7, 5, 4 to 3, 1, 0 so that the pick compares with rqkj; the SP lookup still uses
        // the digit d itself.
        const int pick = handicap ? d - 4 : d;
        const int r = At(handicap ? rqkj : kj, i);
        const bool hasSp = i < msp.size();
        double factor = 1.0;
        if (r == -1) {
            factor = hasSp ? msp[i][size_t(d)] : 1.0;
            // One open pick is enough to move the whole code to the May totals.
            certain = false;
        } else if (r == 2) {
            factor = 1.0;
        } else if (pick == r) {
            if (!handicap && i < mkjsp.size())
                factor = mkjsp[i];
            else
                factor = hasSp ? msp[i][size_t(d)] : 1.0;
        } else {
            return 0;
        }
        product *= factor;
    }
    // Code "37" with multiple 3, a settled 1.9 for the right first pick and an open second at SP
    // 2.5, is worth 2 x 1.9 x 2.5 x 3 = 28.5 and adds to MayBonus.
    const double prize = 2.0 * product * double(multiple);
    if (certain) {
        ++FRightCount;
        FRightBonus += prize;
    } else {
        ++FMayCount;
        FMayBonus += prize;
    }
    return prize;
}

void TJcCalcBonus::CalcuteBonus()
{
    // CalcCodeBonus only adds to the totals; without this reset a second run would include the
    // first.
    FRightCount = FMayCount = 0;
    FRightBonus = FMayBonus = 0;
    Bonus.clear();
    for (qsizetype k = 0; k < FCode.size(); ++k)
        Bonus.push_back(CalcCodeBonus(FCode[k], Multiple[size_t(k)]));
}

double TJcCalcBonus::YGFactor(size_t i, int d) const
{
    if (d > 7)
        return 0.0;
    if (At(kj, i) == 2)
        return 1.0;
    // Results other than void play no part, so a code that has already lost still gets its
    // estimate.
    return i < msp.size() ? msp[i][size_t(d)] : 1.0;
}

void TJcCalcBonus::CalcuteYGBonus()
{
    YGBonus.clear();
    YGDisBonus.clear();
    YGBonus.reserve(size_t(FCode.size()));
    YGDisBonus.reserve(FCode.size());
    // The factors and their texts by position and pick, made once for the whole list.
    qsizetype width = 0;
    // The longest code sets the table size, so every position of every code has a row; shorter
    // codes use only the first rows.
    for (const QString& code : FCode)
        width = std::max(width, code.size());
    // Ten entries per position let picks 8 and 9 be looked up like the others; their factor 0
    // makes the estimate 0.
    std::vector<std::array<QString, 10>> texts(static_cast<size_t>(width));
    std::vector<std::array<double, 10>> factors(static_cast<size_t>(width));
    for (size_t i = 0; i < size_t(width); ++i)
        for (int d = 0; d < 10; ++d) {
            factors[i][size_t(d)] = YGFactor(i, d);
            texts[i][size_t(d)] = QString::number(factors[i][size_t(d)], 'g', 15);
        }
    for (qsizetype k = 0; k < FCode.size(); ++k) {
        const QString& code = FCode[k];
        QString text;
        double product = 1.0;
        for (qsizetype p = 0; p < code.size(); ++p) {
            const int d = PickOf(code[p]);
            if (d < 0)
                continue;
            product *= factors[size_t(p)][size_t(d)];
            if (!text.isEmpty())
                text += u'*';
            text += texts[size_t(p)][size_t(d)];
        }
        // SPs 1.85 and 3.2 with multiple 5 give 2 x 5.92 x 5 = 59.2 and the text "1.85*3.2". A
        // code of only "#" has an empty text and is worth twice its multiple.
        YGBonus.push_back(code.isEmpty() ? 0 : 2.0 * product * double(Multiple[size_t(k)]));
        YGDisBonus << text;
    }
}

std::array<double, 3> TJcCalcBonus::CalcCode2Zbls(const QString& code) const
{
    std::array<double, 3> v{1.0, 1.0, 1.0};
    for (qsizetype p = 0; p < code.size(); ++p) {
        const int d = PickOf(code[p]);
        if (d < 0)
            continue;
        const size_t i = size_t(p);
        if (d > 7)
            return {0.0, 0.0, 0.0};
        const double g = i < mgv.size() ? mgv[i][size_t(d)] : 1.0;
        const int r = At(kj, i);
        // The zeros stand for an open or wrong pick, which makes all three ratios of the code 0. A
        // void match counts 1.0 but is still multiplied by its GV.
        std::array<double, 3> f{0.0, 0.0, 0.0};
        if (r == 2)
            f = {1.0, 1.0, 1.0};
        else if (d == r)
            f = {i < mkjsp.size() ? mkjsp[i] : 1.0, i < mllsp.size() ? mllsp[i][size_t(d)] : 1.0,
                 i < msp.size() ? msp[i][size_t(d)] : 1.0};
        for (size_t k = 0; k < 3; ++k)
            v[k] *= f[k] * g;
    }
    for (double& x : v)
        x *= 0.65;
    return v;
}

void TJcCalcBonus::Calcute2Zbls()
{
    SjZbl.clear();
    LlZbl.clear();
    ZdZbl.clear();
    SjZbl_avg = LlZbl_avg = ZdZbl_avg = 0;
    double sums[3] = {0, 0, 0};
    int counted = 0;
    for (const QString& code : FCode) {
        const std::array<double, 3> v = CalcCode2Zbls(code);
        SjZbl.push_back(v[0]);
        LlZbl.push_back(v[1]);
        ZdZbl.push_back(v[2]);
        // The first ratio alone decides whether a code counts, so the three averages share one
        // divisor: first ratios 1.3, 0 and 0.9 average 2.2 / 2 = 1.1.
        if (v[0] > 0) {
            ++counted;
            for (size_t k = 0; k < 3; ++k)
                sums[k] += v[k];
        }
    }
    if (counted > 0) {
        SjZbl_avg = sums[0] / counted;
        LlZbl_avg = sums[1] / counted;
        ZdZbl_avg = sums[2] / counted;
    }
}

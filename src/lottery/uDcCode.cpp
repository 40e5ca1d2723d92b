#include "lottery/uDcCode.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"

#include <algorithm>
#include <exception>

namespace {

// A result byte that no code byte equals (a position without a usable result).
constexpr uint8_t NoResult = 255;

// The match ids of a replay check: the comma list's entries, at most one per code position.
QStringList ReplayIds(const QString& matchId)
{
    QStringList ids = matchId.split(u',', Qt::SkipEmptyParts);
    if (ids.size() > MaxCodeLen)
        ids.resize(MaxCodeLen);
    return ids;
}

// The first item of items whose Index is the number in text; null when there is none.
TDcItemPtr ItemByNumber(const TDcItems& items, const QString& text)
{
    bool ok = false;
    const int no = text.trimmed().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const TDcItemPtr& it : items.All())
        if (it && it->Index == no)
            return it;
    return nullptr;
}

// Collects the private item list of a replay check (one item per id, in position order; an id
// that names no item gets an empty item without prices) and their result bytes (a match
// without a result never hits).
TBinChipD CollectReplayItems(const TDcItems& items, const QStringList& ids, TDcItems& own,
                             std::vector<bool>* found = nullptr)
{
    TBinChipD results(size_t(ids.size()), NoResult);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        TDcItemPtr it = ItemByNumber(items, ids.at(i));
        if (found)
            found->push_back(bool(it));
        if (!it) {
            own.Add(std::make_shared<TDcItem>());
            continue;
        }
        if (!it->MatchEnd())
            results[size_t(i)] = it->Results;
        own.Add(std::move(it));
    }
    return results;
}

} // namespace

TDcCode::TDcCode() = default;

TDcCode::~TDcCode() = default;

// ---- codes ----------------------------------------------------------------------------------

PCode TDcCode::GetCodes(int32_t index)
{
    if (index < 0 || size_t(index) >= FCode.size())
        return nullptr;
    return &FCode[size_t(index)];
}

const TCode* TDcCode::GetCodes(int32_t index) const
{
    if (index < 0 || size_t(index) >= FCode.size())
        return nullptr;
    return &FCode[size_t(index)];
}

void TDcCode::SetCodes(int32_t index, const TCode* value)
{
    if (!value || index < 0 || size_t(index) >= FCode.size())
        return;
    FCode[size_t(index)] = *value;
}

QString TDcCode::GetStringCode(int32_t index) const
{
    const TCode* code = GetCodes(index);
    return code ? CodeToStr(*code, Len) : QString();
}

void TDcCode::AppendCode(QStringView entry, int32_t len)
{
    TCode& code = FCode.emplace_back();
    code.fill(CodeByteNone);
    const qsizetype n = std::min<qsizetype>(std::clamp(len, 0, MaxCodeLen), entry.size());
    const QChar* d = entry.data();
    for (qsizetype k = 0; k < n; ++k)
        code[size_t(k)] = CodeCharToByte(d[k]);
}

// ---- prizes and hit flags -------------------------------------------------------------------

double TDcCode::Bonus(int32_t index) const
{
    return index >= 0 && size_t(index) < FoBonus.size() ? FoBonus[size_t(index)] : 0.0;
}

void TDcCode::SetcodeBonus(const QString& value)
{
    if (value.isEmpty())
        return;
    const QStringView all(value);
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = all.indexOf(u',', start);
        const QStringView entry = all.sliced(start, (comma < 0 ? all.size() : comma) - start).trimmed();
        bool ok = false;
        const double v = entry.toDouble(&ok);
        FoBonus.push_back(ok ? v : 0.0);
        if (comma < 0)
            break;
        start = comma + 1;
    }
}

bool TDcCode::IsHit(int32_t index) const
{
    const int64_t abs = int64_t(index) + FCurStart;
    return abs >= 0 && uint64_t(abs) < HitIndex.size() && HitIndex[size_t(abs)] != 0;
}

// ---- paging ---------------------------------------------------------------------------------

void TDcCode::SetPageNum(int32_t value)
{
    FPageNum = std::max(value, 1);
}

void TDcCode::SetCurCodePage(int32_t value)
{
    int32_t p = std::max(value, 1);
    p = std::min(p, FPageCount);
    FCurCodePage = p;
    FCurStart = (p - 1) * FPageNum;
    const int64_t last = int64_t(FPageNum) * p - 1;
    FCurEnd = int32_t(std::min<int64_t>(int64_t(FCode.size()) - 1, last));
}

void TDcCode::RecountPages()
{
    const int64_t n = int64_t(FCode.size());
    FPageCount = int32_t((n + FPageNum - 1) / FPageNum);
    FPage = 1;
    SetCurCodePage(FCurCodePage);
}

// ---- text -----------------------------------------------------------------------------------

QString TDcCode::GetText() const
{
    QString s;
    s.reserve(qsizetype(FCode.size()) * (Len + 2));
    for (size_t i = 0; i < FCode.size(); ++i) {
        for (int32_t k = 0; k < Len; ++k)
            s += CodeByteToChar(FCode[i][size_t(k)]);
        s += QLatin1String("\r\n");
    }
    return s;
}

bool TDcCode::SetText(const QString& value)
{
    if (value.isEmpty())
        return true;
    std::vector<QStringView> entries;
    if (value.contains(u',')) {
        // Comma form: entries separated by "," (blanks and line breaks also separate).
        const QStringView all(value);
        qsizetype start = 0;
        for (qsizetype i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == u',' || all[i].unicode() <= u' ') {
                entries.push_back(all.sliced(start, i - start));
                start = i + 1;
            }
        }
    } else {
        ForEachTextLine(value, [&](QStringView line) { entries.push_back(line); });
    }
    const auto first = std::find_if(entries.begin(), entries.end(), [](QStringView e) { return !e.isEmpty(); });
    if (first == entries.end())
        return true;
    if (first->size() > MaxCodeLen)
        return false;
    Len = int32_t(first->size());
    FCode.reserve(FCode.size() + entries.size());
    for (QStringView e : entries)
        if (!e.isEmpty())
            AppendCode(e, Len);
    RecountPages();
    return true;
}

bool TDcCode::Fill(const QString& codeText, const QString& bonusText)
{
    Clear();
    const bool ok = SetText(codeText);
    SetcodeBonus(bonusText);
    SetCurCodePage(1);
    return ok;
}

bool TDcCode::LoadFromTxtFile(const QString& fileName)
{
    QString text;
    try {
        text = TShareFunc::ReadFromTextFile(fileName);
    } catch (const std::exception&) {
        return false;
    }
    if (text.isEmpty())
        return true;
    std::vector<QStringView> lines;
    ForEachTextLine(text, [&](QStringView line) { lines.push_back(line); });
    const auto first = std::find_if(lines.begin(), lines.end(), [](QStringView e) { return !e.isEmpty(); });
    if (first == lines.end())
        return true;
    if (first->size() > MaxCodeLen)
        return false;
    Len = int32_t(first->size());
    FCode.reserve(FCode.size() + lines.size());
    for (QStringView line : lines) {
        const QString checked = AddSelfStr(line.toString());
        if (!checked.isEmpty())
            AppendCode(checked, Len);
    }
    RecountPages();
    return true;
}

// ---- removing codes -------------------------------------------------------------------------

void TDcCode::Clear()
{
    FCode.clear();
    Len = 0;
    FPageCount = 0;
    FPage = 1;
    FoBonus.clear();
    HitIndex.clear();
}

void TDcCode::Delete(int32_t index)
{
    if (index < 0)
        return;
    const int64_t abs = int64_t(index) + FCurStart;
    if (abs < 0 || abs >= int64_t(FCode.size()))
        return;
    Delete2(int32_t(abs));
}

void TDcCode::Delete2(int32_t index)
{
    if (index < 0 || size_t(index) >= FCode.size())
        return;
    const size_t i = size_t(index);
    FCode.erase(FCode.begin() + qsizetype(i));
    if (i < FoBonus.size())
        FoBonus.erase(FoBonus.begin() + qsizetype(i));
    if (i < HitIndex.size())
        HitIndex.erase(HitIndex.begin() + qsizetype(i));
    DeleteExtra(index);
    RecountPages();
}

int32_t TDcCode::DeleteMarked(std::span<const uint8_t> remove)
{
    const size_t before = FCode.size();
    CompactByMarks(FCode, remove);
    const size_t removed = before - FCode.size();
    if (removed == 0)
        return 0;
    CompactByMarks(FoBonus, remove);
    CompactByMarks(HitIndex, remove);
    CompactExtra(remove);
    RecountPages();
    return int32_t(removed);
}

void TDcCode::CompactExtra(std::span<const uint8_t>) {}

void TDcCode::DeleteExtra(int32_t) {}

// ---- operations of the list kinds -----------------------------------------------------------

void TDcCode::CalcHit(const TDcItems&, const QString&) {}

QString TDcCode::GetSaveCode(const QString&, int32_t, int32_t)
{
    return QString();
}

QString TDcCode::AddSelfStr(const QString& value)
{
    return value;
}

QString TDcCode::HitSummary(const std::vector<int64_t>& counts, double fullPrize, int32_t ftp)
{
    QString text;
    int lines = 0;
    for (int32_t h = std::min<int32_t>(ftp, int32_t(counts.size()) - 1); h >= 0 && lines < 3; --h) {
        if (counts[size_t(h)] <= 0)
            continue;
        text += QStringLiteral("命中%1场,共%2注").arg(h).arg(counts[size_t(h)]);
        if (h == ftp)
            text += QStringLiteral(",奖金:") + FormatMoney(fullPrize) + QStringLiteral("元");
        text += QLatin1String("\r\n");
        ++lines;
    }
    return text;
}

QString TDcCode::HitInfoOver(const TDcItems& items, TDcItems& own, const QString& matchId, int32_t ftp)
{
    const QStringList ids = ReplayIds(matchId);
    const TBinChipD results = CollectReplayItems(items, ids, own);
    std::vector<int64_t> counts(size_t(MaxCodeLen) + 1, 0);
    double fullPrize = 0;
    const size_t n = FCode.size();
    HitIndex.assign(n, 0);
    const int last = Len - 1;
    for (size_t i = 0; i < n; ++i) {
        const int32_t h = CountCodeHits(FCode[i], results, 0, last);
        ++counts[size_t(h)];
        if (h == ftp) {
            // Only the full-hit prizes are reported, so only those are priced.
            fullPrize += own.DcBonus(FCode[i]);
            HitIndex[i] = 1;
        }
    }
    return HitSummary(counts, fullPrize, ftp);
}

QString TDcCode::HitInfo(const TDcItems& items, const QString& matchId, int32_t ftp)
{
    TDcItems own;
    return HitInfoOver(items, own, matchId, ftp);
}

QString TDcCode::HitInfoSF(const TDcSfItems& items, const QString& matchId, int32_t ftp)
{
    TDcSfItems own;
    return HitInfoOver(items, own, matchId, ftp);
}

QString TDcCode::HitInfoCBF(const TDcItems& items, const QString& matchId, int32_t ftp)
{
    const QStringList ids = ReplayIds(matchId);
    TDcItems own;
    std::vector<bool> found;
    CollectReplayItems(items, ids, own, &found);
    QStringList results;
    for (int k = 0; k < own.Count(); ++k)
        results << ScoreTextToCode(JsonRead::Text(own.Items(k)->Js(), "cbf_rs"));

    std::vector<int64_t> counts(size_t(MaxCodeLen) + 1, 0);
    double fullPrize = 0;
    const size_t n = FCode.size();
    HitIndex.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QString text = GetStringCode(int32_t(i));
        int32_t h = 0;
        qsizetype pos = 0;
        int match = 0;
        while (pos < text.size()) {
            if (text.at(pos) == u'#') {
                ++pos;
                ++match;
                continue;
            }
            const QStringView pick = QStringView(text).sliced(pos, std::min<qsizetype>(2, text.size() - pos));
            if (match < results.size() && found[size_t(match)]) {
                const QString& r = results.at(match);
                // A match without a result counts as a hit; a void match ("*") never equals a pick.
                if (r.isEmpty() || pick == r)
                    ++h;
            }
            pos += 2;
            ++match;
        }
        ++counts[size_t(std::min(h, MaxCodeLen))];
        if (h == ftp) {
            fullPrize += own.DcBonusCBF(text);
            HitIndex[i] = 1;
        }
    }
    return HitSummary(counts, fullPrize, ftp);
}

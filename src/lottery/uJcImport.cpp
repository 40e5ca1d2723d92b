/*
 * Turns plan lines into picks, gathers the distinct matches among them and later lays the picks
 * out over the selected matches. ParseJcImport leaves through Fail at the first bad line and sets
 * ok only at its very end, so a result is either complete or just a message. JcImportCodeText then
 * writes "code:multiple" lines, the form TJcCode::SetText reads.
 */
#include "lottery/uJcImport.h"

#include <QHash>

namespace {
const QString FormatError = QStringLiteral("导入号码格式不正确，请检查！");
const QString ExampleWithHandicap = QStringLiteral("Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2");
const QString ExamplePlain = QStringLiteral("Pelmora格式：SPF|110523002=0,110524001=3|2*1_2");

TJcImport Fail(const QString& error, const QString& detail = QString())
{
    // Starting from a fresh result keeps lines and matches gathered so far out of a failed import.
    TJcImport r;
    r.error = error;
    r.detail = detail;
    return r;
}

// A whole number written with digits only (a sign or blanks are no multiple).
bool ReadMultiple(QStringView text, int32_t& out)
{
    // Nine digits at most keep v far from overflow before the range test; leading zeros are
    // accepted, so "007" gives 7.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int64_t v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (v < 1 || v > JcImportMaxMultiple)
        return false;
    out = int32_t(v);
    return true;
}
}

TJcImport ParseJcImport(const QString& text, int filtType)
{
    TJcImport r;
    QHash<QString, size_t> matchAt;
    bool first = true;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        // Trimming also drops the CR that splitting at LF leaves on CR LF text.
        const QString line = raw.trimmed().toString();
        if (line.isEmpty())
            continue;
        if (!line.contains(QStringLiteral("SPF|")))
            return Fail(FormatError, ExampleWithHandicap);
        QString body = line;
        // With the prefix gone, the first bar is the one between items and pass. The line
        // "SPF|110523002[-1]=0,110524001=3|2*1_2" leaves "2*1_2" as rest, hence pass "2*1", p 2
        // and multiple 2.
        body.remove(QStringLiteral("SPF|"));
        const qsizetype bar = body.indexOf(u'|');
        if (bar < 0)
            return Fail(FormatError, ExampleWithHandicap);
        const QStringView items = QStringView(body).left(bar);
        const QStringView rest = QStringView(body).mid(bar + 1);
        const qsizetype under = rest.indexOf(u'_');
        TJcImportLine parsed;
        if (under < 0 || !ReadMultiple(rest.mid(under + 1), parsed.multiple))
            return Fail(FormatError, ExampleWithHandicap);
        const QStringView pass = rest.left(under);
        const qsizetype star = pass.indexOf(u'*');
        bool isNumber = false;
        int p = (star < 0 ? pass : pass.left(star)).toInt(&isNumber);
        if (!isNumber)
            p = 2;
        // The first line that is not blank fixes the pass size for the whole text.
        if (first) {
            r.passSize = std::max(p, 2);
            first = false;
        } else if (p != r.passSize) {
            return Fail(QStringLiteral("导入号码中串方式不统一，请检查！"));
        }
        const auto entries = items.split(u',');
        // Counts the comma parts, so an entry without "=", skipped below, still counts here.
        if (entries.size() != r.passSize)
            return Fail(QStringLiteral("导入的号码跟串方式不匹配，请检查！"));
        for (QStringView entry : entries) {
            const qsizetype eq = entry.indexOf(u'=');
            if (eq < 0)
                continue;
            QStringView id = entry.left(eq);
            const QStringView outcome = entry.mid(eq + 1);
            if (filtType != 0) {
                if (outcome != u"3" && outcome != u"0")
                    return Fail(QStringLiteral("混合过滤，导入的号码中出现了非'3 0'的号码，请检查！"));
            } else if (outcome != u"3" && outcome != u"1" && outcome != u"0") {
                return Fail(QStringLiteral("导入的号码中出现了非'3 1 0'的号码，请检查！"));
            }
            // The tests above leave exactly one character in outcome, so index 0 exists.
            char16_t pick = outcome[0].unicode();
            if (const qsizetype bracket = id.indexOf(u'['); bracket >= 0) {
                if (filtType == 0)
                    return Fail(FormatError, ExamplePlain);
                id = id.left(bracket);
                // "110523002[-1]=0" is stored as id 110523002 with pick '4', which keeps it apart
                // from a plain '0'.
                pick = char16_t(pick + 4);
            }
            TJcImportItem item{id.toString(), pick};
            auto at = matchAt.constFind(item.id);
            if (at == matchAt.constEnd()) {
                // The map holds an index because a pointer would not survive growth of the vector;
                // taken before push_back, the size is the index of the new match.
                matchAt.insert(item.id, r.matches.size());
                r.matches.push_back({item.id, QString(QChar(pick))});
            } else if (!r.matches[*at].outcomes.contains(QChar(pick))) {
                r.matches[*at].outcomes += QChar(pick);
            }
            parsed.items.push_back(std::move(item));
        }
        r.lines.push_back(std::move(parsed));
    }
    // Tested after all lines, since any line can add matches: 12 distinct ones pass, 13 fail.
    if (int(r.matches.size()) > JcImportMaxMatches)
        return Fail(QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
    r.ok = true;
    return r;
}

QString JcImportCodeText(const TJcImport& import, const QStringList& selectedIds)
{
    QHash<QString, int> position;
    for (int i = 0; i < selectedIds.size(); ++i)
        position.insert(selectedIds[i], i);
    const QString blank(selectedIds.size(), u'#');
    QString out;
    // Ten extra characters a line cover the colon, up to six digits of multiple and CR LF, nine in
    // all.
    out.reserve(qsizetype(import.lines.size()) * (selectedIds.size() + 10));
    for (const TJcImportLine& line : import.lines) {
        QString code = blank;
        for (const TJcImportItem& item : line.items)
            if (auto at = position.constFind(item.id); at != position.constEnd())
                code[*at] = QChar(item.outcome);
        out += code;
        out += u':';
        out += QString::number(line.multiple);
        out += QStringLiteral("\r\n");
    }
    return out;
}

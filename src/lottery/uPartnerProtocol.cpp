/*
 * Turns the bet orders of three games into the XML request of the partner site, and the same
 * orders into JSON records. DoMainEvent validates an order, lists its fields as attributes of a
 * trade element and lets Finish choose between the refusal text and the finished XML. Validate
 * stops at the first failing check and returns its message, where an empty text means that the
 * order passed. The ProjectSet overloads read the same structures but do not validate, so a caller
 * that needs a checked order has to run DoMainEvent or Validate itself. LotSet writes the fields
 * of a ticket record that are present.
 */
#include "lottery/uPartnerProtocol.h"

#include "base/wire/DcFun.h"
#include "base/wire/WireJson.h"
#include "platform/DeploySettings.h"

#include <limits>
#include <vector>

namespace {

// One attribute of the trade element: a text, or a number with the name the user knows it by
// (for the range refusal); percent numbers are written divided by 100.
struct TAttr {
    // Only the pointer is kept, so name and label must outlive the element; the callers here pass
    // string literals.
    const char* name;
    QString text;
    // Its presence is what makes the attribute a number: Xml then ignores text, and RangeError
    // checks the value.
    std::optional<int64_t> number;
    const char* label = nullptr;
    bool percent = false;
};

// Collects the attributes in the order they are added, which is also their order in the XML and
// the order in which RangeError looks for a number to refuse. The adding methods return the object
// so that calls can be chained.
class TTrade {
public:
    TTrade& text(const char* name, const QString& value)
    {
        m_attrs.push_back({name, value, std::nullopt});
        return *this;
    }
    TTrade& number(const char* name, int64_t value, const char* label)
    {
        m_attrs.push_back({name, QString(), value, label});
        return *this;
    }
    TTrade& percent(const char* name, int64_t value, const char* label)
    {
        // The value is kept undivided, so the range check sees the whole percent number and the
        // division happens only in Xml.
        m_attrs.push_back({name, QString(), value, label, true});
        return *this;
    }

    // The message for the first number the partner's 32-bit fields cannot hold; empty when all fit.
    QString RangeError() const
    {
        // Both limits are allowed: 2147483647 passes and 2147483648 is refused with the label of
        // its field.
        for (const TAttr& a : m_attrs)
            if (a.number && (*a.number > std::numeric_limits<int32_t>::max()
                             || *a.number < std::numeric_limits<int32_t>::min()))
                return QStringLiteral("%1超出合买网站允许的范围！").arg(QString::fromUtf8(a.label));
        return QString();
    }

    // Writes sid and memo on the Req element and the collected attributes on the trade element
    // inside it. The header declares gbk while the result is still a QString, so the conversion to
    // bytes must happen afterwards and match the declaration.
    QString Xml(const QString& sid, const QString& memo) const
    {
        QString out;
        // An estimate that spares repeated growth of a long text: 32 characters per attribute for
        // name, quotes and digits. Escapes can exceed it, and the string then simply grows.
        qsizetype size = 128;
        for (const TAttr& a : m_attrs)
            size += a.text.size() + 32;
        out.reserve(size);
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?><Req");
        Attribute(out, "sid", sid);
        Attribute(out, "memo", memo);
        out += QStringLiteral("><trade");
        for (const TAttr& a : m_attrs) {
            if (!a.number)
                Attribute(out, a.name, a.text);
            else
                Attribute(out, a.name,
                          a.percent ? PartnerProtocol::PercentText(*a.number) : QString::number(*a.number));
        }
        out += QStringLiteral("/></Req>");
        return out;
    }

private:
    static void Attribute(QString& out, const char* name, const QString& value)
    {
        // The name goes out unescaped, so it must be a valid XML attribute name; only the value is
        // escaped below.
        out += QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"");
        // Runs of characters written as they are go in one append (a code list is megabytes).
        const QChar* run = value.constData();
        const QChar* const end = run + value.size();
        for (const QChar* p = run; p != end; ++p) {
            const char16_t c = p->unicode();
            if (c >= 0x20 && c != '"' && c != '&' && c != '\'' && c != '<' && c != '>')
                continue;
            // Flushes the plain characters before the special one and starts the next run behind
            // it. For "a&b" this appends "a", the switch adds the entity, and "b" is left for the
            // append after the loop.
            out.append(run, p - run);
            run = p + 1;
            switch (c) {
            case '"': out += QStringLiteral("&quot;"); break;
            case '&': out += QStringLiteral("&amp;"); break;
            case '\'': out += QStringLiteral("&apos;"); break;
            case '<': out += QStringLiteral("&lt;"); break;
            case '>': out += QStringLiteral("&gt;"); break;
            // Attribute values lose raw line breaks and tabs to blanks when read back.
            case '\t': out += QStringLiteral("&#9;"); break;
            case '\n': out += QStringLiteral("&#10;"); break;
            case '\r': out += QStringLiteral("&#13;"); break;
            default: break;   // XML 1.0 cannot carry the other control characters
            }
        }
        // Writes the last run, which is the whole value when nothing needed escaping.
        out.append(run, end - run);
        out += QLatin1Char('"');
    }

    std::vector<TAttr> m_attrs;
};

// The result of DoMainEvent: the failing check's message, or the message text.
void Finish(const QString& failure, const TTrade& trade, const QString& sid, const QString& memo, QString& msg,
            bool& ok)
{
    // A validation message takes precedence over a range error, so the user sees the first failing
    // check. On refusal msg carries that message instead of XML, and ok tells the two apart.
    const QString refusal = failure.isEmpty() ? trade.RangeError() : failure;
    ok = refusal.isEmpty();
    msg = ok ? trade.Xml(sid, memo) : refusal;
}

// The JSON strings are UTF-8, which is what toStdString produces.
std::string U8(const QString& s) { return s.toStdString(); }

// ---- the trade elements ------------------------------------------------------------------------

TTrade JzTrade(const TPLMJzVXinterface& b)
{
    TTrade t;
    t.text("username", b.UserName).text("password", b.Password).text("actiontype", b.actiontype);
    t.text("fileorcode", b.fileorcode);
    // Action "5" refers to an existing project by its number and adds no numeric attribute, so
    // RangeError has nothing to refuse in that case. Any other action describes the project in
    // full.
    if (b.actiontype == QLatin1String("5")) {
        t.text("projectid", b.projectid);
    } else {
        t.text("playtype", b.playtype)
            .number("minzhushu", b.minzhushu, "最小注数")
            .number("maxzhushu", b.maxzhushu, "最大注数")
            .number("beishu", b.beishu, "倍数")
            .number("allnum", b.allnum, "方案总份数")
            .number("projectmoney", b.projectmoney, "方案金额")
            .number("eachmoney", b.eachmoney, "每份金额")
            .number("buymoney", b.buymoney, "发起人认购金额")
            .text("title", b.title)
            .text("content", b.content)
            .number("baodi", b.baodi, "保底")
            .number("baodimoney", b.baodimoney, "保底金额")
            .number("showid", b.showid, "公开方式")
            .number("royaltytype", b.royaltytype, "提成方式")
            .number("scalenum", b.scalenum, "提成比例")
            .number("source", b.source, "来源");
    }
    // Sent with every action. These calls stay behind the branch because the order of calls is the
    // order of the attributes.
    t.text("charset", b.charset).text("hezuo", b.hezuo).text("vxusername", b.vxusername).text("pnkey", b.pnkey);
    t.text("pnuserid", b.pnuserid);
    return t;
}

TTrade KxTrade(const TPLMKxVXinterface& b)
{
    TTrade t;
    t.text("username", b.UserName).text("password", b.Password).text("actiontype", b.actiontype);
    t.text("expect", b.expect).text("lottype", b.lottype).text("playtype", b.playtype);
    t.text("fileorcode", b.fileorcode).text("fileorcodebak", b.fileorcodebak).text("kx_changshu", b.kx_changshu);
    // Unlike in JzTrade, these numbers are sent for action "6" as well, so the range check matters
    // for both branches.
    t.number("zhushu", b.zhushu, "注数").number("minzhushu", b.minzhushu, "最小注数");
    t.number("beishu", b.beishu, "倍数").number("allPay", b.allPay, "方案总金额");
    if (b.actiontype == QLatin1String("6")) {
        t.text("projectid", b.projectid);
    } else {
        t.number("singlePrice", b.singlePrice, "方案单倍金额")
            .number("allnum", b.allnum, "方案总份数")
            .number("buynum", b.buynum, "发起人认购份数")
            .text("title", b.title)
            .text("content", b.content)
            .number("baodi", b.baodi, "保底")
            .number("baodinum", b.baodinum, "保底份数")
            .number("showid", b.showid, "公开方式")
            .number("royaltyid", b.royaltyid, "提成方式")
            .percent("scalenum", b.scalenum, "提成比例");
    }
    t.text("charset", b.charset).text("hezuo", b.hezuo).text("vxusername", b.vxusername).text("pnkey", b.pnkey);
    return t;
}

TTrade R9Trade(const TPLMR9VXinterface& b)
{
    // There is no branch on an action here: every order sends the full list of attributes, and
    // each number in it is range checked.
    TTrade t;
    t.text("username", b.UserName).text("password", b.Password).text("lottype", b.lottype);
    t.text("playtype", b.playtype).text("expect", b.expect);
    t.number("ishm", b.ishm, "合买").number("touzhufs", b.touzhufs, "投注方式").text("source", b.source);
    t.number("zhushu", b.zhushu, "注数").number("beishu", b.beishu, "倍数");
    t.number("allmoney", b.allmoney, "方案金额").number("basemoney", b.basemoney, "单注彩票基本金额");
    t.number("pubtime", b.pubtime, "公开时间").number("onlyjoin", b.onlyjoin, "仅对跟单者公开");
    t.number("isbaodi", b.isbaodi, "保底").number("baodiNumber", b.baodiNumber, "保底份数");
    t.number("buyNumber", b.buyNumber, "购买份数").number("allNumber", b.allNumber, "方案总份数");
    t.text("title", b.title).text("content", b.content).number("isupload", b.isupload, "上传方式");
    t.text("fileorcode", b.fileorcode).number("bonuspush", b.bonuspush, "提成方式");
    // Divided by 100 in the XML, so 8 becomes "0.08"; ProjectSet keeps the 8.
    t.percent("royaltyrate", b.royaltyrate, "提成比例");
    t.number("minzhushu", b.minzhushu, "最小注数").number("qjzhushu", b.qjzhushu, "最大注数");
    t.number("isadd", b.isadd, "追加").text("iszh", b.iszh).text("beishuArray", b.beishuArray);
    t.number("autoCancel", b.autoCancel, "自动撤单").number("cancelMoney", b.cancelMoney, "撤单金额");
    t.text("charset", b.charset).text("hezuo", b.hezuo).text("vxusername", b.vxusername).text("pnkey", b.pnkey);
    return t;
}

// Read each time an order structure is constructed, so hezuo and pnkey start from the deployment
// settings and can still be overwritten before the request is built.
QString HezuoSetting() { return Deploy::value(QStringLiteral("HezuoNo")); }
QString PnKeySetting() { return Deploy::value(QStringLiteral("PnKey")); }
}

// ---- jingcai -----------------------------------------------------------------------------------

TPLMJzVXinterface::TPLMJzVXinterface() : hezuo(HezuoSetting()), pnkey(PnKeySetting()) {}

// The sid and the user name are required for every action; what else is required depends on
// actiontype. Cheap field checks come first and the range check, which builds the whole trade
// element, comes last.
QString TPLMJzVXinterface::Validate() const
{
    if (sid.isEmpty())
        return QStringLiteral("业务处理编号为空！");
    if (UserName.isEmpty())
        return QStringLiteral("用户名不能为空！");
    if (actiontype == QLatin1String("5")) {
        if (fileorcode.isEmpty())
            return QStringLiteral("投注号码不能为空！");
        if (projectid.isEmpty())
            return QStringLiteral("上传方案号不能为空！");
        // No range check is needed, because JzTrade adds no numbers for this action.
        return QString();
    }
    if (playtype.isEmpty())
        return QStringLiteral("玩法类型不能为空！");
    if (minzhushu <= 0)
        return QStringLiteral("最小注数应该大于零！");
    if (maxzhushu <= 0)
        return QStringLiteral("最大注数应该大于零！");
    // Equal limits are accepted: 10 and 10 pass, a minimum of 10 with a maximum of 9 is refused.
    if (maxzhushu < minzhushu)
        return QStringLiteral("最大注数应该不小于最小注数！");
    if (beishu <= 0)
        return QStringLiteral("倍数应该大于零！");
    if (allnum <= 0)
        return QStringLiteral("方案总份数应该大于零！");
    if (projectmoney <= 0)
        return QStringLiteral("方案金额应该大于零！");
    if (eachmoney <= 0)
        return QStringLiteral("每份金额应该大于零！");
    if (buymoney <= 0)
        return QStringLiteral("发起人认购金额应该大于零！");
    if (title.isEmpty())
        return QStringLiteral("方案标题不能为空！");
    // The initiator's own purchase and the guaranteed amount together may reach the project amount
    // but not exceed it. For a project of 100, 60 plus 40 passes and 60 plus 50 is refused.
    if (buymoney + baodimoney > projectmoney)
        return QStringLiteral("自购加保底金额不能大于方案金额！");
    return JzTrade(*this).RangeError();
}

void TPLMJzVXinterface::DoMainEvent(QString& MainMsgStr, bool& IsOk) const
{
    // The trade element is built even when Validate fails, so JzTrade has to cope with any field
    // values; Finish then leaves it unused.
    Finish(Validate(), JzTrade(*this), sid, memo, MainMsgStr, IsOk);
}

// ---- single match ------------------------------------------------------------------------------

TPLMKxVXinterface::TPLMKxVXinterface() : hezuo(HezuoSetting()), pnkey(PnKeySetting()) {}

// Follows the same scheme as the jingcai check, but its short branch is action "6" and has numbers
// of its own to check.
QString TPLMKxVXinterface::Validate() const
{
    if (sid.isEmpty())
        return QStringLiteral("业务处理编号为空！");
    if (UserName.isEmpty())
        return QStringLiteral("用户名不能为空！");
    if (actiontype == QLatin1String("6")) {
        if (fileorcode.isEmpty())
            return QStringLiteral("投注号码不能为空！");
        // The counts and amounts that KxTrade adds before its branch are sent here too, so they
        // must fit 32 bits although the checks for positive values below are skipped.
        return KxTrade(*this).RangeError();
    }
    if (playtype.isEmpty())
        return QStringLiteral("玩法类型不能为空！");
    if (minzhushu <= 0)
        return QStringLiteral("最小注数应该大于零！");
    if (beishu <= 0)
        return QStringLiteral("倍数应该大于零！");
    if (allnum <= 0)
        return QStringLiteral("方案总份数应该大于零！");
    if (allPay <= 0)
        return QStringLiteral("方案总金额应该大于零！");
    if (singlePrice <= 0)
        return QStringLiteral("方案单倍金额应该大于零！");
    if (buynum <= 0)
        return QStringLiteral("发起人认购份数应该大于零！");
    if (title.isEmpty())
        return QStringLiteral("方案标题不能为空！");
    return KxTrade(*this).RangeError();
}

void TPLMKxVXinterface::DoMainEvent(QString& MainMsgStr, bool& IsOk) const
{
    Finish(Validate(), KxTrade(*this), sid, memo, MainMsgStr, IsOk);
}

// ---- choose 9 ----------------------------------------------------------------------------------

TPLMR9VXinterface::TPLMR9VXinterface() : hezuo(HezuoSetting()), pnkey(PnKeySetting()) {}

// Has no short form for an existing project, so each order passes through all the checks.
QString TPLMR9VXinterface::Validate() const
{
    if (sid.isEmpty())
        return QStringLiteral("业务处理编号为空！");
    if (UserName.isEmpty())
        return QStringLiteral("用户名不能为空！");
    if (playtype.isEmpty())
        return QStringLiteral("玩法类型不能为空！");
    if (minzhushu <= 0)
        return QStringLiteral("最小注数应该大于零！");
    if (qjzhushu <= 0)
        return QStringLiteral("最大注数应该大于零！");
    // The order of the two limits matters only when touzhufs is 1. A minimum of 10 with a maximum
    // of 5 is refused then and passes this check for other values, though both must be above zero
    // in either case.
    if (touzhufs == 1 && qjzhushu < minzhushu)
        return QStringLiteral("最多投注数应该不小于最小注数！");
    if (beishu <= 0)
        return QStringLiteral("倍数应该大于零！");
    if (allNumber <= 0)
        return QStringLiteral("方案总份数应该大于零！");
    if (allmoney <= 0)
        return QStringLiteral("方案金额应该大于零！");
    if (basemoney <= 0)
        return QStringLiteral("单注彩票基本金额应该大于零！");
    if (buyNumber <= 0)
        return QStringLiteral("购买份数应该大于零！");
    if (title.isEmpty())
        return QStringLiteral("方案标题不能为空！");
    // Counted in shares, not money: of 100 shares, buying 30 and guaranteeing 70 passes, while 30
    // and 71 is refused.
    if (buyNumber + baodiNumber > allNumber)
        return QStringLiteral("自购加保底份数不能大于方案总份数！");
    return R9Trade(*this).RangeError();
}

void TPLMR9VXinterface::DoMainEvent(QString& MainMsgStr, bool& IsOk) const
{
    Finish(Validate(), R9Trade(*this), sid, memo, MainMsgStr, IsOk);
}

// ---- project_set, lot_set ----------------------------------------------------------------------

namespace PartnerProtocol {

// The record has the same keys for every actiontype, unlike the XML. The password, pnkey and the
// bet codes are not part of it.
Json ProjectSet(const TPLMJzVXinterface& b)
{
    return Json{{"username", U8(b.UserName)},   {"actiontype", U8(b.actiontype)}, {"minzhushu", b.minzhushu},
                {"maxzhushu", b.maxzhushu},     {"beishu", b.beishu},             {"allnum", b.allnum},
                {"eachmoney", b.eachmoney},     {"projectmoney", b.projectmoney}, {"buymoney", b.buymoney},
                {"baodi", b.baodi},             {"baodimoney", b.baodimoney},     {"showid", b.showid},
                {"royaltytype", b.royaltytype}, {"scalenum", b.scalenum},         {"projectid", U8(b.projectid)},
                {"vxusername", U8(b.vxusername)}};
}

// Percentages stay whole here: a scalenum of 5 is stored as 5, where the XML says "0.05". The
// total is stored under allpay, in lower case, while the XML attribute is allPay.
Json ProjectSet(const TPLMKxVXinterface& b)
{
    return Json{{"username", U8(b.UserName)}, {"actiontype", U8(b.actiontype)}, {"minzhushu", b.minzhushu},
                {"zhushu", b.zhushu},         {"beishu", b.beishu},             {"allnum", b.allnum},
                {"singlePrice", b.singlePrice}, {"allpay", b.allPay},           {"baodi", b.baodi},
                {"baodinum", b.baodinum},     {"showid", b.showid},             {"royaltyid", b.royaltyid},
                {"scalenum", b.scalenum},     {"projectid", U8(b.projectid)},   {"vxusername", U8(b.vxusername)}};
}

// Most keys are the XML names in lower case, such as allnumber for allNumber, so a reader of the
// record cannot reuse the attribute names.
Json ProjectSet(const TPLMR9VXinterface& b)
{
    return Json{{"username", U8(b.UserName)},  {"lottype", U8(b.lottype)},     {"playtype", U8(b.playtype)},
                {"expect", U8(b.expect)},      {"ishm", b.ishm},               {"touzhufs", b.touzhufs},
                {"source", U8(b.source)},      {"zhushu", b.zhushu},           {"beishu", b.beishu},
                {"allmoney", b.allmoney},      {"basemoney", b.basemoney},     {"pubtime", b.pubtime},
                {"onlyjoin", b.onlyjoin},      {"isbaodi", b.isbaodi},         {"baodimoney", b.baodiNumber},
                {"buynumber", b.buyNumber},    {"allnumber", b.allNumber},     {"isupload", b.isupload},
                {"bonuspush", b.bonuspush},    {"royaltyrate", b.royaltyrate}, {"minzhushu", b.minzhushu},
                {"qjzhushu", b.qjzhushu},      {"isadd", b.isadd},             {"iszh", U8(b.iszh)},
                {"beishuarray", U8(b.beishuArray)}, {"autocancel", b.autoCancel}, {"cancelmoney", b.cancelMoney},
                {"vxusername", U8(b.vxusername)}};
}

Json LotSet(const TPartnerLotSet& s)
{
    // Starting from an explicit object makes a set without any fields come out as an empty object
    // rather than null.
    Json out = Json::object();
    // An absent field leaves its key out altogether, while a present zero or empty text is still
    // written. Texts need the conversion to UTF-8 and other types are stored as they are; the
    // choice is made at compile time because each branch fits only its own types.
    const auto put = [&out](const char* key, const auto& value) {
        if (!value)
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
            out[key] = U8(*value);
        else
            out[key] = *value;
    };
    put("ReqNumber", s.ReqNumber);
    put("ReqMID", s.ReqMID);
    // Handled apart from put because the code text is encoded before it is stored; anyone reading
    // ReqCode has to decode it again.
    if (s.ReqCode)
        out["ReqCode"] = U8(EncodeCodeText(*s.ReqCode));
    put("ReqMultiple", s.ReqMultiple);
    put("ReqCodeType", s.ReqCodeType);
    put("ReqBuyCount", s.ReqBuyCount);
    put("ReqLotLen", s.ReqLotLen);
    put("ReqMidPlm", s.ReqMidPlm);
    put("ReqBonus", s.ReqBonus);
    return out;
}

QString SetText(const Json& set, bool escape) { return WriteJsonText(set, -1, escape); }

// Writes a whole percent number as a decimal fraction with two places: 5 gives "0.05", 150 gives
// "1.50" and -5 gives "-0.05".
QString PercentText(int64_t percent)
{
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude does not fit a signed
    // 64-bit number.
    const uint64_t magnitude = percent < 0 ? 0 - uint64_t(percent) : uint64_t(percent);
    // The sign is written separately because the whole part of -5 is 0 and could not carry it. The
    // remainder is padded to two digits, since 105 would otherwise read "1.5" instead of "1.05".
    return QStringLiteral("%1%2.%3")
        .arg(percent < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
}

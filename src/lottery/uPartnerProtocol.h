#pragma once
// The partner-site purchase message and its companions, shared by the client and the local
// service so that both check a placed project by one set of rules. GUI-free and free of api/.
//
// A syndicate purchase on the partner site Pelmora is written by the client as an XML text in
// the partner's format and carried by the service (request "3003" id 2, api/Partner):
//
//   <?xml version="1.0" encoding="gbk"?><Req sid=".." memo=".."><trade username=".." .../></Req>
//
// One request builder per lottery kind: TPLMJzVXinterface (jingcai, service id "8111"),
// TPLMKxVXinterface (single match, "8108") and TPLMR9VXinterface (choose 9, "8101"). A purchase
// window makes one builder, sets its public fields, calls DoMainEvent once and discards it.
// DoMainEvent runs Validate; a failed check leaves IsOk false and its message in MainMsgStr,
// otherwise MainMsgStr is the whole XML text (compact, attributes in the partner's order, each
// preceded by one blank, the five XML entities, empty values as ""; tab, line feed and carriage
// return as character references so the partner reads them back, other control characters,
// which XML cannot carry, left out).
//
// Amounts and counts are kept in 64 bits, so sums never wrap; the partner's fields are 32-bit,
// and a message whose numbers do not fit them is refused with a message naming the field.
//
// hezuo (the cooperation number) and pnkey (the service's account word at the partner) come
// from the deployment settings HezuoNo and PnKey. pnkey is a secret: it goes into the message
// and nowhere else (never into a log or a message box).
//
// "project_set" (ProjectSet) repeats a builder's values for the service; "lot_set" (TPartnerLotSet)
// says how the codes were made. Both travel as compact JSON text, escaped (\uXXXX) or not
// (WriteJsonText).
//
// Plain data; any thread.

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

// Jingcai builder (partner service id "8111").
class TPLMJzVXinterface {
public:
    TPLMJzVXinterface();

    QString hezuo;                  // cooperation number (HezuoNo)
    QString pnkey;                  // account word at the partner (PnKey); never logged
    QString charset = QStringLiteral("utf-8");

    QString sid = QStringLiteral("8111");
    QString memo;
    QString UserName;               // the bound Pelmora user name
    QString Password;               // always sent empty
    QString actiontype = QStringLiteral("4");   // "2" codes now, "4" codes later, "5" codes to projectid
    QString playtype = QStringLiteral("1");
    QString fileorcode;             // the partner code lines joined by ";"
    int64_t minzhushu = 0;
    int64_t maxzhushu = 0;
    int64_t beishu = 1;
    int64_t allnum = 0;             // shares
    int64_t projectmoney = 0;       // yuan
    int64_t eachmoney = 2;          // yuan per share
    int64_t buymoney = 0;           // initiator's own subscription in yuan
    QString title;
    QString content;
    int64_t baodi = 0;
    int64_t baodimoney = 0;
    int64_t showid = 0;
    int64_t royaltytype = 0;
    int64_t scalenum = 5;           // per cent (written as the plain integer)
    int64_t source = 1;
    QString projectid;              // only with actiontype "5"
    QString vxusername;             // the signed-in service user name
    QString pnuserid;

    // Empty when every check holds, else the first failing check's message.
    QString Validate() const;
    void DoMainEvent(QString& MainMsgStr, bool& IsOk) const;
};

// Single-match builder (partner service id "8108").
class TPLMKxVXinterface {
public:
    TPLMKxVXinterface();

    QString hezuo;
    QString pnkey;                  // never logged
    QString charset = QStringLiteral("utf-8");

    QString sid = QStringLiteral("8108");
    QString memo;
    QString UserName;
    QString Password;
    QString actiontype = QStringLiteral("5");   // "4" codes now, "5" codes later, "6" codes to projectid
    QString expect;                 // issue
    QString lottype;
    QString playtype = QStringLiteral("3");
    QString fileorcode;
    QString fileorcodebak;
    QString kx_changshu;            // the selected match numbers joined by ","
    int64_t zhushu = 0;
    int64_t minzhushu = 0;
    int64_t singlePrice = 0;
    int64_t beishu = 1;
    int64_t allPay = 0;
    int64_t allnum = 0;
    int64_t buynum = 0;
    QString title;
    QString content;
    int64_t baodi = 0;
    int64_t baodinum = 0;
    int64_t showid = 0;
    int64_t royaltyid = 0;
    int64_t scalenum = 5;           // per cent (written divided by 100: "0.05")
    QString projectid;              // only with actiontype "6"
    QString vxusername;

    QString Validate() const;
    void DoMainEvent(QString& MainMsgStr, bool& IsOk) const;
};

// Choose-9 builder (partner service id "8101").
class TPLMR9VXinterface {
public:
    TPLMR9VXinterface();

    QString hezuo;
    QString pnkey;                  // never logged
    QString charset = QStringLiteral("utf-8");

    QString sid = QStringLiteral("8101");
    QString memo;
    QString lottype;
    QString playtype = QStringLiteral("1");
    QString expect;
    QString UserName;
    QString Password;
    int64_t ishm = 1;
    int64_t touzhufs = 0;           // 1 enables the bet-range check
    QString source;
    int64_t zhushu = 0;
    int64_t beishu = 1;
    int64_t allmoney = 0;           // yuan at multiple 1
    int64_t basemoney = 0;          // yuan per bet
    int64_t pubtime = 0;
    int64_t onlyjoin = 0;
    int64_t isbaodi = 0;
    int64_t baodiNumber = 0;
    int64_t buyNumber = 0;
    int64_t allNumber = 0;
    QString title;
    QString content;
    int64_t isupload = 0;
    int64_t bonuspush = 0;
    int64_t royaltyrate = 5;        // per cent (written divided by 100: "0.05")
    QString fileorcode;
    int64_t minzhushu = 0;
    int64_t qjzhushu = 0;
    int64_t isadd = 0;
    QString iszh;
    QString beishuArray;
    int64_t autoCancel = 0;
    int64_t cancelMoney = 0;
    QString vxusername;

    QString Validate() const;
    void DoMainEvent(QString& MainMsgStr, bool& IsOk) const;
};

// "lot_set": how the codes were made. Members are written in this order, those that are set.
struct TPartnerLotSet {
    std::optional<int64_t> ReqNumber;     // number of partner code lines (upload now only)
    std::optional<QString> ReqMID;        // the selected matches as a comma list
    std::optional<QString> ReqCode;       // the page's selection text; written encoded (EncodeCodeText)
    std::optional<int64_t> ReqMultiple;   // always 1
    std::optional<int64_t> ReqCodeType;   // 0 hit-first, 1 prize-first
    std::optional<int64_t> ReqBuyCount;   // codes in the page's list (upload later: expected bets)
    std::optional<int64_t> ReqLotLen;     // N of "N串1" (9 for choose 9)
    std::optional<QString> ReqMidPlm;     // jingcai match codes as a comma list
    std::optional<QString> ReqBonus;      // choose-9 prize band "min-max"
};

namespace PartnerProtocol {
// The three sites of "3003" ids 0 and 1: 0 Pelmora, 1 and 2 two others.
constexpr int SiteCount = 3;

// The "project_set" object of a builder (keys in the partner's order; percentages plain).
Json ProjectSet(const TPLMJzVXinterface& b);
Json ProjectSet(const TPLMKxVXinterface& b);
Json ProjectSet(const TPLMR9VXinterface& b);
Json LotSet(const TPartnerLotSet& s);

// A "project_set" or "lot_set" object as the text "3003" id 2 carries: compact JSON, with the
// characters outside ASCII escaped as \uXXXX or, escape false, written as they are.
QString SetText(const Json& set, bool escape);

// A percentage as the single-match and choose-9 messages carry it: n / 100 with two decimals
// and a point, whatever the locale (5 gives "0.05").
QString PercentText(int64_t percent);
}

/*
 * Turns a partner request's XML into a message and decides whether to refuse it.
 * readPartnerMessage accepts one Req element holding one trade element and keeps the trade's
 * attributes as text. partnerRefusal then copies those attributes into the protocol structure that
 * fits the lottery type and sid, and lets that structure's Validate() judge them. Its answer is
 * held back until the number and partner key checks have passed.
 */
#include "PartnerMessage.h"

#include "LocalService.h"

#include "lottery/uPartnerProtocol.h"

#include <QXmlStreamReader>

namespace vsvc {

std::optional<PartnerMessage> readPartnerMessage(QString xml)
{
    // The declaration names the partner's encoding; the text arrives decoded already.
    if (xml.startsWith(QLatin1String("<?xml"))) {
        // The search finds the start of "?>", so two more characters go with it: in "<?xml?>" it
        // is at 5 and 7 characters are removed. A declaration that never closes rejects the text.
        const qsizetype end = xml.indexOf(QLatin1String("?>"));
        if (end < 0)
            return std::nullopt;
        xml.remove(0, end + 2);
    }
    QXmlStreamReader r(xml);
    PartnerMessage m;
    bool root = false, trade = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        // Req must come first and trade second, once each. A second Req, a trade without Req or
        // any other element ends in the last branch and rejects the message.
        if (!root && r.name() == QLatin1String("Req")) {
            root = true;
            m.sid = r.attributes().value(QLatin1String("sid")).toString();
        } else if (root && !trade && r.name() == QLatin1String("trade")) {
            trade = true;
            for (const QXmlStreamAttribute& a : r.attributes())
                m.attrs.insert(a.name().toString(), a.value().toString());
        } else {
            return std::nullopt;
        }
    }
    // atEnd() also turns true on a parse error, so truncated XML leaves the loop normally and is
    // caught only here, even if its trade was already read.
    if (r.hasError() || !trade)
        return std::nullopt;
    return m;
}

// user and vxuser are set as soon as a branch matches, so the caller has them even when the
// request is refused; an unmatched lottype and sid pair leaves them untouched.
QString partnerRefusal(PartnerMessage& m, int64_t lottype, bool later, QString& user, QString& vxuser)
{
    QString hezuo, pnkey, refusal;
    const auto common = [&](auto& b) {
        b.sid = m.sid;
        b.UserName = user = m.text("username");
        b.Password = m.text("password");
        b.title = m.text("title");
        b.content = m.text("content");
        b.vxusername = vxuser = m.text("vxusername");
        hezuo = m.text("hezuo");
        pnkey = m.text("pnkey");
    };
    if (lottype == 10 && m.sid == QLatin1String("8111")) {
        TPLMJzVXinterface b;
        common(b);
        b.actiontype = m.text("actiontype");
        b.playtype = m.text("playtype");
        b.fileorcode = m.text("fileorcode");
        b.minzhushu = m.whole("minzhushu");
        b.maxzhushu = m.whole("maxzhushu");
        b.beishu = m.whole("beishu");
        b.allnum = m.whole("allnum");
        b.projectmoney = m.whole("projectmoney");
        b.eachmoney = m.whole("eachmoney");
        b.buymoney = m.whole("buymoney");
        b.baodi = m.whole("baodi");
        b.baodimoney = m.whole("baodimoney");
        b.showid = m.whole("showid");
        b.royaltytype = m.whole("royaltytype");
        b.scalenum = m.whole("scalenum");
        // Validate() runs only when the action type fits: "4" if later is set, otherwise "2".
        refusal = b.actiontype == QLatin1String(later ? "4" : "2") ? b.Validate() : QStringLiteral("上传方式有误！");
    } else if (lottype == 1 && m.sid == QLatin1String("8108")) {
        TPLMKxVXinterface b;
        common(b);
        b.actiontype = m.text("actiontype");
        b.expect = m.text("expect");
        b.lottype = m.text("lottype");
        b.playtype = m.text("playtype");
        b.fileorcode = m.text("fileorcode");
        b.zhushu = m.whole("zhushu");
        b.minzhushu = m.whole("minzhushu");
        b.beishu = m.whole("beishu");
        b.allPay = m.whole("allPay");
        b.singlePrice = m.whole("singlePrice");
        b.allnum = m.whole("allnum");
        b.buynum = m.whole("buynum");
        b.baodi = m.whole("baodi");
        b.baodinum = m.whole("baodinum");
        b.showid = m.whole("showid");
        b.royaltyid = m.whole("royaltyid");
        b.scalenum = m.percent("scalenum");
        // The codes differ from the branch above: here "4" is the form without later, and "5" the
        // one with it.
        refusal = b.actiontype == QLatin1String(later ? "5" : "4") ? b.Validate() : QStringLiteral("上传方式有误！");
    } else if (lottype == 20 && m.sid == QLatin1String("8101")) {
        TPLMR9VXinterface b;
        common(b);
        b.lottype = m.text("lottype");
        b.playtype = m.text("playtype");
        b.expect = m.text("expect");
        b.touzhufs = m.whole("touzhufs");
        b.zhushu = m.whole("zhushu");
        b.beishu = m.whole("beishu");
        b.allmoney = m.whole("allmoney");
        b.basemoney = m.whole("basemoney");
        b.isbaodi = m.whole("isbaodi");
        b.baodiNumber = m.whole("baodiNumber");
        b.buyNumber = m.whole("buyNumber");
        b.allNumber = m.whole("allNumber");
        b.isupload = m.whole("isupload");
        b.fileorcode = m.text("fileorcode");
        b.minzhushu = m.whole("minzhushu");
        b.qjzhushu = m.whole("qjzhushu");
        // This type has no later form, so later set to true is refused whatever isupload holds.
        refusal = b.isupload == 1 && !later ? b.Validate() : QStringLiteral("上传方式有误！");
    } else {
        return QStringLiteral("业务处理编号有误！");
    }
    // Tested after the branches because they do the number reading; it outranks a refusal already
    // found.
    if (m.bad)
        return QStringLiteral("合买参数有误！");
    if (hezuo != QLatin1String(kTestHezuoNo) || pnkey != QLatin1String(kTestPnKey))
        return QStringLiteral("合作编号或密钥有误！");
    return refusal;
}
}

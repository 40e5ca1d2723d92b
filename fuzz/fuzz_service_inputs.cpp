// What the local service reads from its peers beyond the wire bodies: the urlencoded form bodies
// of the web pages, decoded as they arrive in pieces, and the partner message of a syndicate
// purchase, read back and checked by the builder of each kind. The first byte chooses:
//   bit 0 clear: the rest as a form body, fed in pieces of (bits 1-7) + 1 bytes, which must give
//      the fields that feeding it whole gives;
//   bit 0 set, bits 1-2 below 3: the rest as a partner message (UTF-8), checked as the kind of
//      bits 1-2 (single match, jingcai, choose 9), its codes now or later (bit 3);
//   bit 0 set, bits 1-2 3: the rest as the fields of a jingcai message the client writes (UTF-8
//      lines: user, title, content, codes, service user, memo, then the numbers), which the
//      service must read back as written and check as the client did.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "FormDecoder.h"
#include "LocalService.h"
#include "PartnerMessage.h"

#include "lottery/uPartnerProtocol.h"

#include <cstdlib>

namespace {

// Forms as the filter pages post them, and the messages the syndicate windows send.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    const auto add = [](int mode, const char* rest) { inputs.push_back(char(mode) + QByteArray(rest)); };
    add(0, "ltid=10&issue=26121&code=3%2C1%2B0&name=%E6%96%B9%E6%A1%88&empty=&flag&&x=%zz%4");
    add(6, "a=1&b=%41%42&c=+%2&d==e");
    add(1 | 0 << 1, R"(<?xml version="1.0" encoding="gbk"?><Req sid="8108"><trade username="pm" password="p" )"
                    R"(title="t" content="c" vxusername="demo" hezuo="80017" pnkey="vxpnkeyq" actiontype="4" )"
                    R"(expect="26121" lottype="1" playtype="1" fileorcode="3,1" zhushu="4" minzhushu="1" )"
                    R"(beishu="1" allPay="8" singlePrice="1" allnum="8" buynum="1" baodi="0" baodinum="0" )"
                    R"(showid="0" royaltyid="0" scalenum="0.05"/></Req>)");
    add(1 | 1 << 1, R"(<Req sid="8111"><trade username="pm" vxusername="demo" hezuo="80017" pnkey="vxpnkeyq" )"
                    R"(actiontype="2" playtype="1" fileorcode="code" minzhushu="1" maxzhushu="10" beishu="1" )"
                    R"(allnum="10" projectmoney="20" eachmoney="2" buymoney="2" baodi="0" baodimoney="0" )"
                    R"(showid="0" royaltytype="0" scalenum="5"/></Req>)");
    add(1 | 3 << 1, "pm\n方案标题\n说明 <&\"'>\t\r\n3,1;0,3\ndemo\nmemo\n1\n10\n1\n10\n20\n2\n2\n0");
    add(1 | 3 << 1 | 8, "pm\nt\n\x01c\x7f\ncode\ndemo\n\n5\n4");
    add(1 | 2 << 1, R"(<Req sid="8101"><trade username="pm" vxusername="demo" hezuo="80017" pnkey="vxpnkeyq" )"
                    R"(lottype="20" playtype="1" expect="26001" touzhufs="1" zhushu="2" beishu="1" allmoney="4" )"
                    R"(basemoney="1" isbaodi="0" baodiNumber="0" buyNumber="1" allNumber="4" isupload="1" )"
                    R"(fileorcode="3,1" minzhushu="1" qjzhushu="2"/></Req>)");
    return inputs;
}

using Fields = std::multimap<std::string, std::string>;

Fields Decode(const char* data, size_t size, size_t piece)
{
    Fields fields;
    vsvc::FormDecoder form(fields);
    for (size_t at = 0; at < size; at += piece)
        form.feed(data + at, std::min(piece, size - at));
    form.finish();
    return fields;
}

// A text as an XML attribute carries it: the control characters but tab, line feed and carriage
// return left out.
QString Carried(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return text;
}

void WriteAndReadBack(const QString& fields, bool later)
{
    const QStringList f = fields.split(QLatin1Char('\n'));
    TPLMJzVXinterface b;
    b.hezuo = QLatin1String(vsvc::kTestHezuoNo);
    b.pnkey = QLatin1String(vsvc::kTestPnKey);
    b.actiontype = later ? QStringLiteral("4") : QStringLiteral("2");
    b.UserName = f.value(0);
    b.title = f.value(1);
    b.content = f.value(2);
    b.fileorcode = f.value(3);
    b.vxusername = f.value(4);
    b.memo = f.value(5);
    int64_t* numbers[] = {&b.minzhushu, &b.maxzhushu, &b.beishu,   &b.allnum,
                          &b.projectmoney, &b.eachmoney, &b.buymoney, &b.baodimoney};
    const int64_t defaults[] = {1, 10, 1, 10, 20, 2, 2, 0};
    for (int i = 0; i < 8; ++i)
        *numbers[i] = f.size() > 6 + i ? f[6 + i].toLongLong() : defaults[i];
    QString xml;
    bool ok = false;
    b.DoMainEvent(xml, ok);
    if (!ok)
        return;
    std::optional<vsvc::PartnerMessage> m = vsvc::readPartnerMessage(xml);
    if (!m || m->sid != b.sid)
        std::abort();
    TPLMJzVXinterface carried = b;
    for (QString* text : {&carried.UserName, &carried.title, &carried.content, &carried.fileorcode, &carried.vxusername})
        *text = Carried(*text);
    if (m->text("username") != carried.UserName || m->text("title") != carried.title
        || m->text("content") != carried.content || m->text("fileorcode") != carried.fileorcode
        || m->text("vxusername") != carried.vxusername)
        std::abort();
    QString user, vxuser;
    if (vsvc::partnerRefusal(*m, 10, later, user, vxuser) != carried.Validate())
        std::abort();
}

void Run(const TFuzzInput& in)
{
    const char* rest = in.rest.constData();
    const size_t n = size_t(in.rest.size());
    if (!(in.mode & 1)) {
        if (Decode(rest, n, size_t(in.mode >> 1) + 1) != Decode(rest, n, n + 1))
            std::abort();
        return;
    }
    if ((in.mode >> 1 & 3) == 3) {
        WriteAndReadBack(QString::fromUtf8(in.rest), in.mode & 8);
        return;
    }
    std::optional<vsvc::PartnerMessage> m = vsvc::readPartnerMessage(QString::fromUtf8(in.rest));
    if (!m)
        return;
    static constexpr int64_t kinds[3] = {1, 10, 20};
    QString user, vxuser;
    (void)vsvc::partnerRefusal(*m, kinds[in.mode >> 1 & 3], in.mode & 8, user, vxuser);
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)

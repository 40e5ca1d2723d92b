// The partner-site message: the three request builders' XML byte for byte (also under a locale
// whose decimal mark is ","), their validation with every message, the refusal of numbers the
// partner's 32-bit fields cannot hold, and "project_set" / "lot_set" escaped and not.
#include "lottery/uPartnerProtocol.h"

#include "base/wire/DcFun.h"
#include "platform/DeploySettings.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <locale>

namespace {

// Opens every expected message. It names gbk, yet the tests compare QString text turned into
// UTF-8, so no conversion to gbk bytes takes place in them.
const char* const kHead = "<?xml version=\"1.0\" encoding=\"gbk\"?>";

// The builders pick up the partner number and key from the deployment settings when they are
// constructed, so both are set before each test body. Create builders inside a test, not as static
// objects, or they miss these values.
class PartnerProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Deploy::setValue(QStringLiteral("HezuoNo"), QStringLiteral("80017"));
        Deploy::setValue(QStringLiteral("PnKey"), QStringLiteral("vxpnkeyq"));
    }
    void TearDown() override
    {
        // Settings outlive a single test, so both are blanked here. A test that needs them has to
        // use this fixture.
        Deploy::setValue(QStringLiteral("HezuoNo"), QString());
        Deploy::setValue(QStringLiteral("PnKey"), QString());
    }
};

// Builders that pass every check, as the purchase windows fill them.
TPLMJzVXinterface ValidJz()
{
    // The amounts agree with each other, so a case can break one field and meet only the check for
    // it: 10 bets * multiple 2 * 2 yuan = 40, and 20 shares of 2 yuan are also 40. Own purchase 4
    // plus guarantee 8 is 12, well below 40. The title holds all five characters that XML has to
    // escape.
    TPLMJzVXinterface b;
    b.UserName = QStringLiteral("pm_user");
    b.actiontype = QStringLiteral("2");
    b.fileorcode = QStringLiteral("SPF|261216001=3/1,261216003=1|2*1");
    b.minzhushu = 10;
    b.maxzhushu = 10;
    b.beishu = 2;
    b.allnum = 20;
    b.projectmoney = 40;
    b.buymoney = 4;
    b.title = QStringLiteral("竞彩\"稳胆\"&<3串1>'");
    b.baodi = 1;
    b.baodimoney = 8;
    b.showid = 1;
    b.royaltytype = 1;
    b.vxusername = QStringLiteral("demo");
    b.pnuserid = QStringLiteral("aa");
    return b;
}

TPLMKxVXinterface ValidKx()
{
    // One bet at multiple 1 and 2 yuan gives allPay 2, held as a single share that the starter
    // buys. scalenum is left alone on purpose: the expected "0.05" then comes from the builder's
    // initial value.
    TPLMKxVXinterface b;
    b.UserName = QStringLiteral("pm_user");
    b.actiontype = QStringLiteral("4");
    b.expect = QStringLiteral("261205");
    b.lottype = QStringLiteral("25");
    b.fileorcode = QStringLiteral("SPF|1=3,2=1|2*1");
    b.fileorcodebak = b.fileorcode;
    b.kx_changshu = QStringLiteral("1,2");
    b.zhushu = 1;
    b.minzhushu = 1;
    b.singlePrice = 2;
    b.allPay = 2;
    b.allnum = 1;
    b.buynum = 1;
    b.title = QStringLiteral("北单 A&B");
    b.royaltyid = 1;
    b.vxusername = QStringLiteral("demo");
    return b;
}

TPLMR9VXinterface ValidR9()
{
    // 2 bets * 2 yuan * multiple 1 = allmoney 4. One of the two shares is bought, which leaves
    // room for exactly one guaranteed share: baodiNumber 1 still passes and 2 is refused.
    TPLMR9VXinterface b;
    b.lottype = QStringLiteral("1");
    b.playtype = QStringLiteral("5");
    b.expect = QStringLiteral("26150");
    b.UserName = QStringLiteral("pm_user");
    b.zhushu = 2;
    b.allmoney = 4;
    b.basemoney = 2;
    b.buyNumber = 1;
    b.allNumber = 2;
    b.title = QStringLiteral("任九");
    b.isupload = 1;
    b.bonuspush = 1;
    b.fileorcode = QStringLiteral("3333333331####;3333333330####");
    b.minzhushu = 2;
    b.qjzhushu = 2;
    b.vxusername = QStringLiteral("demo");
    return b;
}

// Runs validation and writing in one call and returns whatever text came out: the XML on success,
// the validation message on failure. The check does not abort, so the caller's own comparison
// still runs and reports too.
template <typename Builder>
QString Message(const Builder& b, bool expectOk = true)
{
    QString msg;
    // Starts as the opposite of the expected result, so a DoMainEvent that forgets to set the flag
    // fails the check instead of passing by luck.
    bool ok = !expectOk;
    b.DoMainEvent(msg, ok);
    EXPECT_EQ(ok, expectOk) << msg.toStdString();
    return msg;
}

// The message is held as a function, not as text, so it is built only when the case is compared,
// under the settings and locale in force at that moment.
struct XmlCase {
    const char* name;
    std::function<QString()> written;
    QString expected;
};

// Expected texts are spelled out in full, because attribute order, empty attributes and number
// format all count. When a builder gains or moves an attribute, its cases here have to change with
// it.
std::vector<XmlCase> XmlCases()
{
    const QString head = QString::fromLatin1(kHead);
    std::vector<XmlCase> cases;
    // Commission goes out here as the plain number 5, unlike the other two builders, which write
    // it as a fraction such as 0.05.
    cases.push_back({"jingcai, codes now", [] { return Message(ValidJz()); },
                     head + QStringLiteral(
                         "<Req sid=\"8111\" memo=\"\"><trade username=\"pm_user\" password=\"\" actiontype=\"2\" "
                         "fileorcode=\"SPF|261216001=3/1,261216003=1|2*1\" playtype=\"1\" minzhushu=\"10\" "
                         "maxzhushu=\"10\" beishu=\"2\" allnum=\"20\" projectmoney=\"40\" eachmoney=\"2\" "
                         "buymoney=\"4\" title=\"竞彩&quot;稳胆&quot;&amp;&lt;3串1&gt;&apos;\" content=\"\" "
                         "baodi=\"1\" baodimoney=\"8\" showid=\"1\" royaltytype=\"1\" scalenum=\"5\" source=\"1\" "
                         "charset=\"utf-8\" hezuo=\"80017\" vxusername=\"demo\" pnkey=\"vxpnkeyq\" "
                         "pnuserid=\"aa\"/></Req>")});
    // With actiontype 5 the message shrinks to the user, the codes, the project number and the
    // partner fields. Amounts, shares and title are left out even though ValidJz fills them. The
    // memo shows that attributes of the outer element are escaped as well.
    cases.push_back({"jingcai, codes to a project",
                     [] {
                         TPLMJzVXinterface b = ValidJz();
                         b.actiontype = QStringLiteral("5");
                         b.projectid = QStringLiteral("1208841");
                         b.memo = QStringLiteral("m<1>");
                         return Message(b);
                     },
                     head + QStringLiteral(
                         "<Req sid=\"8111\" memo=\"m&lt;1&gt;\"><trade username=\"pm_user\" password=\"\" "
                         "actiontype=\"5\" fileorcode=\"SPF|261216001=3/1,261216003=1|2*1\" projectid=\"1208841\" "
                         "charset=\"utf-8\" hezuo=\"80017\" vxusername=\"demo\" pnkey=\"vxpnkeyq\" "
                         "pnuserid=\"aa\"/></Req>")});
    cases.push_back({"single match, commission 5 per cent", [] { return Message(ValidKx()); },
                     head + QStringLiteral(
                         "<Req sid=\"8108\" memo=\"\"><trade username=\"pm_user\" password=\"\" actiontype=\"4\" "
                         "expect=\"261205\" lottype=\"25\" playtype=\"3\" fileorcode=\"SPF|1=3,2=1|2*1\" "
                         "fileorcodebak=\"SPF|1=3,2=1|2*1\" kx_changshu=\"1,2\" zhushu=\"1\" minzhushu=\"1\" "
                         "beishu=\"1\" allPay=\"2\" singlePrice=\"2\" allnum=\"1\" buynum=\"1\" "
                         "title=\"北单 A&amp;B\" content=\"\" baodi=\"0\" baodinum=\"0\" showid=\"0\" "
                         "royaltyid=\"1\" scalenum=\"0.05\" charset=\"utf-8\" hezuo=\"80017\" vxusername=\"demo\" "
                         "pnkey=\"vxpnkeyq\"/></Req>")});
    // Covers a zero commission, which keeps its two decimals as "0.00", and control characters in
    // an attribute. CR, LF and tab become character references, since an XML parser would
    // otherwise turn them into spaces. The character 0x01 is dropped, as XML 1.0 cannot carry it.
    cases.push_back({"single match, no commission",
                     [] {
                         TPLMKxVXinterface b = ValidKx();
                         b.royaltyid = 0;
                         b.scalenum = 0;
                         // The literal is split after \x01 because a hex escape takes in every hex
                         // digit that follows: joined up, the "e" of "end" would become part of
                         // the character.
                         b.content = QStringLiteral("第一行\r\n第二行\t\x01" "end");
                         return Message(b);
                     },
                     head + QStringLiteral(
                         "<Req sid=\"8108\" memo=\"\"><trade username=\"pm_user\" password=\"\" actiontype=\"4\" "
                         "expect=\"261205\" lottype=\"25\" playtype=\"3\" fileorcode=\"SPF|1=3,2=1|2*1\" "
                         "fileorcodebak=\"SPF|1=3,2=1|2*1\" kx_changshu=\"1,2\" zhushu=\"1\" minzhushu=\"1\" "
                         "beishu=\"1\" allPay=\"2\" singlePrice=\"2\" allnum=\"1\" buynum=\"1\" "
                         "title=\"北单 A&amp;B\" content=\"第一行&#13;&#10;第二行&#9;end\" baodi=\"0\" "
                         "baodinum=\"0\" showid=\"0\" royaltyid=\"0\" scalenum=\"0.00\" charset=\"utf-8\" "
                         "hezuo=\"80017\" vxusername=\"demo\" pnkey=\"vxpnkeyq\"/></Req>")});
    // Unlike the jingcai counterpart, actiontype 6 keeps the issue, the bet counts and allPay. It
    // drops everything from singlePrice to scalenum and puts projectid in their place.
    cases.push_back({"single match, codes to a project",
                     [] {
                         TPLMKxVXinterface b = ValidKx();
                         b.actiontype = QStringLiteral("6");
                         b.projectid = QStringLiteral("99");
                         return Message(b);
                     },
                     head + QStringLiteral(
                         "<Req sid=\"8108\" memo=\"\"><trade username=\"pm_user\" password=\"\" actiontype=\"6\" "
                         "expect=\"261205\" lottype=\"25\" playtype=\"3\" fileorcode=\"SPF|1=3,2=1|2*1\" "
                         "fileorcodebak=\"SPF|1=3,2=1|2*1\" kx_changshu=\"1,2\" zhushu=\"1\" minzhushu=\"1\" "
                         "beishu=\"1\" allPay=\"2\" projectid=\"99\" charset=\"utf-8\" hezuo=\"80017\" "
                         "vxusername=\"demo\" pnkey=\"vxpnkeyq\"/></Req>")});
    cases.push_back({"choose 9",
                     [] {
                         // The rate is moved off its initial 5 so that "0.08" can only come from
                         // the field. Unset texts such as source, iszh and beishuArray still
                         // appear, as empty attributes.
                         TPLMR9VXinterface b = ValidR9();
                         b.royaltyrate = 8;
                         return Message(b);
                     },
                     head + QStringLiteral(
                         "<Req sid=\"8101\" memo=\"\"><trade username=\"pm_user\" password=\"\" lottype=\"1\" "
                         "playtype=\"5\" expect=\"26150\" ishm=\"1\" touzhufs=\"0\" source=\"\" zhushu=\"2\" "
                         "beishu=\"1\" allmoney=\"4\" basemoney=\"2\" pubtime=\"0\" onlyjoin=\"0\" isbaodi=\"0\" "
                         "baodiNumber=\"0\" buyNumber=\"1\" allNumber=\"2\" title=\"任九\" content=\"\" "
                         "isupload=\"1\" fileorcode=\"3333333331####;3333333330####\" bonuspush=\"1\" "
                         "royaltyrate=\"0.08\" minzhushu=\"2\" qjzhushu=\"2\" isadd=\"0\" iszh=\"\" "
                         "beishuArray=\"\" autoCancel=\"0\" cancelMoney=\"0\" charset=\"utf-8\" hezuo=\"80017\" "
                         "vxusername=\"demo\" pnkey=\"vxpnkeyq\"/></Req>")});
    return cases;
}

// Shared by the plain test and the locale test. The case list is rebuilt on each call, and the
// trace names the case, as a failure would otherwise show only two long strings.
void ExpectXmlCases()
{
    for (const XmlCase& c : XmlCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written().toStdString(), c.expected.toStdString());
    }
}

// A decimal comma for the C++ streams.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string is one byte of value 3, not the digit "3": digits are grouped in threes, so a
    // stream would print 40000 as 40.000.
    std::string do_grouping() const override { return "\3"; }
};
}

TEST_F(PartnerProtocolTest, MessagesAreWrittenByteForByte)
{
    ExpectXmlCases();
}

// Both locale systems are switched, Qt's default and the C++ global one, because a builder could
// format numbers through either. Everything between the switch and the restore uses non-fatal
// checks: an ASSERT would return early and leave the comma locale in place for later tests.
TEST_F(PartnerProtocolTest, MessagesDoNotFollowTheLocale)
{
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault below.
    const QLocale oldQt;
    // The new locale owns the facet and deletes it with its last reference, so there is no delete
    // here. global() returns the locale it replaces, which is kept for the restore.
    const std::locale oldStd = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ExpectXmlCases();
    EXPECT_EQ(PartnerProtocol::PercentText(5), QStringLiteral("0.05"));
    // The sign belongs to the whole number: -105 hundredths is -1.05. Plain integer division and
    // remainder would give -1 and -5, so a negative value needs its own handling.
    EXPECT_EQ(PartnerProtocol::PercentText(-105), QStringLiteral("-1.05"));
    QLocale::setDefault(oldQt);
    std::locale::global(oldStd);
}

// Reads the builders untouched, to pin the values a window gets when it sets nothing. The Valid
// helpers override several of them, such as actiontype "4" with "2" for jingcai, so the XML cases
// would not notice a changed initial value.
TEST_F(PartnerProtocolTest, BuildersStartFromTheirInitialValuesAndTheDeployment)
{
    const TPLMJzVXinterface jz;
    EXPECT_EQ(jz.sid, QStringLiteral("8111"));
    EXPECT_EQ(jz.actiontype, QStringLiteral("4"));
    EXPECT_EQ(jz.hezuo, QStringLiteral("80017"));
    EXPECT_EQ(jz.pnkey, QStringLiteral("vxpnkeyq"));
    EXPECT_EQ(jz.charset, QStringLiteral("utf-8"));
    EXPECT_EQ(jz.eachmoney, 2);
    EXPECT_EQ(jz.scalenum, 5);
    const TPLMKxVXinterface kx;
    EXPECT_EQ(kx.sid, QStringLiteral("8108"));
    EXPECT_EQ(kx.actiontype, QStringLiteral("5"));
    EXPECT_EQ(kx.playtype, QStringLiteral("3"));
    const TPLMR9VXinterface r9;
    EXPECT_EQ(r9.sid, QStringLiteral("8101"));
    EXPECT_EQ(r9.ishm, 1);
    EXPECT_EQ(r9.royaltyrate, 5);
    EXPECT_EQ(r9.pnkey, QStringLiteral("vxpnkeyq"));
}

// Each case starts from a valid builder and breaks it. Where two fields are broken, the expected
// message shows which check comes first: "jz sid" also clears the user name, and "jz playtype"
// also sets the minimum to 0.
TEST_F(PartnerProtocolTest, ValidationStopsAtTheFirstFailingCheck)
{
    // The cast on the first factor makes the whole product 64-bit. The result, 20,000,000,000, is
    // beyond an int and so beyond kMax32.
    constexpr int64_t kBig = int64_t(100000) * 2 * 100000;   // 100,000 bets at multiple 100,000
    constexpr int64_t kMax32 = 2147483647;
    struct Case {
        const char* name;
        std::function<QString()> validate;
        const char* message;   // "" passes
    };
    // Turns a change into a validation to run later. The change is captured by value, since the
    // returned function outlives this call, and each run builds a fresh builder, so no case sees
    // another's edits.
    const auto jz = [](std::function<void(TPLMJzVXinterface&)> change) {
        return [change] {
            TPLMJzVXinterface b = ValidJz();
            change(b);
            return b.Validate();
        };
    };
    // For this builder actiontype 6 skips the checks on amounts, shares and title, but the codes
    // are still required and the 32-bit limit still applies to the bet count.
    const auto kx = [](std::function<void(TPLMKxVXinterface&)> change) {
        return [change] {
            TPLMKxVXinterface b = ValidKx();
            change(b);
            return b.Validate();
        };
    };
    // Here touzhufs decides whether the two bet limits are compared: minimum 10 with maximum 8
    // passes in mode 0 and is refused in mode 1. The maximum must be above zero even in mode 0.
    const auto r9 = [](std::function<void(TPLMR9VXinterface&)> change) {
        return [change] {
            TPLMR9VXinterface b = ValidR9();
            change(b);
            return b.Validate();
        };
    };
    // Limits are tried on both sides: 20 + 8 equals 28 and passes, 20 + 10 exceeds it. The sum
    // case adds 2147483647 twice: in 64 bits that is 4294967294 and is refused, while a 32-bit sum
    // would wrap to -2 and slip through. The last case uses 2147483648, the first value that no
    // longer fits.
    const Case cases[] = {
        {"jz valid", jz([](auto&) {}), ""},
        {"jz sid", jz([](auto& b) { b.sid.clear(); b.UserName.clear(); }), "业务处理编号为空！"},
        {"jz user", jz([](auto& b) { b.UserName.clear(); }), "用户名不能为空！"},
        {"jz 5 codes", jz([](auto& b) { b.actiontype = "5"; b.fileorcode.clear(); }), "投注号码不能为空！"},
        {"jz 5 project", jz([](auto& b) { b.actiontype = "5"; }), "上传方案号不能为空！"},
        {"jz 5 skips the rest", jz([](auto& b) { b.actiontype = "5"; b.projectid = "7"; b.title.clear(); b.beishu = 0; }), ""},
        {"jz playtype", jz([](auto& b) { b.playtype.clear(); b.minzhushu = 0; }), "玩法类型不能为空！"},
        {"jz min", jz([](auto& b) { b.minzhushu = 0; }), "最小注数应该大于零！"},
        {"jz max", jz([](auto& b) { b.maxzhushu = 0; }), "最大注数应该大于零！"},
        {"jz max < min", jz([](auto& b) { b.maxzhushu = 9; }), "最大注数应该不小于最小注数！"},
        {"jz multiple", jz([](auto& b) { b.beishu = 0; }), "倍数应该大于零！"},
        {"jz shares", jz([](auto& b) { b.allnum = 0; }), "方案总份数应该大于零！"},
        {"jz amount", jz([](auto& b) { b.projectmoney = -2; }), "方案金额应该大于零！"},
        {"jz share price", jz([](auto& b) { b.eachmoney = 0; }), "每份金额应该大于零！"},
        {"jz own", jz([](auto& b) { b.buymoney = 0; }), "发起人认购金额应该大于零！"},
        {"jz title", jz([](auto& b) { b.title.clear(); }), "方案标题不能为空！"},
        {"jz 20 + 10 > 28", jz([](auto& b) { b.buymoney = 20; b.baodimoney = 10; b.projectmoney = 28; }),
         "自购加保底金额不能大于方案金额！"},
        {"jz 20 + 8", jz([](auto& b) { b.buymoney = 20; b.baodimoney = 8; b.projectmoney = 28; }), ""},
        {"jz sum beyond 32 bits", jz([=](auto& b) { b.buymoney = kMax32; b.baodimoney = kMax32; b.projectmoney = kMax32; }),
         "自购加保底金额不能大于方案金额！"},
        {"jz amount beyond 32 bits", jz([=](auto& b) { b.projectmoney = kBig; }), "方案金额超出合买网站允许的范围！"},
        {"kx valid", kx([](auto&) {}), ""},
        {"kx sid", kx([](auto& b) { b.sid.clear(); }), "业务处理编号为空！"},
        {"kx user", kx([](auto& b) { b.UserName.clear(); }), "用户名不能为空！"},
        {"kx 6 codes", kx([](auto& b) { b.actiontype = "6"; b.fileorcode.clear(); }), "投注号码不能为空！"},
        {"kx 6 whatever its amounts",
         kx([](auto& b) { b.actiontype = "6"; b.allPay = 0; b.allnum = -1; b.buynum = 0; b.title.clear(); }), ""},
        {"kx 6 bets beyond 32 bits", kx([=](auto& b) { b.actiontype = "6"; b.zhushu = kBig; }), "注数超出合买网站允许的范围！"},
        {"kx playtype", kx([](auto& b) { b.playtype.clear(); }), "玩法类型不能为空！"},
        {"kx min", kx([](auto& b) { b.minzhushu = 0; }), "最小注数应该大于零！"},
        {"kx multiple", kx([](auto& b) { b.beishu = 0; }), "倍数应该大于零！"},
        {"kx shares", kx([](auto& b) { b.allnum = 0; }), "方案总份数应该大于零！"},
        {"kx amount", kx([](auto& b) { b.allPay = 0; }), "方案总金额应该大于零！"},
        {"kx price", kx([](auto& b) { b.singlePrice = 0; }), "方案单倍金额应该大于零！"},
        {"kx own", kx([](auto& b) { b.buynum = 0; }), "发起人认购份数应该大于零！"},
        {"kx title", kx([](auto& b) { b.title.clear(); }), "方案标题不能为空！"},
        {"kx amount beyond 32 bits", kx([=](auto& b) { b.allPay = kBig; }), "方案总金额超出合买网站允许的范围！"},
        {"r9 valid", r9([](auto&) {}), ""},
        {"r9 sid", r9([](auto& b) { b.sid.clear(); }), "业务处理编号为空！"},
        {"r9 user", r9([](auto& b) { b.UserName.clear(); }), "用户名不能为空！"},
        {"r9 playtype", r9([](auto& b) { b.playtype.clear(); }), "玩法类型不能为空！"},
        {"r9 min", r9([](auto& b) { b.minzhushu = 0; }), "最小注数应该大于零！"},
        {"r9 max", r9([](auto& b) { b.qjzhushu = 0; }), "最大注数应该大于零！"},
        {"r9 mode 0 skips the range", r9([](auto& b) { b.minzhushu = 10; b.qjzhushu = 8; }), ""},
        {"r9 mode 1 10 > 8", r9([](auto& b) { b.touzhufs = 1; b.minzhushu = 10; b.qjzhushu = 8; }),
         "最多投注数应该不小于最小注数！"},
        {"r9 multiple", r9([](auto& b) { b.beishu = 0; }), "倍数应该大于零！"},
        {"r9 shares", r9([](auto& b) { b.allNumber = 0; }), "方案总份数应该大于零！"},
        {"r9 amount", r9([](auto& b) { b.allmoney = 0; }), "方案金额应该大于零！"},
        {"r9 base", r9([](auto& b) { b.basemoney = 0; }), "单注彩票基本金额应该大于零！"},
        {"r9 own", r9([](auto& b) { b.buyNumber = 0; }), "购买份数应该大于零！"},
        {"r9 title", r9([](auto& b) { b.title.clear(); }), "方案标题不能为空！"},
        {"r9 own + guarantee", r9([](auto& b) { b.baodiNumber = 2; }), "自购加保底份数不能大于方案总份数！"},
        {"r9 multiple beyond 32 bits", r9([=](auto& b) { b.beishu = kMax32 + 1; }), "倍数超出合买网站允许的范围！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means the builder passed, so valid cases and failures share this one
        // comparison.
        EXPECT_EQ(c.validate().toStdString(), c.message);
    }
}

// On failure the caller's text holds the validation message in place of any XML, and the flag is
// false. A caller therefore has to look at the flag before sending the text.
TEST_F(PartnerProtocolTest, AFailedCheckWritesNoMessage)
{
    TPLMJzVXinterface b = ValidJz();
    b.projectmoney = int64_t(100000) * 2 * 100000;
    EXPECT_EQ(Message(b, false), QStringLiteral("方案金额超出合买网站允许的范围！"));
    TPLMR9VXinterface r9 = ValidR9();
    r9.title.clear();
    EXPECT_EQ(Message(r9, false), QStringLiteral("方案标题不能为空！"));
}

TEST_F(PartnerProtocolTest, SetsAreCompactJsonEscapedOrNot)
{
    TPLMJzVXinterface jz = ValidJz();
    jz.UserName = QStringLiteral("彩民");
    // One set is written in both modes: escaping is chosen when the text is made, not when the set
    // is built. The keys keep the order in which they were added, and the codes, title and partner
    // key are not among them.
    const Json set = PartnerProtocol::ProjectSet(jz);
    EXPECT_EQ(PartnerProtocol::SetText(set, true).toStdString(),
              "{\"username\":\"\\u5f69\\u6c11\",\"actiontype\":\"2\",\"minzhushu\":10,\"maxzhushu\":10,\"beishu\":2,"
              "\"allnum\":20,\"eachmoney\":2,\"projectmoney\":40,\"buymoney\":4,\"baodi\":1,\"baodimoney\":8,"
              "\"showid\":1,\"royaltytype\":1,\"scalenum\":5,\"projectid\":\"\",\"vxusername\":\"demo\"}");
    EXPECT_EQ(PartnerProtocol::SetText(set, false).toStdString(),
              "{\"username\":\"彩民\",\"actiontype\":\"2\",\"minzhushu\":10,\"maxzhushu\":10,\"beishu\":2,"
              "\"allnum\":20,\"eachmoney\":2,\"projectmoney\":40,\"buymoney\":4,\"baodi\":1,\"baodimoney\":8,"
              "\"showid\":1,\"royaltytype\":1,\"scalenum\":5,\"projectid\":\"\",\"vxusername\":\"demo\"}");

    TPLMKxVXinterface kx = ValidKx();
    // The set carries the commission as the whole number 7, not as the fraction the XML uses. Key
    // spelling differs too: allpay here, allPay there.
    kx.scalenum = 7;
    EXPECT_EQ(PartnerProtocol::SetText(PartnerProtocol::ProjectSet(kx), true).toStdString(),
              "{\"username\":\"pm_user\",\"actiontype\":\"4\",\"minzhushu\":1,\"zhushu\":1,\"beishu\":1,\"allnum\":1,"
              "\"singlePrice\":2,\"allpay\":2,\"baodi\":0,\"baodinum\":0,\"showid\":0,\"royaltyid\":1,\"scalenum\":7,"
              "\"projectid\":\"\",\"vxusername\":\"demo\"}");

    TPLMR9VXinterface r9 = ValidR9();
    // Set to 1 so that it stands out from the zeros around it: the value appears under the key
    // baodimoney, while isbaodi stays 0.
    r9.baodiNumber = 1;
    EXPECT_EQ(PartnerProtocol::SetText(PartnerProtocol::ProjectSet(r9), true).toStdString(),
              "{\"username\":\"pm_user\",\"lottype\":\"1\",\"playtype\":\"5\",\"expect\":\"26150\",\"ishm\":1,"
              "\"touzhufs\":0,\"source\":\"\",\"zhushu\":2,\"beishu\":1,\"allmoney\":4,\"basemoney\":2,\"pubtime\":0,"
              "\"onlyjoin\":0,\"isbaodi\":0,\"baodimoney\":1,\"buynumber\":1,\"allnumber\":2,\"isupload\":1,"
              "\"bonuspush\":1,\"royaltyrate\":5,\"minzhushu\":2,\"qjzhushu\":2,\"isadd\":0,\"iszh\":\"\","
              "\"beishuarray\":\"\",\"autocancel\":0,\"cancelmoney\":0,\"vxusername\":\"demo\"}");

    TPartnerLotSet lot;
    lot.ReqNumber = 12;
    lot.ReqMID = QStringLiteral("周二001,周二003");
    lot.ReqCode = QStringLiteral("0=3/1F,1=1T");
    lot.ReqMultiple = 1;
    lot.ReqCodeType = 0;
    lot.ReqBuyCount = 12;
    lot.ReqLotLen = 2;
    lot.ReqMidPlm = QStringLiteral("261216001,261216003");
    const Json lotJson = PartnerProtocol::LotSet(lot);
    // Checks the content of the encoded codes by decoding them again. That is what allows the
    // expected text below to borrow the encoded form from SetText instead of spelling it out.
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(lotJson["ReqCode"].get<std::string>())), *lot.ReqCode);
    // Base64 as the wire writes it ("/" as "\/", in both modes).
    std::string code = PartnerProtocol::SetText(lotJson["ReqCode"], true).toStdString();
    // SetText returns a quoted JSON string. The quotes are cut off because the template below
    // supplies its own.
    code = code.substr(1, code.size() - 2);
    // Only the match names vary between the two modes, as the other values are plain ASCII. The
    // lambda refers to the trimmed code, so it has to come after the cut above.
    const auto expected = [&](const char* mid) {
        return std::string("{\"ReqNumber\":12,\"ReqMID\":\"") + mid + "\",\"ReqCode\":\"" + code
               + "\",\"ReqMultiple\":1,\"ReqCodeType\":0,\"ReqBuyCount\":12,\"ReqLotLen\":2,"
                 "\"ReqMidPlm\":\"261216001,261216003\"}";
    };
    EXPECT_EQ(PartnerProtocol::SetText(lotJson, true).toStdString(),
              expected("\\u5468\\u4e8c001,\\u5468\\u4e8c003"));
    EXPECT_EQ(PartnerProtocol::SetText(lotJson, false).toStdString(), expected("周二001,周二003"));

    // Only what is set is written, in the table's order.
    TPartnerLotSet later;
    // Assigned in the reverse of the expected order, which shows that the order of assignment does
    // not matter. Unset differs from zero: ReqCodeType 0 was written above, while here the
    // untouched fields are missing altogether.
    later.ReqBonus = QStringLiteral("100-2000");
    later.ReqLotLen = 9;
    EXPECT_EQ(PartnerProtocol::SetText(PartnerProtocol::LotSet(later), true),
              QStringLiteral("{\"ReqLotLen\":9,\"ReqBonus\":\"100-2000\"}"));
}

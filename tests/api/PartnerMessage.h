#pragma once
// A valid single-match partner message (a syndicate of 4 bets, 4 shares, 2 bought) of a user and
// the name bound to him on the partner site, as the syndicate window's builder writes it.
#include "lottery/uPartnerProtocol.h"

#include <QString>
#include <gtest/gtest.h>

inline TPLMKxVXinterface DcPartnerBuilder(const QString& siteUser = QStringLiteral("pelmora_demo"),
                                          const QString& user = QStringLiteral("demo"))
{
    TPLMKxVXinterface b;
    b.UserName = siteUser;
    b.actiontype = QStringLiteral("4");
    b.expect = QStringLiteral("261217");
    b.lottype = QStringLiteral("25");
    b.fileorcode = b.fileorcodebak = QStringLiteral("SPF|1=3,2=0|2*1;SPF|1=1,2=0|2*1;SPF|1=3,2=3|2*1;SPF|1=1,2=3|2*1");
    b.kx_changshu = QStringLiteral("1,2");
    b.zhushu = b.minzhushu = 4;
    b.allnum = 4;
    b.singlePrice = 2;
    b.allPay = 8;
    b.buynum = 2;
    b.title = QStringLiteral("Vornex软件 A&B");
    b.vxusername = user;
    return b;
}

// The message's XML text (the builder's checks must pass).
inline QString PartnerXml(const TPLMKxVXinterface& b)
{
    QString xml;
    bool ok = false;
    b.DoMainEvent(xml, ok);
    EXPECT_TRUE(ok) << xml.toStdString();
    return xml;
}

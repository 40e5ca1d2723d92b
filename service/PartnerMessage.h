#pragma once
// The partner message of a syndicate purchase ("3003" id 2, "ReqStr"), read back on the
// service as the partner site reads it: the root "Req" with its "sid" and one "trade" element
// whose attributes are the project's parameters, then checked by the builder of its kind.
#include <QHash>
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vsvc {
// The partner message read back: the root's "sid" and the trade element's attributes.
struct PartnerMessage {
    QString sid;
    QHash<QString, QString> attrs;
    bool bad = false;   // a number attribute that is no number

    QString text(const char* name) const { return attrs.value(QString::fromLatin1(name)); }
    int64_t whole(const char* name)
    {
        bool ok = false;
        const int64_t v = text(name).toLongLong(&ok);
        bad = bad || !ok;
        return v;
    }
    // A percentage written divided by 100 ("0.05").
    int64_t percent(const char* name)
    {
        bool ok = false;
        const double v = text(name).toDouble(&ok);
        bad = bad || !ok || !std::isfinite(v) || std::fabs(v) > 1e6;
        return ok && std::isfinite(v) && std::fabs(v) <= 1e6 ? std::llround(v * 100) : 0;
    }
};

// The message of a text; none when it is no "Req" root holding one "trade" element (and
// nothing else), or no well-formed XML.
std::optional<PartnerMessage> readPartnerMessage(QString xml);

// The builder of the message's kind filled from its attributes: its own rules' refusal, or
// empty. Sets user to the message's "username" and vxuser to its "vxusername". later: the codes
// come later ("optype" 3), which the message's upload way must say.
QString partnerRefusal(PartnerMessage& m, int64_t lottype, bool later, QString& user, QString& vxuser);
}

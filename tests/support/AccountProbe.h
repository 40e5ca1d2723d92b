#pragma once
// What the local service keeps of one account, read straight from its database, for the tests of
// purchases and saves: the balances, the plans of a kind and type, and the check that the
// client's balances fell by what the service took. GUI-free.
//
//   AccountProbe demo(*service);              // "demo"
//   const AccountProbe::Mark mark = demo.mark();
//   ... buy ...
//   EXPECT_DOUBLE_EQ(mark.taken().rmb + mark.taken().cj, 6);
//   mark.expectClientFellByTaken();
#include "LocalService.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <string>

class AccountProbe {
public:
    // Coins ("fl"), cash ("rmb") and prize vouchers ("cj").
    struct Balances {
        double fl = 0, rmb = 0, cj = 0;
    };

    explicit AccountProbe(vsvc::LocalService& service, QString name = QStringLiteral("demo"))
        : m_db(&service.db()), m_name(name.toStdString())
    {
    }

    // The account's balances as the service keeps them.
    Balances balances() const
    {
        const Json row = m_db->queryOne("SELECT fl, rmb, cj FROM accounts WHERE name = ?", {m_name});
        return {JsonRead::Number(row, "fl"), JsonRead::Number(row, "rmb"), JsonRead::Number(row, "cj")};
    }
    // The client's balances (CurUser).
    static Balances ClientBalances() { return {CurUser.FL, CurUser.RMB, CurUser.CJB}; }

    // How many plans the account's requests made at the service (the demo account's seeded
    // bet-log plans left out): of the plan type when given, of the lottery kind ("ltid") when
    // given.
    int64_t plans(std::optional<int> type = std::nullopt, std::optional<int> kind = std::nullopt) const
    {
        return JsonRead::Whole(
            m_db->queryOne("SELECT COUNT(*) AS n FROM plans p JOIN accounts a ON a.id = p.account_id "
                           "WHERE a.name = ? AND (? IS NULL OR p.type = ?) AND (? IS NULL OR p.ltid = ?)"
                           " AND p.plan_key NOT LIKE ?",
                           {m_name, OrNull(type), OrNull(type), OrNull(kind), OrNull(kind),
                            std::string(vsvc::DemoPlanKeyPrefix) + "%"}),
            "n");
    }

    // The service's and the client's balances now, to compare with later.
    class Mark;
    Mark mark() const;

private:
    static Json OrNull(std::optional<int> v) { return v ? Json(*v) : Json(); }

    vsvc::ServiceDb* m_db;
    std::string m_name;
};

// The service's and the client's balances at one moment, to compare with later.
class AccountProbe::Mark {
public:
    // What the service has taken off the account since the mark (negative: added).
    Balances taken() const
    {
        const Balances now = m_probe.balances();
        return {m_service.fl - now.fl, m_service.rmb - now.rmb, m_service.cj - now.cj};
    }
    // The client's balances are those of the mark less what the service took since: the client
    // took the charge over exactly, each balance on its own.
    void expectClientFellByTaken() const
    {
        const Balances t = taken();
        EXPECT_DOUBLE_EQ(CurUser.FL, m_client.fl - t.fl);
        EXPECT_DOUBLE_EQ(CurUser.RMB, m_client.rmb - t.rmb);
        EXPECT_DOUBLE_EQ(CurUser.CJB, m_client.cj - t.cj);
    }

private:
    friend class AccountProbe;
    explicit Mark(const AccountProbe& probe)
        : m_probe(probe), m_service(probe.balances()), m_client(ClientBalances())
    {
    }
    AccountProbe m_probe;
    Balances m_service, m_client;
};

inline AccountProbe::Mark AccountProbe::mark() const { return Mark(*this); }

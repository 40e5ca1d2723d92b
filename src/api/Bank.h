#pragma once
// api/Bank: the money exchanges of the recharge flows (long keys), the only place they are built
// and their answers read:
//
//   "12"  buy coins with cash   "rmb" the yuan (a double)   -> the service takes the yuan from
//                                                               the prize vouchers first, then
//                                                               the cash, and adds 100 coins a
//                                                               yuan (plus the VIP bonus)
//
// Main thread. A call returns its request job NOT started (connect if needed, then Run(), or
// RunRequestAndWait); its end event hands a typed result to done on the main thread, bound to
// owner when one is given (skipped once owner has been destroyed). The new balances are not part
// of the answer: the caller asks "5" (Session::Balance) afterwards.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>

struct TBuyCoinsResult : TApiStatus {};

namespace Bank {
// "12" (id 12): "rmb" the yuan to spend.
[[nodiscard]] TKxReqJob* BuyCoins(QObject* owner, double rmb, std::function<void(const TBuyCoinsResult&)> done);
}

#pragma once
// What a jingcai proxy purchase costs and keeps beside its plan, by its Type: the one rule of the
// page's purchase (JcProxyPurchase.cpp) and of buying a saved plan again (BuyAgain.cpp).
//   Type 3, Type 7   the code list as it stands: the sum of the multiples x 2 yuan
//   Type 4           "multiple_option" [mode, value]: mode 2 the plan amount "value" (refused
//                    below the sum of the multiples x 2); any other mode the fixed multiple
//                    "value" (1 to 9999) x codes x 2, the codes at that multiple
//   Type 7           also "ContBuyType" (0 no limit, 1 up to "ContBuyMoney" yuan, at least 2)

#include "JcPlans.h"
#include "PlanStore.h"

namespace vsvc {

struct JcProxyTerms {
    QString error;     // the refusal's text; empty when the terms fit
    ProxyBuy bought;   // bought.amount is the price in whole yuan
    // The multiple the codes are bought at: Type 4 the fixed multiple, or the times the plan
    // amount holds the codes' single amount (codes x 2); else 1 (the codes carry their own).
    int64_t multiple = 1;
};
// The terms of buying codes by proxy as Type type. optionRequired: "multiple_option" must be
// sent whatever the Type (the page always sends it); else only Type 4 needs it.
JcProxyTerms jcProxyTerms(const Json& params, int type, const CodeList& codes, bool optionRequired);
}

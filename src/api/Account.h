#pragma once
// api/Account: the account centre's exchanges, the only place they are built and their answers
// read. One call per exchange:
//
//   Records          "9" (long keys)         the user's cash or coin records, one page:
//                                            "Type", "p", "Dt", "pc", "a" -> "l" rows
//                                            {"d", "t", "r", "e", "b", "m"}, "p" pages, "c"
//                                            rows in all, "s" sums {"ec", "rc", "es", "rs"}
//   ActivateVoucher  "caijinactivate"        "cjqcode" -> "cj" the yuan credited as vouchers
//   Experience       "3002"                  "lt" -> "dt" the last change, "value" the text
//   SaveExperience   "3002"                  "lt", "value" -> the same members
//   SaveProfile      "15" (long keys)        ["rname", "icard",] "QQ", "Password"
//   SaveIdentity     "15"                    "rname", "icard" (stored once)
//   SaveBankCard     "15"                    "bname", "baddress", "baccount", "Password"
//   Withdraw         "14"                    "ba" the yuan, "Password"
//   TransferCoins    "16"                    "Username" the receiver, "fl" the coins, "Password"
//   SendSmsCode      "21"                    "mobile", "smsParam" the code the client made,
//                                            "smsTypeId" 7 binding, 6 changing
//   BindMobile       "bindmobile"            "itype" 1, "mvalue" the number, "bind", "smsParam"
//                                            the code typed (the service checks it)
//   BindEmail        "bindemail"             "id" 0, "email", "bind", "username" -> the address
//                                            stays pending until the user follows the mail's link
//
// "Password" is the current password the user has just typed; the service checks it (the
// client compares nothing) and refuses the request with its text when it is wrong.
// The balances and the profile ("5") stay one call, Session::Balance.
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it, or hand it to RunRequestAndWait when the window must have the answer
// before it goes on. done gets the typed result on the main thread, also on failure (ok false,
// error the user's message), bound to owner when one is given (skipped once owner has been
// destroyed). The parameters of each call come from a builder of their own (what the call
// sends, in the service's order). Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One page of the records.
struct TRecordsQuery {
    int type = 0;       // "Type": the lottery, 0 all, 1 single match, 2 win/lose, 20 choose 9, 10 jingcai
    int page = 1;       // "p", from 1
    int period = 0;     // "Dt": 0 one week, 1 two weeks, 2 one month, 3 two months, 4 three months
    int pageSize = 10;  // "pc"
    int account = 1;    // "a": 1 cash, 0 coins
};

struct TRecordRow {
    QString when;      // "d"
    QString kind;      // "t"
    double income = 0;    // "r"
    double expense = 0;   // "e"
    double balance = 0;   // "b"
    QString note;      // "m"
};

struct TRecordsResult : TApiStatus {
    std::vector<TRecordRow> rows;   // "l"
    int64_t pages = 0;              // "p"
    int64_t count = 0;              // "c"
    int64_t expenseCount = 0;       // "s" "ec"
    int64_t incomeCount = 0;        // "s" "rc"
    double expenseSum = 0;          // "s" "es"
    double incomeSum = 0;           // "s" "rs"
};

struct TVoucherResult : TApiStatus {
    double cj = 0;   // the vouchers credited, yuan
};

struct TExperienceResult : TApiStatus {
    QString dt;      // "dt": "yyyy-MM-dd hh:mm:ss", empty when nothing was shared yet
    QString value;   // "value"
};

struct TAccountChangeResult : TApiStatus {};

// The profile of "15": the name and identity number go only while they may still be entered.
struct TProfileForm {
    std::optional<QString> rname;
    std::optional<QString> icard;
    double qq = 0;          // "QQ": the number as a double (11 digits and more pass 32 bits)
    QString password;
};

struct TBankCardForm {
    QString bankCode;       // "bname"
    QString branch;         // "baddress"
    QString cardNumber;     // "baccount"
    QString password;
};

// The SMS code of "21": the number, the code the client made and whether it binds or changes.
struct TSmsCodeForm {
    QString mobile;
    QString code;
    bool bind = true;       // "smsTypeId" 7 (binding) when true, 6 (changing) otherwise
};

// "bindmobile": the number, the code the user typed, and whether it binds or changes.
struct TMobileBindForm {
    QString mobile;
    QString code;
    bool bind = true;
};

// "bindemail": the address, whether it binds or changes, the signed-in user's name.
struct TEmailBindForm {
    QString email;
    bool bind = true;
    QString userName;
};

namespace Account {
// The records page's lottery combo (index 0 to 4) as its "Type"; any other index is 0.
int RecordsTypeOfIndex(int index);

Json RecordsParams(const TRecordsQuery& query);
// A reply "9" read into its typed result (what Records hands to done).
TRecordsResult ReadRecords(bool ok, const QString& errdesc, const Json& value);
[[nodiscard]] TKxReqJob* Records(QObject* owner, const TRecordsQuery& query,
                                 std::function<void(const TRecordsResult&)> done);

Json ActivateVoucherParams(const QString& code);
[[nodiscard]] TJsonReqJob* ActivateVoucher(QObject* owner, const QString& code,
                                           std::function<void(const TVoucherResult&)> done);

// lt: the lottery of the sharing, 1 single match, 10 jingcai, 20 choose 9.
Json ExperienceParams(int lt);
[[nodiscard]] TJsonReqJob* Experience(QObject* owner, int lt, std::function<void(const TExperienceResult&)> done);
Json SaveExperienceParams(int lt, const QString& value);
[[nodiscard]] TJsonReqJob* SaveExperience(QObject* owner, int lt, const QString& value,
                                          std::function<void(const TExperienceResult&)> done);

using TChangeDone = std::function<void(const TAccountChangeResult&)>;

Json ProfileParams(const TProfileForm& form);
[[nodiscard]] TKxReqJob* SaveProfile(QObject* owner, const TProfileForm& form, TChangeDone done);
Json IdentityParams(const QString& rname, const QString& icard);
[[nodiscard]] TKxReqJob* SaveIdentity(QObject* owner, const QString& rname, const QString& icard, TChangeDone done);
Json BankCardParams(const TBankCardForm& form);
[[nodiscard]] TKxReqJob* SaveBankCard(QObject* owner, const TBankCardForm& form, TChangeDone done);
Json WithdrawParams(double yuan, const QString& password);
[[nodiscard]] TKxReqJob* Withdraw(QObject* owner, double yuan, const QString& password, TChangeDone done);
Json TransferCoinsParams(const QString& receiver, int64_t coins, const QString& password);
[[nodiscard]] TKxReqJob* TransferCoins(QObject* owner, const QString& receiver, int64_t coins, const QString& password,
                                       TChangeDone done);

Json SmsCodeParams(const TSmsCodeForm& form);
[[nodiscard]] TKxReqJob* SendSmsCode(QObject* owner, const TSmsCodeForm& form, TChangeDone done);
Json BindMobileParams(const TMobileBindForm& form);
[[nodiscard]] TJsonReqJob* BindMobile(QObject* owner, const TMobileBindForm& form, TChangeDone done);
Json BindEmailParams(const TEmailBindForm& form);
[[nodiscard]] TJsonReqJob* BindEmail(QObject* owner, const TEmailBindForm& form, TChangeDone done);
}

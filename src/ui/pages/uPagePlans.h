#pragma once
// What every play page's plan requests (smart filter, test, save: request "4" Types 0 to 2)
// share before and after the exchange, so that the pages call one piece:
//
//   CheckPlanTiming   the first selected match's kick-off against the server clock: started
//                     (or, in replay, ended) matches are refused, except for a smart filter in
//                     replay; a save less than 20 minutes before kick-off asks first (whole
//                     minutes); a test or save more than 2 whole hours before kick-off gives the
//                     early-plan advice (TBanIntervalDialog) unless the page's "不再提醒" is set.
//                     Whether the advice's Cancel ends the request is the page's choice.
//   CheckCodeCounts   the wanted count against the bets of the selection and the limits
//                     (before < after, after above its limit, before above its limit; by
//                     default 100,000 and 4,000,000, told in units of 10,000 "万").
//   CheckCodeLimits   the limits alone, where the wanted count is not bound by the bets (the
//                     choose-9 page's parameter groups ask for their own counts).
//   CheckDgDeadline   a proxy purchase's kick-off and proxy-buy deadline ("dt_dg").
//   AskRepeat         a first repeat refusal: TRepeatDialog; "确定" keeps its "不再提醒" in
//                     AllowRepeatNotRemind and re-sends.
//   FetchPlanCodes    the code file of a plan by its hash (Records::PlanCodeText, waited for
//                     with the message loop running).
//   AskPlanRemark     the remark input (Tfrmmi) after a test; a text other than the prompt is
//                     stored for the plan (Records::ModifyRemark), a refusal shown.
//   TakePlanInfo      an applied reply's "Info": after a test the remark input (AskPlanRemark),
//                     else the text in a success box.
//   TakePlanCodes     what an applied reply does to the page's code list: a test or save fetches
//                     the plan's code file when its hash is new (FetchPlanCodes; the list and
//                     the former hash stay when nothing came, so the next test fetches again),
//                     a smart filter takes the reply's codes, hash and plan number (CurPlanId).
//   TakePlanReply     PlanReplyApplies, TakePlanInfo and TakePlanCodes in that order: the first
//                     steps of every page's plan reply.
//   FinishPlanReply   the last steps of an applied reply: a save's codes marked bought and
//                     written to text files, then in replay the codes checked against the results.
//   PlanReplyApplies  a reply by the request rule (TPageRequests::ReplyAction): a first repeat
//                     refusal asked (AskRepeat), any other failure shown, both with the status
//                     bar left as it was (the selection's count stays on show); a reply for a
//                     selection that has changed since only its time shown and a save's charge
//                     taken (TakePurchaseCharge). True when the page applies it; its time
//                     ("计算耗时:") is then on the status bar.
//
// Each check shows its own message (in the error box) and answers false when the request must
// not go. Main thread only.

#include "base/state/uAppVar.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QObject;
class TReqThread;
class TRequestSlot;
struct TPageRequestTag;
class QWidget;
class TDcCode;
class TPageCodeList;
class TfaLottery;
class TDcItem;
class TPageRequests;
struct TPageRequestTag;
struct TPlanResult;

// What the early-plan advice's Cancel does.
enum class TAdviceCancel { GoesOn, Ends };

bool CheckPlanTiming(TfaLottery* page, int type, const TDateTime& kickoff, TAdviceCancel cancel);
// before and after are the texts of the page's "处理前" and "处理后" edits (0 when no number).
bool CheckCodeCounts(QWidget* owner, const QString& before, const QString& after, int64_t afterLimit = 100000,
                     int64_t beforeLimit = 4000000);
bool CheckCodeLimits(QWidget* owner, const QString& before, const QString& after, int64_t afterLimit = 100000,
                     int64_t beforeLimit = 4000000);
bool CheckDgDeadline(QWidget* owner, const TDcItem& item, bool replay);
// resend runs only while owner exists.
void AskRepeat(QWidget* owner, const std::function<void()>& resend);
// The codes' text; empty when the download failed or gave nothing.
// The caller checks that it still exists afterwards.
QString FetchPlanCodes(QObject* owner, const QString& hash);
void AskPlanRemark(QWidget* owner, int ltid, int64_t id);
// False when owner went meanwhile.
bool TakePlanInfo(QWidget* owner, const TPlanResult& r, int ltid);
enum class TPlanCodesTaken { Taken, FetchFailed, OwnerGone };
// show redraws the list (page 1) after it changed; OwnerGone: owner went during the fetch, the
// caller stops without touching it.
TPlanCodesTaken TakePlanCodes(QObject* owner, TPageCodeList& codes, const TPlanResult& r, const std::function<void()>& show);
bool PlanReplyApplies(TfaLottery* page, const TPageRequests& requests, const TPageRequestTag& tag, const TPlanResult& r,
                      const std::function<void()>& resend);
// Nothing when the page stops: the reply does not apply, or the page went during its Info or the
// fetch; else whether the codes came (false: the code file could not be fetched).
std::optional<bool> TakePlanReply(TfaLottery* page, const TPageRequests& requests, const TPageRequestTag& tag,
                                  const TPlanResult& r, int ltid, TPageCodeList& codes,
                                  const std::function<void()>& resend, const std::function<void()>& show);
// type: the reply's; save writes the codes to text files, check runs the replay check.
void FinishPlanReply(TfaLottery* page, TPageCodeList& codes, int type, const std::function<void()>& save,
                     const std::function<void()>& check);

// Sends a page's plan request (smart filter, test, save): the request tag is taken now, make
// builds the request with the answer's handler, done runs with the answer and that tag while
// page lives, and commands stay off until the request (or the re-send that took its place) ends.
void SendPlanRequest(QObject* page, TRequestSlot& slot, TPageRequests& requests, bool confirmed,
                     const QList<QAction*>& commands,
                     const std::function<TReqThread*(std::function<void(const TPlanResult&)>)>& make,
                     std::function<void(const TPlanResult&, const TPageRequestTag&)> done);
// The same for a page whose OnTestDone(reply, tag) takes the reply and whose Requests tags it.
template <class TPage>
void SendPagePlanRequest(TPage* page, TRequestSlot& slot, bool confirmed, const QList<QAction*>& commands,
                         const std::function<TReqThread*(std::function<void(const TPlanResult&)>)>& make)
{
    SendPlanRequest(page, slot, page->Requests, confirmed, commands, make,
                    [page](const TPlanResult& r, const TPageRequestTag& tag) { page->OnTestDone(r, tag); });
}

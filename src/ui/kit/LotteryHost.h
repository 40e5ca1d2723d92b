#pragma once
// The main window as the pages and windows see it. The main window implements TLotteryHost and
// registers itself; pages, frames and feature windows call it through LotteryHost() and never
// include the main window's header. Main thread only.

#include <cstdint>

enum TBetLotDetType : uint8_t;   // base/state/uAppVar.h

class QString;
class QWidget;

// What the pages and frames need of the main window.
class TLotteryHost {
public:
    virtual ~TLotteryHost() = default;
    // Whether a user is signed in, showing the log-in dialog when asked or needed; after a
    // log-in the window reloads the current page's settings (ReloadConfig) when MutiThread.
    virtual bool IsLogin(bool ShowLogin, bool MutiThread) = 0;
    // Redraws the status bar from CurUser.
    virtual void refreshBalance() = 0;
    // Asks the service for the balances and returns once the answer has been taken over
    // (CurUser and the status bar); purchases call it before comparing the cost.
    virtual void actrefreshaccountExecute() = 0;
    // The replay flag (复盘).
    virtual bool GetAllowregain() const = 0;
    virtual void SetAllowregain(bool value) = 0;
    // The window whose caption the pages set (LoadAgentInfo); also the context of calls a
    // page posts to the window.
    virtual QWidget* HostWindow() = 0;
    // Kind switches, run at once: the caller sets SelLotType, LotDetType and JcDgMode first.
    virtual void changelott() = 0;
    virtual void changeDclottype() = 0;
    virtual void changeJcTzlottype() = 0;
    // A page asks for another page: once the current event has been handled (the switch frees
    // the calling page and the control that asked), SelLotType, LotDetType and JcDgMode take
    // kind, detail and dgMode and the page is switched, between the two jingcai betting pages
    // (parlay and single-match proxy buying) and between the single-match win/draw/lose and
    // score pages by their pair switch, otherwise by the general one.
    virtual void RequestKind(uint8_t kind, TBetLotDetType detail, bool dgMode) = 0;
    // Puts the jingcai filter-model tab (0 "系统推荐注数", 1 "自定义注数") on an index; a change
    // runs the tab's change handler as a click would.
    virtual void SetJcFilterModel(int index) = 0;
    // The lottery picture bar: the hovered item forgotten (xflag 0) and the picture of the kind
    // on show (CurLotType, JcDgMode) drawn again.
    virtual void RedrawLotteryBar() = 0;
    // The settings strip above a jingcai page in the direct-betting layout: "过滤设置" on the
    // "level2panel" skin, the filter-model tab hidden.
    virtual void ShowJcBettingStrip() = 0;
    // Shows the mail pictures from CurUser.HasNewMail.
    virtual void RefreshInterMail() = 0;
    // The text of the status bar's message panel (an empty text clears it).
    virtual void SetStatusText(const QString& text) = 0;
};
// The registered main window; null when none (tests, or before the window exists).
TLotteryHost* LotteryHost();
void SetLotteryHost(TLotteryHost* host);

#pragma once
// The main window's running instant-parlay tools as the record windows see them. The main
// window registers its tool list (shell/uGuogTools) here; the launchers of the bet log and the
// batch panel (records/uGuogLaunch) ask it before a tool starts and register the tool they
// started. Tests give a tool list without a main window. Main thread only.

#include "platform/ProcessHelpers.h"

class TGuogHost {
public:
    virtual ~TGuogHost() = default;
    // Asked before a tool starts: 0 the tool with that window class and caption is open and has
    // come to the front; 1 the limit (GetGuogMaxCount) is reached; 2 a tool may start; 3 a test
    // plan's tool is open and this is a test plan too.
    virtual int QueryKxGuogStatus(const QString& AMainWndClassName, const QString& AMainWndCaption,
                                  bool AIsTestType) = 0;
    // Registers a started tool: the list owns the process handle from then on and closes the
    // tools at exit.
    virtual void SetKxGuogParam(TProcessHandle AProcessHandle, TWindowHandle AMainWndHandle,
                                const QString& AMainWndClassName, const QString& AMainWndCaption,
                                bool AIsTestType) = 0;
    // The most tools open at once.
    virtual int GetGuogMaxCount() const = 0;
};
// The registered tool list; null when none.
TGuogHost* GuogHost();
void SetGuogHost(TGuogHost* host);

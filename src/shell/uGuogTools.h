#pragma once
// The running instant-parlay tools of the main window: which may be started, bringing a running
// one back to the front, and closing them all at exit.

#include "platform/ProcessHelpers.h"
#include "ui/kit/GuogHost.h"

#include <QString>
#include <cstdint>
#include <vector>

// One running instant-parlay tool. The list owns the process handle and closes it when the
// entry is dropped.
struct TGuogInfo {
    TProcessHandle FGuogProcessHandle = NoProcess;
    TWindowHandle FGuogMainWndHandle = 0;
    QString FGuogMainWndClassName;
    QString FGuogMainWndCaption;
    bool FGuogIsTestType = false;
    bool operator==(const TGuogInfo&) const = default;
};

class TGuogToolList : public TGuogHost {
public:
    static constexpr int GuogMaxCount = 5;
    // The wait without limit.
    static constexpr uint32_t Infinite = 0xFFFFFFFFu;

    ~TGuogToolList() override;

    // Appends one entry; the caller asked QueryKxGuogStatus first.
    void SetKxGuogParam(TProcessHandle AProcessHandle, TWindowHandle AMainWndHandle, const QString& AMainWndClassName,
                        const QString& AMainWndCaption, bool AIsTestType) override;
    // 0: the tool is registered and was brought to the front; 1: the limit is reached; 2: a new
    // tool may start; 3: a test-plan tool is already registered.
    int QueryKxGuogStatus(const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType) override;
    int GetGuogMaxCount() const override { return GuogMaxCount; }

    // Asks every tool to close, waits up to ms, then terminates the rest and waits for them.
    void CloseGuogTools(uint32_t ms);
    // Waits in 100 ms steps, the message loop running, dropping the tools that have ended.
    // True when none is left.
    bool WaitGuogToolsExit(uint32_t ms);
    // Terminates every tool; the entries stay.
    void KillGuogTools();
    // Drops every entry, closing its handle.
    void Clear();

    const std::vector<TGuogInfo>& items() const { return FGuogInfoList; }

private:
    bool ActivateGuogWindow(const TGuogInfo& info);
    // Removes the given entries, closing their handles.
    void Drop(const std::vector<TGuogInfo>& gone);

    std::vector<TGuogInfo> FGuogInfoList;
};

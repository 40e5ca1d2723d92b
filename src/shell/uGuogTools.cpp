/*
 * Keeps a list of running tool processes and decides from it whether another may start.
 * QueryKxGuogStatus first prunes entries whose window is gone and then answers, while
 * SetKxGuogParam appends without a check of its own. At exit, CloseGuogTools posts a close to each
 * window, waits, and kills what remains. Drop and Clear close the process handles of the entries
 * they remove.
 */
#include "shell/uGuogTools.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

TGuogToolList::~TGuogToolList()
{
    Clear();
}

void TGuogToolList::SetKxGuogParam(TProcessHandle AProcessHandle, TWindowHandle AMainWndHandle,
                                   const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType)
{
    FGuogInfoList.push_back({AProcessHandle, AMainWndHandle, AMainWndClassName, AMainWndCaption, AIsTestType});
}

void TGuogToolList::Drop(const std::vector<TGuogInfo>& gone)
{
    // Relies on gone being taken from FGuogInfoList: equal sizes then mean that the whole list
    // goes.
    if (gone.size() == FGuogInfoList.size()) {
        Clear();
        return;
    }
    for (const TGuogInfo& info : gone) {
        const auto it = std::find(FGuogInfoList.begin(), FGuogInfoList.end(), info);
        if (it != FGuogInfoList.end()) {
            CloseProcessHandle(it->FGuogProcessHandle);
            FGuogInfoList.erase(it);
        }
    }
}

void TGuogToolList::Clear()
{
    for (const TGuogInfo& info : FGuogInfoList)
        CloseProcessHandle(info.FGuogProcessHandle);
    FGuogInfoList.clear();
}

bool TGuogToolList::ActivateGuogWindow(const TGuogInfo& info)
{
    return WindowRegistry::instance().restore(info.FGuogMainWndHandle);
}

int TGuogToolList::QueryKxGuogStatus(const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType)
{
    // Collected as copies first, because Drop erases from the vector this loop walks.
    std::vector<TGuogInfo> gone;
    for (const TGuogInfo& info : FGuogInfoList)
        if (FindWindowByName(info.FGuogMainWndClassName, info.FGuogMainWndCaption) == 0)
            gone.push_back(info);
    Drop(gone);

    const auto testCount = std::count_if(FGuogInfoList.begin(), FGuogInfoList.end(),
                                         [](const TGuogInfo& i) { return i.FGuogIsTestType; });
    const auto it = std::find_if(FGuogInfoList.begin(), FGuogInfoList.end(), [&](const TGuogInfo& i) {
        return i.FGuogMainWndClassName == AMainWndClassName && i.FGuogMainWndCaption == AMainWndCaption;
    });
    if (it != FGuogInfoList.end()) {
        const TGuogInfo info = *it;
        if (ActivateGuogWindow(info))
            return 0;
        // The window could not be restored, so its entry goes. That frees a place (5 entries
        // become 4), which is why 2 is returned without the limit check.
        Drop({info});
        return 2;
    }
    if (AIsTestType && testCount >= 1)
        return 3;
    // With 4 entries left a fifth may start (2); with 5 the answer is 1.
    return int(FGuogInfoList.size()) < GuogMaxCount ? 2 : 1;
}

bool TGuogToolList::WaitGuogToolsExit(uint32_t ms)
{
    // Counts the sleeps alone, not the time spent in event handlers, so the real wait can exceed
    // ms. A limit of 250 gives three passes (100, 200, 300), and a limit of 0 still gives one.
    uint32_t spent = 0;
    do {
        QThread::msleep(100);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        std::vector<TGuogInfo> ended;
        for (const TGuogInfo& info : FGuogInfoList)
            if (ProcessHasEnded(info.FGuogProcessHandle))
                ended.push_back(info);
        Drop(ended);
        spent += 100;
    } while (!FGuogInfoList.empty() && (ms == Infinite || spent < ms));
    return FGuogInfoList.empty();
}

void TGuogToolList::CloseGuogTools(uint32_t ms)
{
    for (const TGuogInfo& info : FGuogInfoList)
        WindowRegistry::instance().postClose(info.FGuogMainWndHandle);
    WaitGuogToolsExit(ms);
    if (!FGuogInfoList.empty()) {
        KillGuogTools();
        // Killing leaves the entries in place; this wait drops them and closes their handles once
        // the processes have ended.
        WaitGuogToolsExit(Infinite);
    }
}

void TGuogToolList::KillGuogTools()
{
    for (const TGuogInfo& info : FGuogInfoList)
        KillProcess(info.FGuogProcessHandle);
}

#pragma once
// What the client tells the service about itself (machine key, system name, screen, agent
// code), gathered once at start, and the start-up report "analyse.add" that sends it.

#include "base/net/uReq.h"
#include "platform/MachineFacts.h"

#include <QPointer>
#include <QString>

extern QString ClientOsName;
extern QString ClientColorBits;
extern QString ClientScreenSize;
extern QString ClientAgent;

// The computer name (at most 15 characters); empty when it cannot be read.
QString GetLocalComputerName();
// The machine id; the empty text when the id file opens but is empty; the computer name when
// it cannot be opened.
QString GetMachineGuidOrName();
// "WINDOWS " and the suffix the platform and version call for, upper-cased.
QString GetWindowsName(const MachineFacts::OsVersion& os);
QString GetWindowsName();
// The screen's width, "x" and height.
QString ScreenSizeText(int width, int height);

// Fills MachineKey, LogId and the Client* texts (program start, before any window); the
// program passes its primary screen (ui/kit/ScreenFacts), a program without one passes zeros.
void InitClientInfo(const MachineFacts::ScreenInfo& screen = {});
// The agent code from "vx520/user.dat" under the common data folder; "vx520" when the file or
// its key is missing. fileName overrides the file (tests).
QString ReadUserDat(const QString& fileName = QString());
// The file ReadUserDat reads by default.
QString UserDatFileName();

// The start-up report: a long-key job that fills itself, runs itself and handles its answer.
class TLogIDReq : public TKxReqJob {
    Q_OBJECT
public:
    TLogIDReq();
    // The answer (main thread): on success LogId := "logid" (0 when missing) and, under
    // ReqLock, ServerTime := "servertime" (the local time when missing or unreadable). A
    // failure changes nothing.
    static void OnGetDone(QObject* Sender, bool ADone, const QString& errdesc, const Json& Value, const Json& AID,
                          const QString& AElapsedTicks);
};

// Starts the report; the job frees itself. The pointer is for waiting on it (tests).
QPointer<TLogIDReq> StartLogIDReq();

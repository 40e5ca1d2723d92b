#pragma once
// Facts about this machine that the client reports to the service: a stable machine id, the
// host name, the operating system and the screen (the screen itself is read by ui/kit/ScreenFacts).

#include <QString>

namespace MachineFacts {
// The machine id (contents of /etc/machine-id, trimmed). ok is false when the file cannot be
// opened; an empty file gives the empty text with ok true.
QString MachineId(bool* ok = nullptr);
// The host name, at most 15 characters; empty when it cannot be read.
QString HostName();

enum class OsPlatform { Win32s, Win9x, WinNT, Other };
struct OsVersion {
    OsPlatform platform = OsPlatform::Other;
    int major = 0;
    int minor = 0;
};
// The operating system as QSysInfo reports it: Windows kernels as WinNT with their version,
// every other system as Other.
OsVersion CurrentOs();

struct ScreenInfo {
    int depth = 0;    // bits per pixel
    int width = 0;
    int height = 0;
};
}

/*
 * Holds one process-wide host pointer without owning it; registering null clears it.
 */
#include "ui/kit/GuogHost.h"

namespace {
TGuogHost* g_guogHost = nullptr;
}

TGuogHost* GuogHost()
{
    return g_guogHost;
}

void SetGuogHost(TGuogHost* host)
{
    g_guogHost = host;
}

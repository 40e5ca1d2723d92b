/*
 * Holds one process-wide host pointer, not owned; a later registration replaces it.
 */
#include "ui/kit/LotteryHost.h"

namespace {
TLotteryHost* g_host = nullptr;
}

TLotteryHost* LotteryHost()
{
    return g_host;
}

void SetLotteryHost(TLotteryHost* host)
{
    g_host = host;
}

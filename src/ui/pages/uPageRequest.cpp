/*
 * Sorts a finished request's outcome by whether its tag still belongs to the current selection and
 * was already a confirmed re-send.
 */
#include "ui/pages/uPageRequest.h"

TPageReplyAction TPageRequests::ReplyAction(const TPageRequestTag& tag, bool ok, bool isRepeat) const
{
    const bool current = IsCurrent(tag);
    if (ok)
        return current ? TPageReplyAction::Apply : TPageReplyAction::Stale;
    if (isRepeat && current && !tag.confirmed)
        return TPageReplyAction::AskRepeat;
    return TPageReplyAction::ShowError;
}

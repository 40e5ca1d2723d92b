#pragma once
// What a play page's plan request or purchase carries with it, so that its reply is handled
// for the selection it was made for.
//
// The page owns one TPageRequests and calls SelectionChanged() whenever what a reply would
// apply to changes: the picks, the issue, the play mode (and whatever else empties its code
// list). Each request is sent with Tag(); its end event asks ReplyAction(tag, r.ok, r.repeat)
// (a reply that only fills a view, such as a count, is simply dropped unless IsCurrent(tag)):
//
//   Apply      a success for the selection on show: fill the code list, plan id and hash.
//   Stale      a success for a selection that has changed since: leave the code list alone.
//              What the service did is still done: a save's charge is applied and shown.
//   AskRepeat  the service refused the plan as made before and the user has not yet confirmed
//              a re-send: ask (TRepeatDialog); "确定" sends the same request again with
//              Tag(true) and "cover" true.
//   ShowError  any other failure, a refusal of a confirmed re-send (it is only shown, never
//              asked again) and a repeat refusal for a changed selection (a re-send would make
//              the plan of the selection now on show, not the one refused).
//
// "confirmed" travels with the request instead of a process-wide flag, so a second request
// sent meanwhile does not inherit it and a failing confirmed re-send cannot ask again.
// Main thread; no widgets.

#include <cstdint>

struct TPageRequestTag {
    uint64_t generation = 0;   // the page's selection generation when the request was sent
    bool confirmed = false;    // a re-send after the user confirmed a repeat
};

enum class TPageReplyAction { Apply, Stale, AskRepeat, ShowError };

class TPageRequests {
public:
    void SelectionChanged() { ++m_generation; }

    TPageRequestTag Tag(bool confirmed = false) const { return {m_generation, confirmed}; }
    bool IsCurrent(const TPageRequestTag& tag) const { return tag.generation == m_generation; }

    // ok: the request succeeded; isRepeat: the service refused it as made before (the reply's
    // TPlanResult::repeat).
    TPageReplyAction ReplyAction(const TPageRequestTag& tag, bool ok, bool isRepeat) const;

private:
    uint64_t m_generation = 0;
};

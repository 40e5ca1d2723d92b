#pragma once
// The jingcai betting panel: the right part of the jingcai page in the direct-betting layout,
// where the user sets pass types and a multiple and buys at once. For now it is the panel's
// frame on TfaBetting: the multiple edit the page keeps in its settings ("MultiCode100"), the
// buy button and the follow-up filter link (both hidden while sales stop), and the hook through
// which it empties the page's web-filter codes. Its bet rows and pass boxes are not built yet.

#include "ui/pages/fraBet.h"

#include <functional>

class TfaJcBetting : public TfaBetting {
    Q_OBJECT
public:
    explicit TfaJcBetting(QWidget* AOwner = nullptr);

    // Set by the page: empties the page's codes from the web follow-up filter.
    std::function<void()> OnClearWebCodes;

    // Hides the buy button and the follow-up filter link (sales stopped).
    void HideBuying();
};

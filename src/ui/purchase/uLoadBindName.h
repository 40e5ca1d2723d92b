#pragma once
// The user's names on the partner sites (BoundSiteUsers, base/state/uAppVar.h): loaded from the
// service the first time a window needs one ("3003" id 0, api/Partner) and kept for the rest of
// the session. The partner binding page and the syndicate windows share this loader.
//
//   LoadBoundSiteUser(0);                      // waits, the message loop running
//   if (BoundSiteUsers[0].isEmpty()) ...       // not bound (or the service could not tell)
//
// Main thread. While the loader waits, other windows and completion handlers keep running; the
// caller keeps its own start control disabled meanwhile.

#include <QObject>
#include <QString>

struct TBoundUserResult;

class TLoadBindName : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The name the last load brought; empty when none is bound or the request failed.
    QString bindusername;

    // Empties bindusername, asks the service for the user's name on site, shows the hourglass
    // and waits for the answer. Returns false when no answer came (the application is closing).
    bool loadbindname(int site);
    void OnLoadBindNameDone(const TBoundUserResult& result);
};

// Loads the signed-in user's name on partner site 0, 1 or 2 into BoundSiteUsers[site]; a failed
// or empty answer clears it. Any other site does nothing and sends nothing.
void LoadBoundSiteUser(int site);

/*
 * Rejects a dialog on userLeft; the connection ends with the window.
 */
#include "ui/kit/uUserBound.h"

#include "session/uUserState.h"

#include <QDialog>

void CloseWhenUserLeaves(QDialog* window)
{
    QObject::connect(&TUserState::instance(), &TUserState::userLeft, window, [window] { window->reject(); });
}

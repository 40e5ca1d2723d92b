#pragma once
// Windows that show the signed-in user's own plans, records, partner names or money go with him:
// when he signs out or another user signs in (session/uUserState), such a window ends as its
// cancel would (QDialog::reject). A window says so once, when it is made:
//
//   CloseWhenUserLeaves(this);
//
// Main thread.

class QDialog;

void CloseWhenUserLeaves(QDialog* window);

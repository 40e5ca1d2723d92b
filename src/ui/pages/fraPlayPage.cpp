/*
 * Hands the owner to TfaLottery; the control pointers start null.
 */
#include "ui/pages/fraPlayPage.h"

TfaPlayPage::TfaPlayPage(QWidget* AOwner) : TfaLottery(AOwner) {}

#include "records/frmProjInfoJchhDs.h"

#include "ui/kit/SkinFactory.h"

#include <QLabel>

TfmProjInfoJchhDs::TfmProjInfoJchhDs(QWidget* owner) : TfmProjInfoJcDs(owner, true)
{
    clot = 10;
}

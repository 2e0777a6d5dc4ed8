#include "VLAutoUpdateSubmodulesDialogueViewController.h"

VLAutoUpdateSubmodulesDialogueViewController::VLAutoUpdateSubmodulesDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Auto-Update Submodules"));
    setMessageText(tr("Updates submodules that have been changed by the operation."));
    setSubmitButtonTitle(tr("Update"));
    setCancelButtonTitle(tr("Do Not Update"));
}

#include "VLDeleteRemotesDialogueViewController.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteRemotesDialogueViewController", source);
}

} // namespace

VLDeleteRemotesDialogueViewController::VLDeleteRemotesDialogueViewController(const QStringList& remoteNames,
                                                                             QObject* parent)
    : VLDialogueViewController(parent)
{
    setCancelButtonTitle(text("Cancel"));
    if (remoteNames.size() == 1) {
        // The user is sure which remote goes only when its name is there.
        setMessageTitle(text("Delete Remote Repository “%1”").arg(remoteNames.first()));
        setMessageText(
            text("Removes the references to this remote in your local repository. The remote repository "
                 "itself (on the corresponding remote server) will not be deleted."));
        setSubmitButtonTitle(text("Delete Remote"));
    } else {
        setMessageTitle(text("Delete Remote Repositories"));
        setMessageText(
            text("Removes the references to the selected remotes in your local repository. The remote "
                 "repositories (on the corresponding remote server) will not be deleted."));
        setSubmitButtonTitle(text("Delete Remotes"));
    }
}

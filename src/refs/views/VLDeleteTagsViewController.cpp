#include "VLDeleteTagsViewController.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteTagsViewController", source);
}

} // namespace

VLDeleteTagsViewController::VLDeleteTagsViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setCancelButtonTitle(text("Cancel"));
    setTagNames({});
}

void VLDeleteTagsViewController::setTagNames(const QStringList& tagNames)
{
    if (tagNames.size() == 1) {
        setMessageTitle(text("Delete Tag"));
        setMessageText(text("Deleting the tag will remove it from your local Git repository."));
        setSubmitButtonTitle(text("Delete Tag"));
    } else {
        setMessageTitle(text("Delete Tags"));
        setMessageText(text("Deleting the selected tags will remove them from your local Git repository."));
        setSubmitButtonTitle(text("Delete Tags"));
    }
}

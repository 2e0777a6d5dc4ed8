/*
 * Wraps the list of repositories found on disk in a dialogue whose submit button follows the
 * number of ticked ones.
 */
#include "VLBookmarksSeachLocalHardDriveViewController.h"

#include "VLSearchLocalHardDriveViewController.h"

VLBookmarksSeachLocalHardDriveViewController::VLBookmarksSeachLocalHardDriveViewController(QObject* parent)
    : VLDialogueViewController(parent)
    , m_list(std::make_unique<VLSearchLocalHardDriveViewController>())
{
    setMessageTitle(tr("Add Local Repositories"));
    setMessageText(tr("Velto detected the following Git repositories on your local hard drive. Check the ones you "
                      "want to manage with Velto."));
    setSubmitButtonTitle(tr("Add Repositories"));
    setShowsContentView(true);
    // The count is stored before the change is announced, because validatesSubmitButton() reads
    // the stored number and not the list; the other order would judge the button by the previous
    // selection.
    connect(m_list.get(), &VLSearchLocalHardDriveViewController::selectionDidChange, this, [this] {
        m_numberOfSelectedRepositories = m_list->allSelectedRepositoryURLs().size();
        validatesSubmitButtonDidChange();
    });
}

VLBookmarksSeachLocalHardDriveViewController::~VLBookmarksSeachLocalHardDriveViewController() = default;

QList<QUrl> VLBookmarksSeachLocalHardDriveViewController::selectedRepositoryURLs() const
{
    return m_list->allSelectedRepositoryURLs();
}

QWidget* VLBookmarksSeachLocalHardDriveViewController::loadContentView()
{
    // The list controller itself stays owned by m_list.
    return m_list->view();
}

/*
 * Shows the hard-drive search's list under a message and, on Next, passes the ticked repositories
 * to a bookmarks controller. The message follows the list: each listDidReload runs
 * updateMessageLabel(), which picks the text by whether the list is empty.
 */
#include "VLGettingStartedRepositoriesViewController.h"

#include "VLBookmarksController.h"
#include "VLSearchLocalHardDriveViewController.h"

#include <QLabel>
#include <QVBoxLayout>

VLGettingStartedRepositoriesViewController::VLGettingStartedRepositoriesViewController(QObject* parent)
    : VLGettingStartedDetailController(tr("Add Repositories"), parent)
    , m_list(std::make_unique<VLSearchLocalHardDriveViewController>())
    , m_bookmarksController(std::make_unique<VLBookmarksController>())
{
}

// Defined here because the header only declares the two classes held by unique_ptr, and deleting
// them needs their full definitions.
VLGettingStartedRepositoriesViewController::~VLGettingStartedRepositoriesViewController() = default;

QWidget* VLGettingStartedRepositoriesViewController::loadContentView()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageLabel = new QLabel(content);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setWordWrap(true);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_list->view(), 1);
    connect(m_list.get(), &VLSearchLocalHardDriveViewController::listDidReload, this,
            &VLGettingStartedRepositoriesViewController::updateMessageLabel);
    // Gives the label its text before the first reload is signalled, and covers repositories the
    // list already holds.
    updateMessageLabel();
    return content;
}

void VLGettingStartedRepositoriesViewController::updateMessageLabel()
{
    m_messageLabel->setText(
        m_list->allRepositoryURLs().isEmpty()
            ? tr("Velto has found no Git repositories on your local hard drive so far. You can "
                 "add repositories later in the repositories manager.")
            : tr("Velto detected the following Git repositories on your local hard drive. Check "
                 "the ones you want to manage with Velto."));
}

void VLGettingStartedRepositoriesViewController::viewDidAppear()
{
    VLGettingStartedDetailController::viewDidAppear();
    // The page is inside the getting-started window only once it appears; before it has a parent,
    // window() would answer the view itself.
    m_bookmarksController->setWindow(view()->window());
}

void VLGettingStartedRepositoriesViewController::didTriggeredNext()
{
    // Selection is read at this moment, so ticks changed later count only if Next is pressed on
    // this page again.
    const QList<QUrl> selected = m_list->allSelectedRepositoryURLs();
    if (!selected.isEmpty())
        m_bookmarksController->addBookmarksWithFileURLs(selected);
}

#include "VLBookmarksEmptySelectionViewController.h"

#include "VLBookmark.h"
#include "VLBookmarksController.h"
#include "VLBookmarksDropZoneDraggingValidator.h"
#include "VLBookmarksDropZoneView.h"
#include "VLImages.h"

#include "KDResponderChain.h"

#include <QAction>
#include <QVBoxLayout>

namespace {
constexpr int DropZoneMargin = 24;
} // namespace

VLBookmarksEmptySelectionViewController::VLBookmarksEmptySelectionViewController(
    VLBookmarksController& bookmarkController, QObject* parent)
    : VLEmptyViewController(parent)
    , m_bookmarkController(bookmarkController)
{
    setIconImage(VLImages::imageNamed(QStringLiteral("empty_view_icon_dropfolder")));
    setTitleText(tr("Drop Folder or URL\nto Add Git Repository"));
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    buttons.push_back(VLEmptyViewButton::buttonWithTitle(
        tr("Add"), [this] { m_bookmarkController.addBookmarkToParentBookmark(m_parentBookmark); }));
    buttons.push_back(VLEmptyViewButton::buttonWithTitle(
        tr("Create"), [this] { m_bookmarkController.createRepository(); }));
    buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Clone"), [this] {
        if (isViewLoaded())
            KDResponderChain::sendAction(QStringLiteral("cloneGitRepository:"), nullptr, view()->window());
    }));
    setButtons(std::move(buttons));
}

VLBookmarksEmptySelectionViewController::~VLBookmarksEmptySelectionViewController() = default;

QWidget* VLBookmarksEmptySelectionViewController::loadView()
{
    // The invitation sits inside the zone, so that a drop anywhere on it counts.
    auto* zone = new VLBookmarksDropZoneView;
    auto* layout = new QVBoxLayout(zone);
    layout->setContentsMargins(DropZoneMargin, DropZoneMargin, DropZoneMargin, DropZoneMargin);
    layout->addWidget(VLEmptyViewController::loadView());
    zone->setFileURLsHandler(
        [this](const QList<QUrl>& fileURLs) { dropZoneViewDidReceiveFileURLs(fileURLs); });
    zone->setRemoteURLHandler(
        [this](const QString& remoteURLString) { dropZoneViewDidReceiveRemoteURLString(remoteURLString); });
    m_dropZoneView = zone;
    return zone;
}

void VLBookmarksEmptySelectionViewController::dropZoneViewDidReceiveFileURLs(const QList<QUrl>& fileURLs)
{
    if (fileURLs.isEmpty())
        return;
    if (view()->window())
        m_bookmarkController.setWindow(view()->window());
    m_bookmarkController.addBookmarksWithFileURLs(fileURLs, m_parentBookmark, 0);
}

void VLBookmarksEmptySelectionViewController::dropZoneViewDidReceiveRemoteURLString(
    const QString& remoteURLString)
{
    // Checked here as well: whatever hands a text in, only a remote git may clone from goes on, and
    // nothing is cloned without the user's word in the dialogue.
    if (!VLBookmarksDropZoneDraggingValidator::isCloneableRemoteURLString(remoteURLString))
        return;
    // The URL travels as the sender's data, as a menu item's represented object would.
    QAction request;
    request.setData(remoteURLString);
    KDResponderChain::sendAction(QStringLiteral("cloneRepositoryAtURL:"), &request, view()->window());
}

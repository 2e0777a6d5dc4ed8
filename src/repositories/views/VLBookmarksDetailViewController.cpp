/*
 * Keeps a header with icon and title on screen and swaps the widget below it to suit the state of
 * the bookmark's repository. A new bookmark or a clone notification leads to update(), whose
 * overrides build on one another: prepareForUpdate picks the content type, updateViewState records
 * it with the bookmark's ID, and updateViewComponents calls swapContent if either changed. They
 * must run in that order, as each reads what the one before it set.
 */
#include "VLBookmarksDetailViewController.h"

#include "VLBookmark.h"
#include "VLBookmarksRepositoryViewController.h"
#include "VLCloneProgressViewFactory.h"
#include "VLElidingLabel.h"
#include "VLEmptyView.h"
#include "VLGeneralViewStyles.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitRepository.h"
#include "VLImages.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr char ContentViewTypeKey[] = "contentViewType";
constexpr char BookmarkIDKey[] = "bookmarkID";
} // namespace

VLBookmarksDetailViewController::VLBookmarksDetailViewController(VLBookmarksController& bookmarkController,
                                                                 QObject* parent)
    : VLViewController(parent)
    , m_repositoryViewController(std::make_unique<VLBookmarksRepositoryViewController>(bookmarkController))
{
    // A clone's start and end swap the content without a change of bookmark.
    m_cloneActivitiesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneActivitiesDidUpdateNotification), nullptr, [this](const Notification&) {
            // Without a loaded view there is nothing to refresh: viewDidLoad makes the first
            // update.
            if (isViewLoaded())
                update();
        });
}

// Defined here because the unique_ptr member needs the complete type of
// VLBookmarksRepositoryViewController to delete it, and the header only declares it.
VLBookmarksDetailViewController::~VLBookmarksDetailViewController() = default;

void VLBookmarksDetailViewController::setBookmark(const std::shared_ptr<VLBookmark>& bookmark)
{
    m_bookmark = bookmark;
    update();
    // A rename reaches the header even when nothing else changed.
    if (m_titleLabel)
        m_titleLabel->setText(bookmarkTitle());
}

QString VLBookmarksDetailViewController::bookmarkTitle() const
{
    if (!m_bookmark)
        return tr("No Bookmark Selected");
    if (!m_bookmark->name().isEmpty())
        return m_bookmark->name();
    const auto repository = m_bookmark->repository();
    return repository ? repository->name() : QString();
}

QWidget* VLBookmarksDetailViewController::loadView()
{
    // Returned without a parent; the labels and the content area are its descendants and go when
    // it is deleted.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLBookmarksDetailView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(view);
    header->setObjectName(QStringLiteral("bookmarkHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 16, 20, 8);
    m_iconLabel = new QLabel(header);
    m_iconLabel->setPixmap(VLImages::folderIcon().pixmap(32, 32));
    // A long name is cut: its width would widen the pane and squeeze the list beside it.
    m_titleLabel = new VLElidingLabel(header);
    m_titleLabel->setObjectName(QStringLiteral("bookmarkTitle"));
    QFont font = m_titleLabel->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    m_titleLabel->setFont(font);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, VLViewStyles::general().headerTextColor);
    m_titleLabel->setPalette(palette);
    headerLayout->addWidget(m_iconLabel);
    headerLayout->addWidget(m_titleLabel, 1);
    layout->addWidget(header);
    m_contentView = new QWidget(view);
    m_contentView->setObjectName(QStringLiteral("bookmarkContent"));
    auto* contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentView, 1);
    return view;
}

void VLBookmarksDetailViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    update();
}

void VLBookmarksDetailViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    // Covers both no bookmark and a bookmark without a repository, so the other two types imply a
    // repository that is not null.
    if (!repository)
        m_contentViewType = VLBookmarksDetailContentViewType::Empty;
    else if (repository->isCloning())
        m_contentViewType = VLBookmarksDetailContentViewType::CloneProgress;
    else
        m_contentViewType = VLBookmarksDetailContentViewType::Repository;
}

void VLBookmarksDetailViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setInteger(QString::fromLatin1(ContentViewTypeKey), qint64(m_contentViewType));
    viewState().setObject(QString::fromLatin1(BookmarkIDKey),
                          m_bookmark ? m_bookmark->objectID().uriRepresentation().toString() : QString());
}

void VLBookmarksDetailViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    m_titleLabel->setText(bookmarkTitle());
    // A clone notification updates the pane with the same ID, so the repository view is not given
    // its bookmark again.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(BookmarkIDKey))) {
        m_repositoryViewController->setBookmark(m_bookmark);
        m_repositoryViewController->update();
    }
    // The ID matters even when the type stays: going from one cloning repository to another needs
    // a different progress view.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(ContentViewTypeKey)) ||
        viewState().hasChangedValueForKey(QString::fromLatin1(BookmarkIDKey)))
        swapContent();
}

void VLBookmarksDetailViewController::swapContent()
{
    QWidget* wanted = nullptr;
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    // The weak pointer remembers whose progress is shown without keeping that repository alive.
    // Once it has expired it locks to null, which differs from the repository at hand, so a new
    // controller is made.
    if (m_contentViewType == VLBookmarksDetailContentViewType::CloneProgress &&
        m_cloneProgressRepository.lock() != repository) {
        m_cloneProgressViewController =
            VLCloneProgressViewFactory::makeCloneProgressViewController(repository);
        m_cloneProgressRepository = repository;
    }
    if (m_contentViewType == VLBookmarksDetailContentViewType::Repository) {
        wanted = m_repositoryViewController->view();
    } else if (m_contentViewType == VLBookmarksDetailContentViewType::CloneProgress &&
               m_cloneProgressViewController) {
        wanted = m_cloneProgressViewController->view();
    } else {
        // Also the fallback when the factory returned no progress controller. The view is made on
        // first need and reused.
        if (!m_emptyView)
            m_emptyView = new VLEmptyView(m_contentView);
        wanted = m_emptyView;
    }
    auto* layout = static_cast<QVBoxLayout*>(m_contentView->layout());
    // The wanted widget may already be in place, for instance when one ready repository follows
    // another; then nothing is hidden or shown.
    if (layout->count() > 0 && layout->itemAt(0)->widget() == wanted)
        return;
    while (layout->count() > 0) {
        QWidget* old = layout->takeAt(0)->widget();
        // Leaving the layout does not change the widget's parent, so it would stay visible in the
        // content area. It is hidden but kept, as a later swap may show it again.
        old->hide();
    }
    layout->addWidget(wanted);
    // Needed for a widget that an earlier swap hid: adding it to a layout does not undo hide().
    wanted->show();
}

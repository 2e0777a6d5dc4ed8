/*
 * Joins the bookmark outline to a stack of three panes and picks the pane from the outline's
 * selection. updateViewState reduces the selection to a pane type, a count and an identifier, and
 * updateViewComponents then touches only what depends on a value that changed. The sidebar
 * controller owns the bookmarks controller that the empty and detail panes, the undo controller
 * and the reload command all go through, so it has to outlive its users here.
 */
#include "VLBookmarksViewController.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarksController.h"
#include "VLBookmarksDetailViewController.h"
#include "VLBookmarksEmptySelectionViewController.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksTouchBarController.h"
#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewController.h"
#include "VLImages.h"
#include "VLNavigationController.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// These keys name the values that updateViewState writes and updateViewComponents checks for
// changes. A value stored under one key but checked under another would leave its pane stale.
constexpr char DetailViewTypeKey[] = "detailViewType";
constexpr char SelectedObjectsCountKey[] = "selectedObjectsCount";
constexpr char SelectedBookmarkIDKey[] = "selectedBookmarkID";
} // namespace

// The sidebar is the first member declared, so it is built before the panes that take its
// bookmarks controller by reference, and destroyed after them. Moving its declaration down would
// break both.
VLBookmarksViewController::VLBookmarksViewController(QObject* parent)
    : VLNavigableViewController(QStringLiteral("mainView.Bookmarks"), parent)
    , m_sidebarViewController(std::make_unique<VLBookmarksSidebarViewController>())
    , m_emptySelectionViewController(std::make_unique<VLBookmarksEmptySelectionViewController>(
          m_sidebarViewController->bookmarkController()))
    , m_multipleSelectionViewController(std::make_unique<VLEmptyViewController>())
{
    m_detailViewController =
        std::make_unique<VLBookmarksDetailViewController>(m_sidebarViewController->bookmarkController());

    m_multipleSelectionViewController->setIconImage(
        VLImages::imageNamed(QStringLiteral("empty_view_icon_multiple_files_selected")));
    std::vector<std::unique_ptr<VLEmptyViewButton>> deleteButton;
    // The button runs the sidebar's own delete command, the same one the touch bar sends, so
    // deletion has one path whichever control starts it.
    deleteButton.push_back(VLEmptyViewButton::buttonWithTitle(tr("Delete"), [this] {
        m_sidebarViewController->performAction(QStringLiteral("deleteBookmarks:"), nullptr);
    }));
    m_multipleSelectionViewController->setButtons(std::move(deleteButton));
    registerCommands();
}

// The pointer leads into the sidebar's bookmarks controller and is valid only as long as this
// controller lives.
VLUndoController* VLBookmarksViewController::undoController() const
{
    return &m_sidebarViewController->bookmarkController().undoController();
}

// Built on the first request and kept. It holds a bare pointer to the sidebar, which is declared
// earlier and therefore destroyed later.
VLTouchBarController* VLBookmarksViewController::contentTouchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLBookmarksTouchBarController>(m_sidebarViewController.get());
    return m_touchBarController.get();
}

// Defined here because the header only forward-declares the controllers, and unique_ptr needs
// their complete types to delete them.
VLBookmarksViewController::~VLBookmarksViewController() = default;

const std::shared_ptr<VLBookmark>& VLBookmarksViewController::emptySelectionParentBookmark() const
{
    return m_emptySelectionViewController->parentBookmark();
}

// The name equals the one the constructor passes to the base class. Each call of the factory makes
// a new controller.
void VLBookmarksViewController::registerContentViewControllerFactory()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QStringLiteral("mainView.Bookmarks"), [] { return std::make_unique<VLBookmarksViewController>(); });
}

QWidget* VLBookmarksViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLBookmarksView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, view);
    m_splitter->setObjectName(QStringLiteral("VLBookmarksViewController"));
    m_splitter->setChildrenCollapsible(false);
    // The outline must go in first: the stretch factors below go by index, 0 for the outline and 1
    // for the panes, so extra width goes to the panes.
    m_splitter->addWidget(m_sidebarViewController->view());
    // The detail and multiple-selection panes are built when first shown (updateViewComponents):
    // a start shows the empty selection's.
    m_contentStack = new QStackedWidget(m_splitter);
    // The first widget added to a stack becomes its current one, so the empty pane shows without a
    // further call.
    m_contentStack->addWidget(m_emptySelectionViewController->view());
    m_splitter->addWidget(m_contentStack);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({260, 640});
    layout->addWidget(m_splitter);
    return view;
}

void VLBookmarksViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    connect(m_sidebarViewController.get(), &VLBookmarksSidebarViewController::selectionDidChange, this,
            [this] {
                // update() hands over a bookmark only when the selected identifier changes. The
                // same bookmark with new values passes that check unnoticed, hence the direct call
                // below.
                update();
                // A bookmark renamed or a repository validated again shows its new values.
                if (m_detailViewType == VLBookmarksDetailViewType::Detail)
                    m_detailViewController->setBookmark(m_sidebarViewController->selectedBookmark());
            });
    update();
}

void VLBookmarksViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    view()->window()->setWindowTitle(tr("Repositories"));
    // The load has just read the rows, and the sidebar follows every change of the bookmarks from
    // then on: the first appearance would read the same rows again before the window's first paint.
    if (m_hasAppeared)
        m_sidebarViewController->reloadBookmarks();
    m_hasAppeared = true;
    update();
}

void VLBookmarksViewController::registerCommands()
{
    // Unlike a later appearance, which only reloads the rows, this command also has the bookmarks
    // validated.
    registerAction(QStringLiteral("reload:"), [this](QObject*) {
        m_sidebarViewController->reloadBookmarks();
        m_sidebarViewController->bookmarkController().validateBookmarks();
    });
}

bool VLBookmarksViewController::showBookmarkWithID(const QString& bookmarkIdentifier)
{
    VL_PARAMETER_ASSERT(!bookmarkIdentifier.isEmpty(), "bookmarkID");
    // Selecting the row would emit selectionDidChange and run the connected update as well. With
    // the signal blocked, the update() below is the only one, and a failed lookup causes none.
    const QSignalBlocker blocker(m_sidebarViewController.get());
    if (!m_sidebarViewController->selectBookmarkWithID(bookmarkIdentifier))
        return false;
    update();
    return true;
}

// One selected group gives the type Empty with count 1 and the group's identifier. Going from no
// selection to that group thus keeps the pane but changes its parent.
void VLBookmarksViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    const auto selected = m_sidebarViewController->selectedObjects();
    auto type = VLBookmarksDetailViewType::Empty;
    if (selected.size() == 1 && !selected.first()->isBookmarkFolder())
        type = VLBookmarksDetailViewType::Detail;
    else if (selected.size() > 1)
        type = VLBookmarksDetailViewType::MultipleSelection;
    m_detailViewType = type;
    viewState().setInteger(QString::fromLatin1(DetailViewTypeKey), qint64(type));
    viewState().setInteger(QString::fromLatin1(SelectedObjectsCountKey), qint64(selected.size()));
    // The identifier is empty for several bookmarks as for none. Going from two selected to three
    // changes only the count, so just the title of the multiple-selection pane is refreshed.
    viewState().setObject(QString::fromLatin1(SelectedBookmarkIDKey),
                          selected.size() == 1 ? selected.first()->objectID().uriRepresentation().toString()
                                               : QString());
}

void VLBookmarksViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    const auto selected = m_sidebarViewController->selectedBookmark();
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedBookmarkIDKey))) {
        // A repository, several rows or no selection resets the parent to null, so that bookmarks
        // added later don't land in a group selected before.
        m_emptySelectionViewController->setParentBookmark(selected && selected->isBookmarkFolder() ? selected
                                                                                                : nullptr);
        if (m_detailViewType == VLBookmarksDetailViewType::Detail)
            m_detailViewController->setBookmark(selected);
    }
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedObjectsCountKey)))
        m_multipleSelectionViewController->setTitleText(
            tr("%1 items selected").arg(m_sidebarViewController->selectedItems().size()));
    // The stack is null until loadView has run.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(DetailViewTypeKey)) && m_contentStack) {
        QWidget* pane = m_emptySelectionViewController->view();
        if (m_detailViewType == VLBookmarksDetailViewType::Detail)
            pane = m_detailViewController->view();
        else if (m_detailViewType == VLBookmarksDetailViewType::MultipleSelection)
            pane = m_multipleSelectionViewController->view();
        // indexOf gives -1 for a pane not yet in the stack. Once added, a pane stays there, and
        // later changes only switch to it.
        if (m_contentStack->indexOf(pane) < 0)
            m_contentStack->addWidget(pane);
        m_contentStack->setCurrentWidget(pane);
    }
    // Comes last, so the panes already match the new selection when the navigation controller, if
    // there is one, reloads.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedBookmarkIDKey)))
        if (const auto controller = navigationController())
            controller->reload(*this);
}

/*
 * Makes a window's toolbar items, groups and search field, and decides which of them are shown.
 * The saved configuration, the parent repository and running clones lead to rebuildToolbar(),
 * which sets the whole bar anew. Enabling, the Alt key and the repository go through m_state
 * instead, where update() acts on the values that changed and then commits them. The items exist
 * before a toolbar is set, so most entry points test m_toolbar; itemIdentifiers() and
 * rebuildToolbar() need one and leave that test to their callers.
 */
#include "VLToolbarController.h"

#include "Assert.h"
#include "FetchRequest.h"
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitRepository.h"
#include "VLKeyEventObserver.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuGenerator.h"
#include "VLToolbar.h"
#include "VLToolbarCustomizationDialog.h"
#include "VLToolbarImageEngine.h"
#include "VLToolbarItem.h"
#include "VLToolbarItemGroup.h"
#include "VLTouchBarStripView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

const char ToolbarEnabledKey[] = "toolbarEnabled";
const char ShowsAlternateKey[] = "showsAlternateToolbarActions";
const char IconOnlyKey[] = "toolbarDisplayModeIconOnly";
const char RepositoryKey[] = "repository";

} // namespace

// The clone flag starts from its saved value, so the first build can show the item before the
// background count has answered. The handle wraps this controller with a deleter that does
// nothing: the key observer can hold it without ever deleting the controller.
VLToolbarController::VLToolbarController()
    : m_showsCloneItem(UserDefaults::standardUserDefaults().boolForKey(
          QString::fromLatin1(VLUserDefaultsToolbarShowsCloneItem)))
    , m_keyEventObservingHandle(static_cast<VLKeyEventObserving*>(this), [](VLKeyEventObserving*) {})
{
    makeCatalogue();
    m_cloneActivitiesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneActivitiesDidUpdateNotification), nullptr,
        [this](const Notification&) { updateCloneToolbarItemVisibility(); });
}

VLToolbarController::~VLToolbarController()
{
    // Key events have to stop before the members their handlers use are destroyed.
    if (m_keyEventObserver)
        m_keyEventObserver->stopObserving();
}

VLToolbar* VLToolbarController::toolbar() const
{
    return m_toolbar;
}

void VLToolbarController::setToolbar(VLToolbar* toolbar)
{
    m_toolbar = toolbar;
    if (!toolbar)
        return;
    // Only under this policy does a widget emit customContextMenuRequested, on which the menu
    // below depends.
    toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showToolbarMenu(m_toolbar->mapToGlobal(position)); });
    // Every window's toolbar of one identifier shows the configuration customised in any of them.
    m_configurationObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsDidChangeNotification), &UserDefaults::standardUserDefaults(),
        [this](const Notification& notification) {
            // The observer hears of changes to other keys as well, so the key is compared with
            // this toolbar's identifier. A change posted off the main thread is passed over,
            // because widgets may be touched only on the main thread.
            if (m_toolbar && MainQueue::isMainThread() &&
                notification.userInfo.value(QString::fromLatin1(UserDefaultsChangedKeyKey)).toString() ==
                    m_toolbar->identifier())
                rebuildToolbar();
        });
    rebuildToolbar();
}

QStringList VLToolbarController::offeredItemIdentifiers()
{
    // The default set's separator, which follows the sidebar, can be put back too.
    return allowedItemIdentifiers() << QString::fromLatin1(VLToolbarSidebarTrackingSeparatorItemIdentifier);
}

QStringList VLToolbarController::itemIdentifiers() const
{
    // The saved configuration is outside input: only identifiers still offered stay.
    const QStringList saved = UserDefaults::standardUserDefaults().stringListForKey(m_toolbar->identifier());
    const QStringList allowed = offeredItemIdentifiers();
    QStringList identifiers;
    // Order is kept, and a repeated identifier stays only if it is a space: Refresh, Space,
    // Refresh, Space gives Refresh, Space, Space. An item is a single action or widget that cannot
    // stand in the bar twice, while the toolbar makes a new widget for each space.
    for (const QString& identifier : saved) {
        const bool isSpace = identifier == QLatin1String(VLToolbarFlexibleSpaceItemIdentifier) ||
                             identifier == QLatin1String(VLToolbarSpaceItemIdentifier);
        if (allowed.contains(identifier) && (isSpace || !identifiers.contains(identifier)))
            identifiers << identifier;
    }
    // An empty saved list means the default set. A list whose identifiers were all filtered out
    // stays empty and does not fall back to it.
    return saved.isEmpty() ? defaultItemIdentifiers() : identifiers;
}

void VLToolbarController::setItemIdentifiers(const QStringList& identifiers)
{
    if (!m_toolbar)
        return;
    // The default set is kept as the absence of a saved value, so a toolbar at its defaults
    // follows later changes to defaultItemIdentifiers(), while a customised one keeps its own
    // list.
    if (identifiers == defaultItemIdentifiers())
        UserDefaults::standardUserDefaults().removeObject(m_toolbar->identifier());
    else
        UserDefaults::standardUserDefaults().setValue(m_toolbar->identifier(), identifiers);
    rebuildToolbar();
}

void VLToolbarController::rebuildToolbar()
{
    QStringList identifiers = itemIdentifiers();
    // The situation's items are the controller's own and never part of the saved configuration.
    if (m_showsParentRepositoryItem)
        identifiers.prepend(QString::fromLatin1(VLToolbarParentRepositoryItemIdentifier));
    if (m_showsCloneItem) {
        // The clone item goes last, or just before a search field that is last. The default set
        // has 13 identifiers ending in search, so without the parent item the clone item is
        // inserted at index 12 and search moves to 13.
        const bool searchIsLast =
            !identifiers.isEmpty() && identifiers.last() == QLatin1String("VLToolbarItemIdentifierSearch");
        identifiers.insert(identifiers.size() - (searchIsLast ? 1 : 0),
                           QString::fromLatin1(VLToolbarCloneItemIdentifier));
    }
    m_toolbar->setItems(identifiers,
                        [this](const QString& identifier) { return itemForItemIdentifier(identifier); });
    // An item outside the bar is not reached when the others switch between default and alternate
    // command, so after a rebuild the current choice is applied again to all that are now in it.
    // Either call validates the items as well.
    const bool alternate = m_toolbarEnabled && m_showsAlternateToolbarActions;
    if (alternate)
        m_toolbar->showAlternateItems(m_toolbarDisplayModeIconOnly);
    else
        m_toolbar->showDefaultItems(m_toolbarDisplayModeIconOnly);
}

void VLToolbarController::showToolbarMenu(const QPoint& position)
{
    QMenu menu;
    menu.addAction(tr("Customize Toolbar…"), this, [this] { customizeToolbar(); });
    QAction* strip = menu.addAction(tr("Show Touch Bar Strip"));
    strip->setObjectName(QStringLiteral("showTouchBarStrip"));
    strip->setCheckable(true);
    const QString key = QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip);
    strip->setChecked(UserDefaults::standardUserDefaults().boolForKey(key));
    // Connected only after setChecked(), whose own toggled signal would otherwise write the
    // setting straight back. The setting is shared, so the strips of all main windows are updated,
    // not just this one's.
    connect(strip, &QAction::toggled, this, [key](bool shows) {
        UserDefaults::standardUserDefaults().setValue(key, shows);
        for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers())
            controller->updateTouchBarStripVisibility();
    });
    // exec() returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(position);
}

void VLToolbarController::customizeToolbar()
{
    if (!m_toolbar)
        return;
    const QStringList offered = offeredItemIdentifiers();
    QStringList labels;
    // Labels are matched to identifiers by position, so both lists need the same length and order.
    for (const QString& identifier : offered)
        labels << paletteLabelForItemIdentifier(identifier);
    // Opened as every sheet is, returning at once: run in an event loop of its own, its OK waited
    // for any customisation opened after it in another window to close first.
    auto* dialog = new VLToolbarCustomizationDialog(offered, labels, itemIdentifiers(), defaultItemIdentifiers(),
                                                    m_toolbar->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The result arrives after this method has returned, when the window may have closed and taken
    // the controller or the dialog with it. Both are therefore held weakly and tested before the
    // dialog's list is read.
    KDBeginSheet(dialog, m_toolbar->window(), [controller = QPointer(this), dialog = QPointer(dialog)](int result) {
        if (result == QDialog::Accepted && controller && dialog)
            controller->setItemIdentifiers(dialog->itemIdentifiers());
    });
}

QString VLToolbarController::paletteLabelForItemIdentifier(const QString& identifier) const
{
    // Spaces, the separator and the search field are in neither m_groups nor m_items, so they get
    // their names here before the lookups.
    if (identifier == QLatin1String(VLToolbarFlexibleSpaceItemIdentifier))
        return tr("Flexible Space");
    if (identifier == QLatin1String(VLToolbarSpaceItemIdentifier))
        return tr("Space");
    if (identifier == QLatin1String(VLToolbarSidebarTrackingSeparatorItemIdentifier))
        return tr("Separator");
    if (identifier == QLatin1String("VLToolbarItemIdentifierSearch"))
        return tr("Search");
    // A group is named after its subitems: the stashes group reads "Apply Stash, Save Stash".
    if (VLToolbarItemGroup* group = m_groups.value(identifier)) {
        QStringList labels;
        for (VLToolbarItem* item : group->subitems())
            labels << item->paletteLabel();
        return labels.join(QStringLiteral(", "));
    }
    const VLToolbarItem* item = m_items.value(identifier);
    // An identifier found nowhere is shown as it is, so the palette entry is not blank.
    return item ? item->paletteLabel() : identifier;
}

void VLToolbarController::updateParentRepositoryItemVisibility()
{
    const auto repository = m_repository.lock();
    const bool shows = repository && repository->parentRepository();
    if (shows == m_showsParentRepositoryItem)
        return;
    // The flag is set even without a toolbar, and the build in setToolbar() then picks it up.
    m_showsParentRepositoryItem = shows;
    if (m_toolbar)
        rebuildToolbar();
}

void VLToolbarController::setServicesSelectedState(bool selected)
{
    setItemSelectedState(QStringLiteral("VLToolbarItemIdentifierServices"), selected);
}

void VLToolbarController::setBookmarksSelectedState(bool selected)
{
    setItemSelectedState(QStringLiteral("VLToolbarItemIdentifierBookmarks"), selected);
}

void VLToolbarController::setItemSelectedState(const QString& identifier, bool selected)
{
    // The identifier has to be one that makeCatalogue() registered, as those of both callers are,
    // because the pointer is used directly.
    VLToolbarItem* item = m_items.value(identifier);
    // Only a checkable action can show a checked state, so this comes first.
    item->setCheckable(true);
    item->setChecked(selected);
}

void VLToolbarController::updateCloneToolbarItemVisibility()
{
    // Counted as clone activities are created and removed, and whenever the toolbar is enabled.
    const auto main = ManagedObjectContext::mainContext();
    if (!main)
        return;
    // The counting context is kept from call to call and made anew only when the main context uses
    // another store coordinator; a count through the old one would look at the wrong store.
    if (!m_cloneCountContext ||
        m_cloneCountContext->persistentStoreCoordinator() != main->persistentStoreCoordinator())
        m_cloneCountContext =
            ManagedObjectContext::create(ConcurrencyType::PrivateQueue, main->persistentStoreCoordinator());
    // The count runs on the context's private queue, so the main thread does not wait for the
    // store. The closure carries its own copy of the context pointer and does not read the member
    // from that queue; the controller is held weakly and looked at only back on the main thread.
    m_cloneCountContext->perform([context = m_cloneCountContext, controller = QPointer(this)] {
        // A count that fails is taken as 0, the same as having no clones.
        const bool shows =
            context->count(FetchRequest(VLGitCloneActivity::entityName()), nullptr).value_or(0) > 0;
        MainQueue::async([controller, shows] {
            // The comparison is made here and not before the count, because an earlier count may
            // have changed the flag in the meantime. An unchanged result costs neither a write nor
            // a rebuild.
            if (!controller || shows == controller->m_showsCloneItem)
                return;
            controller->m_showsCloneItem = shows;
            UserDefaults::standardUserDefaults().setValue(
                QString::fromLatin1(VLUserDefaultsToolbarShowsCloneItem), shows);
            if (controller->m_toolbar)
                controller->rebuildToolbar();
        });
    });
}

QStringList VLToolbarController::defaultItemIdentifiers()
{
    // The order is the order in the bar, and setItemIdentifiers() compares against this exact
    // list. An identifier added here also has to be offered: the default set is returned
    // unfiltered, but a customised copy of it loses whatever offeredItemIdentifiers() does not
    // contain.
    return {QString::fromLatin1(VLToolbarFlexibleSpaceItemIdentifier),
            QStringLiteral("VLToolbarItemGroupIdentifierDashboard"),
            QString::fromLatin1(VLToolbarSidebarTrackingSeparatorItemIdentifier),
            QStringLiteral("VLToolbarItemIdentifierQuickOpen"),
            QStringLiteral("VLToolbarItemGroupIdentifierNavigation"),
            QString::fromLatin1(VLToolbarFlexibleSpaceItemIdentifier),
            QStringLiteral("VLToolbarItemIdentifierQuickActions"),
            QStringLiteral("VLToolbarItemGroupIdentifierSync"),
            QStringLiteral("VLToolbarItemGroupIdentifierMerge"),
            QStringLiteral("VLToolbarItemGroupIdentifierStashes"),
            QStringLiteral("VLToolbarItemIdentifierGitFlow"),
            QStringLiteral("VLToolbarItemIdentifierRefresh"),
            QStringLiteral("VLToolbarItemIdentifierSearch")};
}

QStringList VLToolbarController::allowedItemIdentifiers()
{
    // The parent repository and clone items are left out on purpose of the filter in
    // itemIdentifiers(): a saved list cannot bring them in, so rebuildToolbar() adds each at most
    // once. Items such as Fetch can be placed only through their group, which keeps one action
    // from being placed twice.
    return {QStringLiteral("VLToolbarItemGroupIdentifierDashboard"),
            QStringLiteral("VLToolbarItemGroupIdentifierNavigation"),
            QStringLiteral("VLToolbarItemIdentifierQuickOpen"),
            QStringLiteral("VLToolbarItemIdentifierQuickActions"),
            QStringLiteral("VLToolbarItemGroupIdentifierSync"),
            QStringLiteral("VLToolbarItemGroupIdentifierMerge"),
            QStringLiteral("VLToolbarItemGroupIdentifierStashes"),
            QStringLiteral("VLToolbarItemIdentifierRefresh"),
            QStringLiteral("VLToolbarItemIdentifierSearch"),
            QStringLiteral("VLToolbarItemIdentifierCreateBranch"),
            QStringLiteral("VLToolbarItemIdentifierOpenInFinder"),
            QStringLiteral("VLToolbarItemIdentifierOpenInTerminal"),
            QStringLiteral("VLToolbarItemIdentifierForcePush"),
            QStringLiteral("VLToolbarItemIdentifierGerritPush"),
            QStringLiteral("VLToolbarItemIdentifierPushTo"),
            QStringLiteral("VLToolbarItemIdentifierGitFlow"),
            QString::fromLatin1(VLToolbarFlexibleSpaceItemIdentifier),
            QString::fromLatin1(VLToolbarSpaceItemIdentifier)};
}

VLToolbarItem* VLToolbarController::makeItem(const QString& identifier, const QString& label,
                                             const QString& toolTip, VLToolbarImageEngine::Image image,
                                             const QString& action)
{
    auto* item = new VLToolbarItem(identifier, this);
    item->setText(label);
    item->setToolTip(toolTip);
    item->setIcon(VLToolbarImageEngine::icon(image));
    item->setDefaultAction(action);
    item->setDefaultToolTip(toolTip);
    // For Fetch this gives "Fetch: Fetches remotes", so the name is still readable when the bar
    // shows only icons.
    item->setDefaultIconOnlyToolTip(QStringLiteral("%1: %2").arg(label, toolTip));
    // The command is read from objectName() at the moment of the click and not captured here, so
    // one connection serves whichever command the item then carries.
    connect(item, &QAction::triggered, this, [this, item] {
        if (m_toolbar)
            KDResponderChain::sendAction(item->objectName(), item, m_toolbar->window());
        // A command can change what the other items may do, as navigating does for Prev and Next,
        // so all are validated afterwards.
        validateVisibleItems();
    });
    m_items.insert(identifier, item);
    return item;
}

// Runs once, from the constructor. The items last as long as the controller and are reused by each
// rebuild, so a checked or enabled state set while an item is out of the bar is still there when
// it returns.
void VLToolbarController::makeCatalogue()
{
    using Image = VLToolbarImageEngine::Image;
    makeItem(QStringLiteral("VLToolbarItemIdentifierServices"), tr("Services"),
             tr("Navigates to Services view"), Image::Services, QStringLiteral("showServices:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierBookmarks"), tr("Bookmarks"),
             tr("Navigates to Bookmarks view"), Image::Bookmarks, QStringLiteral("showBookmarks:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierPrev"), tr("Prev"), tr("Navigates to the previous view"),
             Image::Back, QStringLiteral("navigateBack:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierNext"), tr("Next"), tr("Navigates to the next view"),
             Image::Forward, QStringLiteral("navigateForward:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierQuickOpen"), tr("Quick Open"), tr("Shows Quick Open"),
             Image::QuickOpen, QStringLiteral("openQuickly:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierQuickActions"), tr("Quick Actions"),
             tr("Shows Quick Actions"), Image::QuickAction, QStringLiteral("showQuickActions:"));
    // An item with an alternate command takes it while Alt is held. Its icon-only tooltip is
    // written out in full, because makeItem() composes one for the default command only.
    makeItem(QStringLiteral("VLToolbarItemIdentifierFetch"), tr("Fetch"), tr("Fetches remotes"), Image::Fetch,
             QStringLiteral("fetch:"))
        ->setAlternateAction(QStringLiteral("quickFetch:"), tr("Immediately fetches remotes"),
                             tr("Quick Fetch: Immediately fetches remotes"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierPull"), tr("Pull"), tr("Pulls remote branches"),
             Image::Pull, QStringLiteral("pull:"))
        ->setAlternateAction(QStringLiteral("quickPull:"), tr("Pulls the tracking remote branch"),
                             tr("Quick Pull: Pulls the tracking remote branch"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierPush"), tr("Push"),
             tr("Pushes local branches to remotes"), Image::Push, QStringLiteral("push:"))
        ->setAlternateAction(QStringLiteral("quickPush:"),
                             tr("Pushes the HEAD branch to its tracking branch"),
                             tr("Quick Push: Pushes the HEAD branch to its tracking branch"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierMerge"), tr("Merge"),
             tr("Merges another branch into the HEAD branch"), Image::Merge, QStringLiteral("mergeRevision:"))
        ->setAlternateAction(QStringLiteral("quickMergeRevision:"),
                             tr("Merges the tracking branch of the current HEAD branch"),
                             tr("Quick Merge: Merges the tracking branch of the current HEAD branch"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierRebase"), tr("Rebase"),
             tr("Rebases the current HEAD branch onto another branch"), Image::Rebase,
             QStringLiteral("rebaseOnRevision:"))
        ->setAlternateAction(QStringLiteral("quickRebaseOnRevision:"),
                             tr("Rebases the current HEAD branch onto its tracking branch"),
                             tr("Quick Rebase: Rebases the current HEAD branch onto its tracking branch"));
    VLToolbarItem* applyStash = makeItem(QStringLiteral("VLToolbarItemIdentifierApplyStash"), tr("Apply"),
                                         tr("Reapplies changes to your working copy"), Image::ApplyStash,
                                         QStringLiteral("applyStash:"));
    // The short text "Apply" is clear beside the other stash button but not alone, so the palette
    // label and the icon-only tooltip name the stash. This replaces the "Apply: …" tooltip that
    // makeItem() composed.
    applyStash->setPaletteLabel(tr("Apply Stash"));
    applyStash->setDefaultIconOnlyToolTip(tr("Apply Stash: %1").arg(applyStash->defaultToolTip()));
    VLToolbarItem* saveStash = makeItem(QStringLiteral("VLToolbarItemIdentifierSaveStash"), tr("Save"),
                                        tr("Stores your local changes on the Stash"), Image::SaveStash,
                                        QStringLiteral("saveStash:"));
    saveStash->setPaletteLabel(tr("Save Stash"));
    saveStash->setDefaultIconOnlyToolTip(tr("Save Stash: %1").arg(saveStash->defaultToolTip()));
    // Label and tooltip are the same word here, and the composed tooltip would read "Refresh:
    // Refresh".
    makeItem(QStringLiteral("VLToolbarItemIdentifierRefresh"), tr("Refresh"), tr("Refresh"), Image::Refresh,
             QStringLiteral("reload:"))
        ->setDefaultIconOnlyToolTip(tr("Refresh"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierOpenInFinder"), tr("Files"), tr("Show in File Manager"),
             Image::Finder, QStringLiteral("openInFinder:"))
        ->setPaletteLabel(tr("Show in File Manager"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierOpenInTerminal"), tr("Terminal"), tr("Open in Terminal"),
             Image::Terminal, QStringLiteral("openInTerminal:"))
        ->setPaletteLabel(tr("Open in Terminal"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierGerritPush"), tr("Gerrit Push"), tr("Gerrit Push"),
             Image::GerritPush, QStringLiteral("pushToGerritRemote:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierPushTo"), tr("Push To"), tr("Push To"), Image::PushTo,
             QStringLiteral("pushRevision:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierForcePush"), tr("Force Push"),
             tr("Force Push with Lease"), Image::ForcePush, QStringLiteral("forcePushWithLease:"));
    makeItem(QStringLiteral("VLToolbarItemIdentifierCreateBranch"), tr("Create Branch"), tr("Create Branch"),
             Image::CreateBranch, QStringLiteral("createNewBranch:"));
    VLToolbarItem* parent = makeItem(QString::fromLatin1(VLToolbarParentRepositoryItemIdentifier),
                                     tr("Parent Repository"), tr("Go to parent repository"),
                                     Image::ParentRepository, QStringLiteral("showParentRepository:"));
    parent->setDefaultIconOnlyToolTip(parent->defaultToolTip());
    makeItem(QString::fromLatin1(VLToolbarCloneItemIdentifier), tr("Clone"), tr("Clone"), Image::Clone,
             QStringLiteral("togglePopover:"));
    // This item has a menu in place of a command, hence the empty action. The toolbar's validation
    // skips items with a menu, so it starts disabled and update() enables it once there is a
    // repository.
    VLToolbarItem* gitFlow = makeItem(QStringLiteral("VLToolbarItemIdentifierGitFlow"), tr("Git-Flow"),
                                      tr("Git-Flow"), Image::GitFlow, QString());
    m_gitFlowMenu = std::make_unique<QMenu>();
    m_gitFlowMenu->setObjectName(QStringLiteral("gitFlowMenu"));
    gitFlow->setMenu(m_gitFlowMenu.get());
    gitFlow->setEnabled(false);
    // The menu is filled each time it opens, so it fits the repository of that moment.
    connect(m_gitFlowMenu.get(), &QMenu::aboutToShow, this, [this] { updateGitFlowMenu(); });

    // Groups look their subitems up by identifier, so the items have to be made before this point;
    // an identifier not yet registered would put a null pointer in the group.
    const auto group = [this](const QString& identifier, const QStringList& items) {
        QList<VLToolbarItem*> subitems;
        for (const QString& item : items)
            subitems << m_items.value(item);
        m_groups.insert(identifier, new VLToolbarItemGroup(subitems, identifier, this));
    };
    group(QStringLiteral("VLToolbarItemGroupIdentifierDashboard"),
          {QStringLiteral("VLToolbarItemIdentifierServices"),
           QStringLiteral("VLToolbarItemIdentifierBookmarks")});
    group(QStringLiteral("VLToolbarItemGroupIdentifierNavigation"),
          {QStringLiteral("VLToolbarItemIdentifierPrev"), QStringLiteral("VLToolbarItemIdentifierNext")});
    group(QStringLiteral("VLToolbarItemGroupIdentifierSync"),
          {QStringLiteral("VLToolbarItemIdentifierFetch"), QStringLiteral("VLToolbarItemIdentifierPull"),
           QStringLiteral("VLToolbarItemIdentifierPush")});
    group(QStringLiteral("VLToolbarItemGroupIdentifierStashes"),
          {QStringLiteral("VLToolbarItemIdentifierApplyStash"),
           QStringLiteral("VLToolbarItemIdentifierSaveStash")});
    group(QStringLiteral("VLToolbarItemGroupIdentifierMerge"),
          {QStringLiteral("VLToolbarItemIdentifierMerge"), QStringLiteral("VLToolbarItemIdentifierRebase")});

    // The field is made without a parent. It passes to the toolbar's widget action when it is
    // first placed.
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("VLToolbarItemIdentifierSearch"));
    m_searchField->setPlaceholderText(tr("Search"));
    // The clear button shows only over text, and making it decodes the style's image in every size:
    // it is made with the first text rather than with every window.
    QObject::connect(m_searchField, &QLineEdit::textChanged, m_searchField,
                     [field = m_searchField](const QString& text) {
                         if (!text.isEmpty() && !field->isClearButtonEnabled())
                             field->setClearButtonEnabled(true);
                     });
    m_searchField->setMinimumWidth(160);
    m_searchField->setMaximumWidth(240);
}

QObject* VLToolbarController::itemForItemIdentifier(const QString& identifier)
{
    // The result is a plain QObject because a group, a widget or an item can stand behind an
    // identifier; the toolbar finds out which by casting. An unknown identifier gives null, which
    // the toolbar skips.
    if (VLToolbarItemGroup* group = m_groups.value(identifier))
        return group;
    if (identifier == QLatin1String("VLToolbarItemIdentifierSearch"))
        return m_searchField.data();
    return m_items.value(identifier);
}

namespace {

VLToolbarController::GitFlowMenuGeneratorFactory& gitFlowMenuGeneratorFactory()
{
    // One factory serves all controllers. As a local static it is constructed on first use, so it
    // can be set or read at any point of startup.
    static VLToolbarController::GitFlowMenuGeneratorFactory factory;
    return factory;
}

} // namespace

void VLToolbarController::setGitFlowMenuGeneratorFactory(GitFlowMenuGeneratorFactory factory)
{
    gitFlowMenuGeneratorFactory() = std::move(factory);
}

void VLToolbarController::updateGitFlowMenu()
{
    m_gitFlowMenu->clear();
    // The previous generator owns the previous items, so it goes only once they left the menu.
    m_gitFlowMenuGenerator.reset();
    const auto repository = m_repository.lock();
    // Without a repository or a factory the menu stays empty, since it was cleared above.
    if (!repository || !gitFlowMenuGeneratorFactory())
        return;
    m_gitFlowMenuGenerator = gitFlowMenuGeneratorFactory()(repository);
    m_gitFlowMenuGenerator->update();
    QWidget* window = m_toolbar ? m_toolbar->window() : nullptr;
    for (QAction* item : m_gitFlowMenuGenerator->menuItems()) {
        m_gitFlowMenu->addAction(item);
        if (item->isSeparator())
            continue;
        // The toolbar validates only its own items, so the menu's entries are checked here, at
        // each opening. Without a window there is no chain to ask, and they are disabled.
        item->setEnabled(window && KDResponderChain::validateItem(item, window));
        // The connection ends with its item, which goes with its generator, so reopening the menu
        // does not pile up connections.
        connect(item, &QAction::triggered, this, [item, window] {
            if (window)
                KDResponderChain::sendAction(item->objectName(), item, window);
        });
    }
}

void VLToolbarController::enableToolbar()
{
    m_toolbarEnabled = true;
    m_wasEverEnabled = true;
    // Alt may have gone down before the observer started, and that key event would be missed, so
    // the keyboard's present state is read.
    m_showsAlternateToolbarActions = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    updateCloneToolbarItemVisibility();
    if (!m_keyEventObserver)
        m_keyEventObserver = std::make_unique<VLKeyEventObserver>(m_keyEventObservingHandle);
    // The observer is made once and started again at each enabling; disableToolbar() stops it.
    m_keyEventObserver->startObserving();
    updateIfNeeded();
}

void VLToolbarController::disableToolbar()
{
    if (m_keyEventObserver)
        m_keyEventObserver->stopObserving();
    m_toolbarEnabled = false;
    // With the observer stopped, releasing Alt would go unheard and the alternate commands would
    // stay, so the flag is reset here.
    m_showsAlternateToolbarActions = false;
    updateIfNeeded();
}

void VLToolbarController::updateState()
{
    m_state.setBool(QString::fromLatin1(ToolbarEnabledKey), m_toolbarEnabled);
    m_state.setBool(QString::fromLatin1(ShowsAlternateKey), m_showsAlternateToolbarActions);
    m_state.setBool(QString::fromLatin1(IconOnlyKey), m_toolbarDisplayModeIconOnly);
    const auto repository = m_repository.lock();
    // The address serves only to tell one repository from another. It is never followed and does
    // not keep the repository alive; an empty variant stands for none.
    m_state.setObject(QString::fromLatin1(RepositoryKey),
                      repository ? QVariant::fromValue<quintptr>(quintptr(repository.get())) : QVariant());
}

bool VLToolbarController::needsUpdate()
{
    // The state is refreshed before it is asked, so this is more than a query: it copies the
    // current members into m_state.
    updateState();
    return m_state.hasChanges();
}

void VLToolbarController::updateIfNeeded()
{
    if (needsUpdate())
        update();
}

void VLToolbarController::update()
{
    VL_ASSERT_MAIN_THREAD();
    // Repeated here because the Alt key handlers call update() directly, without passing through
    // needsUpdate().
    updateState();
    if (m_toolbar) {
        if (m_state.hasChangedValueForKey(QString::fromLatin1(ToolbarEnabledKey))) {
            // Validation is off only after the toolbar was enabled and then disabled. Before the
            // first enabling, false || !false gives true and it runs; after disabling, false ||
            // !true gives false and the items keep their last state.
            if (m_toolbarEnabled || !m_wasEverEnabled)
                m_toolbar->enableValidation();
            else
                m_toolbar->disableValidation();
            m_toolbar->validateVisibleItems();
        }
        // The enabled flag counts here too, since a disabled toolbar shows the default commands
        // even if the Alt flag is set.
        if (m_state.hasChangedValuesForKeys({QString::fromLatin1(ToolbarEnabledKey),
                                             QString::fromLatin1(ShowsAlternateKey),
                                             QString::fromLatin1(IconOnlyKey)})) {
            if (m_toolbarEnabled && m_showsAlternateToolbarActions)
                m_toolbar->showAlternateItems(m_toolbarDisplayModeIconOnly);
            else
                m_toolbar->showDefaultItems(m_toolbarDisplayModeIconOnly);
        }
    }
    // This stands outside the toolbar test, because the items and the parent flag exist without a
    // toolbar and have to be right when one is set.
    if (m_state.hasChangedValueForKey(QString::fromLatin1(RepositoryKey))) {
        updateParentRepositoryItemVisibility();
        m_gitFlowEnabled = bool(m_repository.lock());
        m_items.value(QStringLiteral("VLToolbarItemIdentifierGitFlow"))->setEnabled(m_gitFlowEnabled);
    }
    // The commit comes last: the tests above look for values changed since the previous commit,
    // and an earlier one would leave them nothing to find.
    m_state.commit();
}

void VLToolbarController::validateVisibleItems()
{
    if (m_toolbar)
        m_toolbar->validateVisibleItems();
}

void VLToolbarController::alternateKeyDown(QKeyEvent*)
{
    m_showsAlternateToolbarActions = true;
    // A repeated key-down is harmless, as update() finds no changed value and leaves the toolbar
    // alone.
    update();
}

void VLToolbarController::alternateKeyUp(QKeyEvent*)
{
    m_showsAlternateToolbarActions = false;
    update();
}

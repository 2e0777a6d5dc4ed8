/*
 * Shows the services and their accounts as a tree and turns its menus, buttons and delete key into
 * account commands. A notification leads to reloadItems, which has the item controller reload;
 * that controller's reports then build, remove, move or update rows here. Rows are found by
 * identifier through m_rows, which has to stay in step with the tree because reports, picture
 * loads and the context menu look rows up there. While m_reloading is set, selection changes are
 * not passed on one by one. Commands travel as selector strings: registerCommands binds each to a
 * handler, a menu action carries it as its object name, and validateUserInterfaceItem reads it
 * back.
 */
#include "VLServicesSidebarViewController.h"

#include "Assert.h"
#include "KDItemViewActions.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLAvatarImageLoader.h"
#include "VLDeleteKeyFilter.h"
#include "VLMenuItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountActionSenderValidator.h"
#include "VLServiceAccountController.h"
#include "VLServiceRepositoryController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesObserver.h"
#include "VLServicesSidebarItem.h"
#include "VLServicesSidebarItemController.h"
#include "VLServicesViewStyles.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The key that ties a row to its item: makeRow stores it, m_rows is indexed by it, and
// m_expandedRows is given the same role to recognise rows by.
constexpr int IdentifierRole = Qt::UserRole + 1;
// The address of the account's own picture the row shows or waits for.
constexpr int AvatarURLRole = Qt::UserRole + 2;
// The account's picture as it shows while the account is available.
constexpr int AvatarRole = Qt::UserRole + 3;
// Twice the outline's icon side, so that the picture stays sharp on a doubled screen.
constexpr int AvatarIconSide = 48;

// A null row gives an empty string, so callers can pass the result of itemAt or a failed lookup
// without checking it first.
QString identifierOfRow(const QTreeWidgetItem* row)
{
    return row ? row->data(0, IdentifierRole).toString() : QString();
}

// Whether the account's rows read as usable: it and the user account it is reached through are
// valid and online.
bool isAvailable(const VLServiceAccount& account)
{
    // The account's own state decides first; the parent is only looked at for an organisation
    // account that is itself valid and online.
    if (!account.isValid() || account.isOffline())
        return false;
    if (!account.isOrganizationAccountType())
        return true;
    // An organisation without a known parent counts as available. With a parent that is offline it
    // reads as unavailable, even though the organisation itself is valid and online.
    const auto parent = account.parentUserAccount();
    return !parent || (parent->isValid() && !parent->isOffline());
}

// The account's picture cut to a circle, as the pane's avatar view shows it.
QIcon roundAvatarIcon(const QImage& image)
{
    QImage round(AvatarIconSide, AvatarIconSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the circle are not painted
    // later, so they have to be cleared here.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(round.rect()));
    painter.setClipPath(circle);
    painter.drawImage(QRectF(round.rect()), image);
    // Painting has to be finished before the pixels are copied into a pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(round));
}

// Returns the icon drawn at half opacity. Results are kept by the icon's cache key, so copies of
// one icon share an entry. Once 64 are kept, further icons are still faded correctly but drawn
// again at each call.
QIcon halfTransparentIcon(const QIcon& icon)
{
    // Thousands of rows share a service's drawing: each picture is faded once, and a few dozen
    // are kept, the drawings being the first asked for.
    static QHash<qint64, QIcon> fadedDrawings;
    if (const auto found = fadedDrawings.constFind(icon.cacheKey()); found != fadedDrawings.cend())
        return *found;
    QPixmap faded(AvatarIconSide, AvatarIconSide);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, icon.pixmap(QSize(AvatarIconSide, AvatarIconSide)));
    painter.end();
    const QIcon fadedIcon(faded);
    if (fadedDrawings.size() < 64)
        fadedDrawings.insert(icon.cacheKey(), fadedIcon);
    return fadedIcon;
}

// Shows the row's picture, half transparent while the row reads as unavailable.
void showAvatar(QTreeWidgetItem* row)
{
    // AvatarRole holds the picture at full strength, so a row can switch between faded and normal
    // any number of times without fading an already faded picture. The foreground colour doubles
    // as the row's unavailable mark: configureRow sets it only while the account is unavailable,
    // so it has to be brought up to date before this runs.
    const QIcon icon = row->data(0, AvatarRole).value<QIcon>();
    row->setIcon(0, row->data(0, Qt::ForegroundRole).isValid() ? halfTransparentIcon(icon) : icon);
}

// Stores the full-strength picture before showing it, since showAvatar reads it back from the row.
void setAvatar(QTreeWidgetItem* row, const QIcon& icon)
{
    row->setData(0, AvatarRole, icon);
    showAvatar(row);
}

// One table serves three places: fillAddMenu lists the types in this order, registerCommands makes
// a handler for each, and validateUserInterfaceItem finds the type from the selector. A type added
// here therefore gets its menu entry, handler and check together.
constexpr std::pair<VLServiceType, const char*> AddCommands[] = {
    {VLServiceType::GitHub, "addGitHubAccount:"},
    {VLServiceType::GitHubEnterprise, "addGitHubEnterpriseAccount:"},
    {VLServiceType::Beanstalk, "addBeanstalkAccount:"},
    {VLServiceType::Bitbucket, "addBitbucketAccount:"},
    {VLServiceType::Stash, "addStashAccount:"},
    {VLServiceType::GitLab, "addGitLabAccount:"},
    {VLServiceType::GitLabCEEE, "addGitLabCEEEAccount:"},
    {VLServiceType::AzureDevOps, "addAzureDevOpsAccount:"},
    {VLServiceType::AzureDevOpsServer, "addAzureDevOpsServerAccount:"},
    {VLServiceType::GitSwarm, "addGitSwarmAccount:"},
    {VLServiceType::Custom, "addCustomAccount:"},
};

} // namespace

VLServicesSidebarViewController::VLServicesSidebarViewController(QObject* parent)
    : VLViewController(parent)
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
    , m_actionValidator(std::make_unique<VLServiceAccountActionSenderValidator>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
    , m_expandedRows(QString::fromLatin1(VLServicesSidebarAutosaveName), IdentifierRole)
{
    // Commands can be registered before the view exists because the handlers touch the view and
    // the selection only when they run.
    registerCommands();
}

VLServicesSidebarViewController::~VLServicesSidebarViewController()
{
    // Stopped while every member still exists, because an update arriving later would run
    // reloadItems on an object that is being taken apart.
    m_servicesObserver->stopObserving();
}

QWidget* VLServicesSidebarViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesSidebarView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new KDItemViewActions<QTreeWidget>(view);
    m_outlineView->setObjectName(QStringLiteral("servicesOutlineView"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setColumnCount(1);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_outlineView->setIconSize(QSize(24, 24));
    // A server's title ends in its host and port: a narrow sidebar cuts the middle of a title, not them.
    m_outlineView->setTextElideMode(Qt::ElideMiddle);
    // The callback answers whether there was anything to delete. The command is sent with a null
    // sender, which is why the handler of "delete:" takes its accounts from the selection rather
    // than from an action.
    new VLDeleteKeyFilter(m_outlineView, [this] {
        if (selectedObjects().isEmpty())
            return false;
        performAction(QStringLiteral("delete:"), nullptr);
        return true;
    });
    layout->addWidget(m_outlineView, 1);

    auto* bar = new QWidget(view);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    m_addButton = new QToolButton(bar);
    m_addButton->setObjectName(QStringLiteral("servicesAddButton"));
    m_addButton->setIcon(VLViewStyles::styles<VLServicesViewStyles>().actionBarAddButtonImage);
    m_addButton->setToolTip(tr("Add Account"));
    m_addButton->setAccessibleName(m_addButton->toolTip());
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    // The menu starts empty and is filled in viewDidLoad's aboutToShow handler; it has to exist
    // here so that the button has something to open.
    m_addButton->setMenu(new QMenu(m_addButton));
    m_actionButton = new QToolButton(bar);
    m_actionButton->setObjectName(QStringLiteral("servicesActionButton"));
    m_actionButton->setText(QStringLiteral("⋯"));
    m_actionButton->setToolTip(tr("Actions"));
    m_actionButton->setAccessibleName(m_actionButton->toolTip());
    m_actionButton->setPopupMode(QToolButton::InstantPopup);
    m_actionButton->setMenu(new QMenu(m_actionButton));
    barLayout->addWidget(m_addButton);
    barLayout->addWidget(m_actionButton);
    barLayout->addStretch(1);
    layout->addWidget(bar);
    return view;
}

void VLServicesSidebarViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // During a reload rows are removed and reselected in several steps. Those intermediate
    // selections are held back here, and reloadItems announces the outcome once at the end.
    connect(m_outlineView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_reloading && m_postsSelectionDidChange)
            Q_EMIT selectionDidChange();
    });
    // The flag is handed over as a function, not as a value, because it changes with every reload
    // while the connection is made once.
    m_expandedRows.follow(*m_outlineView, [this] { return m_reloading; });
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { showContextMenu(point); });
    // Filled anew at each opening, because whether a command is enabled can change between two
    // openings. Clearing also deletes the actions the menu made earlier, so they do not pile up.
    connect(m_addButton->menu(), &QMenu::aboutToShow, this, [this] {
        m_addButton->menu()->clear();
        fillAddMenu(*m_addButton->menu());
    });
    // Uses selectedObjects rather than a clicked row: the button acts on the selection. With no
    // account selected the menu stays empty.
    connect(m_actionButton->menu(), &QMenu::aboutToShow, this, [this] {
        m_actionButton->menu()->clear();
        fillMenuForServiceAccounts(*m_actionButton->menu(), selectedObjects());
    });
    // Without a main context there is no item controller, and reloadItems returns at once. The
    // delegate has to be set before the first reload, since the rows are made only in the
    // delegate's methods.
    if (const auto context = ManagedObjectContext::mainContext()) {
        m_itemController = std::make_unique<VLServicesSidebarItemController>(*context);
        m_itemController->setDelegate(this);
    }
    m_servicesObserver->startObserving();
    reloadItems();
}

void VLServicesSidebarViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // The window is taken here rather than in viewDidLoad, because only a view placed in its
    // window returns that window; before that, window() gives the view itself. viewWillDisappear
    // takes it back.
    m_serviceAccountController->setWindow(view()->window());
    m_outlineView->setFocus();
}

void VLServicesSidebarViewController::viewWillDisappear()
{
    m_serviceAccountController->setWindow(nullptr);
    VLViewController::viewWillDisappear();
}

void VLServicesSidebarViewController::serviceAccountsDidUpdate(const Notification&)
{
    reloadItems();
}

void VLServicesSidebarViewController::serviceRepositoriesDidUpdate(const Notification&)
{
    reloadItems();
}

void VLServicesSidebarViewController::reloadItems()
{
    // Updates can arrive before the view is loaded or when there was no context to make a
    // controller from; both leave nothing to reload.
    if (!m_outlineView || !m_itemController)
        return;
    // Two snapshots are needed: the items tell at the end whether the selection changed, while the
    // accounts are what reselectAccounts can find again when their old rows are gone.
    const auto selectedBefore = selectedItems();
    const auto accountsBefore = selectedObjects();
    // Set before the controller reports anything, as its reports remove and insert rows and so
    // change the selection and the expansion. Repainting is off for the same span, so the
    // half-built tree is not drawn.
    m_reloading = true;
    m_outlineView->setUpdatesEnabled(false);
    m_itemController->reload();
    // Runs while the flag is still set, so that selecting several accounts again does not announce
    // each one separately.
    reselectAccounts(accountsBefore);
    m_outlineView->setUpdatesEnabled(true);
    m_reloading = false;
    // Only a selection that changed is announced: a reload that keeps the rows keeps the pane.
    if (selectedItems() != selectedBefore && m_postsSelectionDidChange)
        Q_EMIT selectionDidChange();
}

void VLServicesSidebarViewController::reloadAccounts()
{
    m_serviceAccountController->reloadAllServiceAccounts(true);
    m_serviceAccountController->reloadAllServiceAccountOrganizations(true);
}

void VLServicesSidebarViewController::servicesSidebarItemControllerDidReloadItems(
    VLServicesSidebarItemController& controller)
{
    // The map is emptied before the tree deletes its rows; otherwise a lookup made during the
    // clearing could return a pointer to a deleted row.
    m_rows.clear();
    m_outlineView->clear();
    for (const auto& item : controller.items())
        m_outlineView->addTopLevelItem(makeRow(item));
    // Done after the rows are added, because expanding an item has no effect until it belongs to a
    // tree.
    for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i)
        m_expandedRows.openKeptRows(m_outlineView->topLevelItem(i));
    // Every service shows open unless one was left open: a sidebar all collapsed opens again.
    bool anyExpanded = false;
    for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i)
        anyExpanded = anyExpanded || m_outlineView->topLevelItem(i)->isExpanded();
    // Applies only when all top-level rows are closed. With three services of which one was left
    // open, the other two stay closed.
    if (!anyExpanded)
        for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i)
            m_outlineView->topLevelItem(i)->setExpanded(true);
}

void VLServicesSidebarViewController::servicesSidebarItemControllerDidDeleteItems(
    VLServicesSidebarItemController&, const QList<qsizetype>& indexes,
    const std::shared_ptr<VLServicesSidebarItem>& parent)
{
    // An unknown parent has no row, so there is nothing to remove below it.
    QTreeWidgetItem* parentRow = rowForParentItem(parent);
    if (!parentRow)
        return;
    // Goes from the last index to the first, so that a removal does not shift the ones still to
    // come. For indexes 1 and 3, row 3 goes first and row 1 is still at 1; the other way round,
    // the old row 3 would have moved to 2. This relies on ascending indexes.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (*it >= parentRow->childCount())
            continue;
        // takeChild hands the row over to the caller, so it has to be deleted here. forgetRows
        // comes before that, because it reads the identifiers of the row and its children.
        QTreeWidgetItem* row = parentRow->takeChild(int(*it));
        forgetRows(row);
        delete row;
    }
}

void VLServicesSidebarViewController::servicesSidebarItemControllerDidInsertItems(
    VLServicesSidebarItemController&, const QList<qsizetype>& indexes,
    const std::shared_ptr<VLServicesSidebarItem>& parent)
{
    QTreeWidgetItem* parentRow = rowForParentItem(parent);
    if (!parentRow)
        return;
    // The indexes are positions in the list as it is after the change, so the same number finds
    // the item and its place in the tree.
    const auto& children = parent ? parent->childItems() : m_itemController->items();
    // Ascending order makes the places come out right: putting B and C at 1 and 2 into A, D gives
    // A, B, D and then A, B, C, D.
    for (const qsizetype index : indexes) {
        const auto& item = children.at(index);
        QTreeWidgetItem* row = makeRow(item);
        // An index past the end appends the row, since insertChild would ignore it and leave a row
        // in m_rows that is not in the tree.
        parentRow->insertChild(int(std::min<qsizetype>(index, parentRow->childCount())), row);
        // The row has to be in the tree already, as only then can it be opened.
        m_expandedRows.openKeptRows(row);
        if (item->isServiceItem() && !item->childItems().isEmpty())
            row->setExpanded(true);
    }
    // Opens the service a new account was added to, so that the account is seen even if the header
    // was closed.
    if (parent && parent->isServiceItem())
        parentRow->setExpanded(true);
}

void VLServicesSidebarViewController::servicesSidebarItemControllerDidMoveItem(
    VLServicesSidebarItemController&, qsizetype from, qsizetype to,
    const std::shared_ptr<VLServicesSidebarItem>& parent)
{
    QTreeWidgetItem* parentRow = rowForParentItem(parent);
    if (!parentRow || from >= parentRow->childCount())
        return;
    // Read before the row is taken out, because leaving the tree also removes it from the
    // selection.
    const bool wasSelected = parentRow->child(int(from))->isSelected();
    QTreeWidgetItem* row = parentRow->takeChild(int(from));
    // Taking a row out collapses the rows below it in the view: their state is the stored one.
    parentRow->insertChild(int(std::min<qsizetype>(to, parentRow->childCount())), row);
    // As after an insertion, this can only work once the row is back in the tree.
    m_expandedRows.openKeptRows(row);
    row->setSelected(wasSelected);
}

void VLServicesSidebarViewController::servicesSidebarItemControllerDidUpdateItems(
    VLServicesSidebarItemController&, const Items& items)
{
    // Items without a row are skipped; a repeated update of the same item is harmless, as
    // configureRow writes only what differs.
    for (const auto& item : items)
        if (QTreeWidgetItem* row = m_rows.value(item->identifier()))
            configureRow(row, *item);
}

// Builds the row and, by calling itself, all rows below it, and enters each into m_rows. The
// result is not yet in the tree: the caller places it and then opens it. If an identifier comes
// twice, the later row replaces the earlier one in the map.
QTreeWidgetItem* VLServicesSidebarViewController::makeRow(const std::shared_ptr<VLServicesSidebarItem>& item)
{
    auto* row = new QTreeWidgetItem;
    m_rows.insert(item->identifier(), row);
    row->setData(0, IdentifierRole, item->identifier());
    if (item->isServiceItem()) {
        // Headers: never selected, every selected row is an account.
        row->setFlags(Qt::ItemIsEnabled);
        QFont font = row->font(0);
        font.setBold(true);
        row->setFont(0, font);
    } else {
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    configureRow(row, *item);
    for (const auto& child : item->childItems())
        row->addChild(makeRow(child));
    return row;
}

// Brings a row in line with its item, both when it is made and at each later update. Values are
// compared before they are written, because each write makes the tree report a change and redraw,
// and an update may concern rows that already look right.
void VLServicesSidebarViewController::configureRow(QTreeWidgetItem* row, const VLServicesSidebarItem& item)
{
    const QString title = item.title();
    if (row->text(0) != title)
        row->setText(0, title);
    const auto& account = item.serviceAccount();
    if (!account) {
        // A server's title names its host and port, which a narrow sidebar cuts short.
        if (row->toolTip(0) != title)
            row->setToolTip(0, title);
        return;
    }
    // The tooltip falls back to the user name when the account has no full name.
    const QString fullName = account->fullName().isEmpty() ? account->username() : account->fullName();
    if (row->toolTip(0) != fullName)
        row->setToolTip(0, fullName);
    const bool isDimmed = !isAvailable(*account);
    // The present state is read from the row itself: a valid foreground means dimmed. When an
    // online account goes offline, isDimmed is true while the foreground is still unset, so the
    // colour is set and the picture faded; the next update finds both equal and changes nothing.
    const bool dimmingChanged = isDimmed != row->data(0, Qt::ForegroundRole).isValid();
    if (dimmingChanged && isDimmed)
        row->setForeground(0, m_outlineView->palette().color(QPalette::Disabled, QPalette::Text));
    else if (dimmingChanged)
        row->setData(0, Qt::ForegroundRole, QVariant());
    // The service's picture until the account's own has arrived.
    if (!row->data(0, AvatarRole).isValid())
        setAvatar(row, VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*account));
    else if (dimmingChanged)
        showAvatar(row);
    loadAvatar(row, *account);
}

// Asks for the account's picture only when its address differs from the one marked on the row, so
// calling it at every update is cheap. The answer may come much later and is matched to the row
// again by identifier and address.
void VLServicesSidebarViewController::loadAvatar(QTreeWidgetItem* row, const VLServiceAccount& account)
{
    const QUrl url = account.avatarURL();
    const QUrl shown = row->data(0, AvatarURLRole).toUrl();
    // Also ends here when neither has an address: configureRow has already given the row the
    // service's drawing.
    if (url == shown)
        return;
    // The account had a picture and no longer has an address. Removing the mark also makes an
    // answer still on its way for the old address fail the comparison in the callback.
    if (url.isEmpty()) {
        row->setData(0, AvatarURLRole, QVariant());
        setAvatar(row, VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(account));
        return;
    }
    // Marked before the load, so that the updates of later reloads ask for nothing more; the
    // loader keeps the picture for every later row of that address.
    row->setData(0, AvatarURLRole, url);
    // The callback keeps the identifier instead of the row pointer, since a reload may delete the
    // row before the picture arrives. For the same reason the controller is held by a QPointer,
    // which turns null when it is destroyed.
    const QString identifier = identifierOfRow(row);
    VLAvatarImageLoader::sharedLoader().loadImage(
        url,
        [controller = QPointer<VLServicesSidebarViewController>(this), identifier, url](const QImage& image) {
            if (!controller)
                return;
            QTreeWidgetItem* row = controller->m_rows.value(identifier);
            // Drops answers that come too late. If the address changed from one picture to another
            // during the load, the row is marked with the second, and the first one's answer is
            // ignored whichever arrives last.
            if (!row || row->data(0, AvatarURLRole).toUrl() != url)
                return;
            if (!image.isNull()) {
                setAvatar(row, roundAvatarIcon(image));
                return;
            }
            // The drawing, also in place of a picture of an earlier address. The address stays
            // marked: every reload updates the rows, and a missing picture would be asked for
            // at each one.
            if (const auto item = controller->itemForRow(row); item && item->serviceAccount())
                setAvatar(row, VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(
                                   *item->serviceAccount()));
        });
}

// Takes a row and everything below it out of m_rows, and must run before the row is deleted.
void VLServicesSidebarViewController::forgetRows(QTreeWidgetItem* row)
{
    const QString identifier = identifierOfRow(row);
    // Removes the entry only if it still points at this row. When a new row with the same
    // identifier was made before the old one is deleted, the new row's entry has to survive.
    if (m_rows.value(identifier) == row)
        m_rows.remove(identifier);
    for (int i = 0; i < row->childCount(); ++i)
        forgetRows(row->child(i));
}

QTreeWidgetItem*
VLServicesSidebarViewController::rowForParentItem(const std::shared_ptr<VLServicesSidebarItem>& parent) const
{
    // No parent means the top level, which the tree represents by its invisible root, so callers
    // treat both levels alike. The result is null when the parent has no row.
    return parent ? m_rows.value(parent->identifier()) : m_outlineView->invisibleRootItem();
}

std::shared_ptr<VLServicesSidebarItem>
VLServicesSidebarViewController::itemForRow(const QTreeWidgetItem* row) const
{
    return m_itemController ? m_itemController->itemForIdentifier(identifierOfRow(row)) : nullptr;
}

QList<std::shared_ptr<VLServicesSidebarItem>> VLServicesSidebarViewController::selectedItems() const
{
    QList<std::shared_ptr<VLServicesSidebarItem>> items;
    if (!m_outlineView)
        return items;
    // Walks the tree from top to bottom, so the result follows the order on screen and not the
    // order in which rows were selected.
    for (QTreeWidgetItemIterator it(m_outlineView, QTreeWidgetItemIterator::Selected); *it; ++it)
        if (auto item = itemForRow(*it); item && item->isServiceAccountItem())
            items.append(std::move(item));
    return items;
}

QList<std::shared_ptr<VLServiceAccount>> VLServicesSidebarViewController::selectedObjects() const
{
    QList<std::shared_ptr<VLServiceAccount>> accounts;
    for (const auto& item : selectedItems())
        accounts.append(item->serviceAccount());
    return accounts;
}

std::shared_ptr<VLServiceAccount> VLServicesSidebarViewController::parentSelectedObject() const
{
    // Only a single selected row has an unambiguous parent.
    const auto items = selectedItems();
    if (items.size() != 1)
        return nullptr;
    auto item = items.first();
    // An account directly below a service header has a header as parent and so gives null: it is
    // not reached through another account.
    auto parent = item->parentItem();
    if (!parent || !parent->isServiceAccountItem())
        return nullptr;
    // Climbs until the next parent is a service header. For a group inside an organisation of a
    // user account, item moves from the group to the organisation to the user account, whose
    // parent is the header, and the user account is returned.
    while (parent && parent->isServiceAccountItem()) {
        item = parent;
        parent = item->parentItem();
    }
    return item->serviceAccount();
}

QTreeWidgetItem* VLServicesSidebarViewController::revealRowForAccountWithID(const QString& uuid)
{
    if (!m_itemController)
        return nullptr;
    std::shared_ptr<VLServicesSidebarItem> found;
    // The callback returns true as soon as a match is held, so that the first row counts when an
    // account is listed more than once.
    m_itemController->enumerateItems([&](const auto&, const auto& item, qsizetype) {
        if (item->isServiceAccountItem() && item->serviceAccount()->uuid() == uuid)
            found = item;
        return bool(found);
    });
    QTreeWidgetItem* row = found ? m_rows.value(found->identifier()) : nullptr;
    // Starts at the row's parent: the rows above it are opened, while the row itself keeps its own
    // state.
    for (QTreeWidgetItem* parent = row ? row->parent() : nullptr; parent; parent = parent->parent())
        parent->setExpanded(true);
    return row;
}

bool VLServicesSidebarViewController::selectAccountWithID(const QString& uuid)
{
    QTreeWidgetItem* row = revealRowForAccountWithID(uuid);
    if (!row)
        return false;
    // Replaces the selection, unlike reselectAccounts, which adds to it.
    m_outlineView->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    return true;
}

void VLServicesSidebarViewController::reselectAccounts(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    // Read once before anything is selected again. Accounts whose rows survived the reload are
    // still in it and are skipped, so their rows are neither revealed nor made current.
    const auto selected = selectedObjects();
    for (const auto& account : accounts)
        if (!selected.contains(account))
            if (QTreeWidgetItem* row = revealRowForAccountWithID(account->uuid()))
                m_outlineView->setCurrentItem(row, 0, QItemSelectionModel::Select);
}

QList<std::shared_ptr<VLServiceAccount>> VLServicesSidebarViewController::affectedObjects() const
{
    // Outside a context menu m_clickedIdentifier is empty and finds no row, so the selection is
    // used. A click on an unselected account concerns that account alone; a click on one of three
    // selected accounts concerns all three.
    if (QTreeWidgetItem* row = m_rows.value(m_clickedIdentifier); row && !row->isSelected())
        if (const auto item = itemForRow(row); item && item->isServiceAccountItem())
            return {item->serviceAccount()};
    return selectedObjects();
}

void VLServicesSidebarViewController::showContextMenu(const QPoint& point)
{
    QTreeWidgetItem* row = m_outlineView->itemAt(point);
    const auto item = itemForRow(row);
    QMenu menu(m_outlineView);
    // Set before the menu is filled, because affectedObjects reads it both for the menu's accounts
    // and for checking each command.
    m_clickedIdentifier = identifierOfRow(row);
    // A header row and empty space have no commands.
    if (item && item->isServiceAccountItem())
        fillMenuForServiceAccounts(menu, affectedObjects());
    // exec returns only when the menu is closed, so the clicked row stays known while a chosen
    // command runs and is forgotten afterwards.
    if (!menu.isEmpty())
        menu.exec(m_outlineView->viewport()->mapToGlobal(point));
    m_clickedIdentifier.clear();
}

QAction* VLServicesSidebarViewController::addCommand(QMenu& menu, const QString& title, const char* command,
                                                     const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    QAction* action = menu.addAction(title);
    // The name and the accounts have to be on the action before it is validated, since
    // validateUserInterfaceItem reads the command from the name and the accounts from the records.
    action->setObjectName(QString::fromLatin1(command));
    if (accounts.size() == 1)
        VLMenuItem::setRecord(action, accounts.first());
    else
        VLMenuItem::setRecords(action, VLMenuItemRecords(accounts.begin(), accounts.end()));
    action->setEnabled(validateUserInterfaceItem(action));
    // Capturing the bare pointer works because the commands passed in are string literals, which
    // live as long as the program.
    connect(action, &QAction::triggered, this,
            [this, command, action] { performAction(QString::fromLatin1(command), action); });
    return action;
}

void VLServicesSidebarViewController::fillMenuForServiceAccounts(
    QMenu& menu, const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    if (accounts.isEmpty())
        return;
    // Several accounts share just one command, their removal. The others act on exactly one
    // account.
    if (accounts.size() > 1) {
        addCommand(menu, tr("Remove %1 Accounts…").arg(accounts.size()), "removeServiceAccounts:", accounts);
        return;
    }
    const QString name = accounts.first()->username();
    // The name is an argument, never part of the pattern.
    addCommand(menu, tr("Open “%1” in Browser").arg(name), "openServiceAccountInBrowser:", accounts);
    menu.addSeparator();
    addCommand(menu, tr("Edit “%1”…").arg(name), "editServiceAccount:", accounts);
    addCommand(menu, tr("Remove “%1”…").arg(name), "removeServiceAccount:", accounts);
    menu.addSeparator();
    addCommand(menu, tr("Refresh “%1”").arg(name), "reloadServiceAccount:", accounts);
    menu.addSeparator();
    addCommand(menu, tr("Create Repository for “%1”…").arg(name), "createServiceRepository:", accounts);
}

void VLServicesSidebarViewController::fillAddMenu(QMenu& menu)
{
    for (const auto& [type, command] : AddCommands) {
        QAction* action = menu.addAction(VLServicesImageViewHelpers::menuItemServiceIconForServiceType(type),
                                         VLServicesLabelViewHelper::displayNameForServiceType(type));
        action->setObjectName(QString::fromLatin1(command));
        action->setEnabled(validateUserInterfaceItem(action));
        // The selector is copied into a variable of its own because a name from a structured
        // binding cannot be captured directly in C++17.
        connect(action, &QAction::triggered, this,
                [this, command = command, action] { performAction(QString::fromLatin1(command), action); });
    }
}

void VLServicesSidebarViewController::registerCommands()
{
    for (const auto& [type, command] : AddCommands)
        registerAction(QString::fromLatin1(command), [this, type = type](QObject*) {
            m_serviceAccountController->addServiceAccount(type);
        });
    // Gives the one account carried by the sending action, or null when there are none or several,
    // in which case the handlers below do nothing.
    const auto account = [this](QObject* sender) {
        const auto accounts = m_actionValidator->serviceAccountsForItem(qobject_cast<QAction*>(sender));
        return accounts.size() == 1 ? accounts.first() : nullptr;
    };
    registerAction(QStringLiteral("openServiceAccountInBrowser:"), [this, account](QObject* sender) {
        if (const auto found = account(sender))
            m_serviceAccountController->openServiceAccountInBrowser(found);
    });
    registerAction(QStringLiteral("editServiceAccount:"), [this, account](QObject* sender) {
        if (const auto found = account(sender))
            m_serviceAccountController->editServiceAccount(found);
    });
    registerAction(QStringLiteral("removeServiceAccount:"), [this, account](QObject* sender) {
        if (const auto found = account(sender))
            m_serviceAccountController->removeServiceAccount(found);
    });
    registerAction(QStringLiteral("reloadServiceAccount:"), [this, account](QObject* sender) {
        if (const auto found = account(sender))
            m_serviceAccountController->refreshServiceAccount(found);
    });
    registerAction(QStringLiteral("createServiceRepository:"), [this, account](QObject* sender) {
        if (const auto found = account(sender)) {
            // Held in a member so that it outlives this handler; the next command replaces and
            // destroys it. The window is set before the creation starts.
            m_serviceRepositoryController = std::make_unique<VLServiceRepositoryController>(found);
            m_serviceRepositoryController->setWindow(view()->window());
            m_serviceRepositoryController->createRepository();
        }
    });
    registerAction(QStringLiteral("removeServiceAccounts:"), [this](QObject* sender) {
        const auto accounts = m_actionValidator->serviceAccountsForItem(qobject_cast<QAction*>(sender));
        m_serviceAccountController->removeServiceAccounts(accounts);
    });
    registerAction(QStringLiteral("delete:"), [this](QObject*) {
        const auto accounts = selectedObjects();
        if (!accounts.isEmpty())
            m_serviceAccountController->removeServiceAccounts(accounts);
    });
}

// Decides whether a command is enabled, in order: deletion by the selection, adding by the account
// controller, and the rest by the accounts concerned. The first two return early because they do
// not depend on the accounts an action carries.
bool VLServicesSidebarViewController::validateUserInterfaceItem(QAction* item)
{
    const QString command = item->objectName();
    if (command == QLatin1String("delete:"))
        return !selectedObjects().isEmpty();
    for (const auto& [type, name] : AddCommands)
        if (command == QLatin1String(name))
            return m_serviceAccountController->canAddServiceAccount(type);
    // Passed on at every check, because the selection or the clicked row may have changed since
    // the last one.
    m_actionValidator->setServiceAccounts(affectedObjects());
    // Editing has a condition of its own, exactly one account that the controller can edit.
    // Passing it is not enough: the validator's check below still applies.
    if (command == QLatin1String("editServiceAccount:")) {
        const auto accounts = m_actionValidator->serviceAccountsForItem(item);
        if (accounts.size() != 1 || !m_serviceAccountController->canEditServiceAccount(accounts.first()))
            return false;
    }
    // A command the validator does not handle stays enabled.
    if (m_actionValidator->canValidateUserInterfaceItem(item))
        return m_actionValidator->validateUserInterfaceItem(item);
    return true;
}

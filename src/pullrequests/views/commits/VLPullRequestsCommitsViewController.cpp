/*
 * Connects the commit list, its header, its context menu and the search field of a pull request's
 * commits tab. updateViewState() records the repository, pull request and merge diff mode, and
 * updateViewComponents() reloads what depends on a changed one. The item controller then reports
 * back as a delegate, upon which expansion and selection are restored and the contributor count is
 * started. Expanded and collapsed commits are kept by identifier for each pull request, so they
 * outlive the rows; m_isRestoring tells expansions made by code from those made by the user.
 */
#include "VLPullRequestsCommitsViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLContributorsView.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitFileEntry.h"
#include "VLGitFileIcons.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLMenuItem.h"
#include "VLPopover.h"
#include "VLPullRequestsCommitsCellDelegate.h"
#include "VLPullRequestsCommitsContributionsController.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsMenuGenerator.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsOutlineView.h"
#include "VLPullRequestsCommitsSearchScopeConfiguration.h"
#include "VLRepositoryUIController.h"
#include "VLUserDefaultsKeyObserver.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Item = VLPullRequestsCommitsItem;

constexpr char PullRequestKey[] = "kPullRequestsCommitsViewPullRequestKey";
constexpr char MergeDiffModeKey[] = "kPullRequestsCommitsViewMergeDiffModeKey";
constexpr char RepositoryKey[] = "kPullRequestsCommitsViewRepositoryKey";
constexpr char DateFormatDefault[] = "VLUserDefaultsDateFormat";
constexpr char MergeDiffModeDefault[] = "VLUserDefaultsHistoryMergeDiffMode";
constexpr char VerifiesSignaturesDefault[] = "VLUserDefaultsHistoryVerifiesGPGSignatures";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

VLPullRequestsCommitsViewController::VLPullRequestsCommitsViewController(QObject* parent)
    : VLPullRequestsTabViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsCommitsItemController>(this))
    , m_searchScopeConfiguration(std::make_shared<VLPullRequestsCommitsSearchScopeConfiguration>(this))
    , m_menuGenerator(std::make_unique<VLPullRequestsCommitsMenuGenerator>(
          [this](const QString& command, QAction* sender) { performAction(command, sender); }))
{
    // The configuration is shared with the base class, while the member keeps its concrete type
    // for the calls in updateViewComponents().
    setSearchScopeConfiguration(m_searchScopeConfiguration);
    // Files of the head commit, known by name.
    m_searchScopeConfiguration->setFileIconProvider([](const QString& filePath) {
        return VLGitFileIcons::fileIconForTreeEntry(
            VLGitFileEntry(VLGitRepositoryDescriptor(), filePath, std::nullopt, VLGitFileMode::RegularFile));
    });
    registerCommands();
}

VLPullRequestsCommitsViewController::~VLPullRequestsCommitsViewController()
{
    // Both controllers report to this object, so they are detached here, before the members are
    // destroyed and a late callback could reach a half-destroyed controller.
    releaseItems();
    m_itemController->setDelegate(nullptr);
    if (m_contributionsController)
        m_contributionsController->setDelegate(nullptr);
}

// The labels, model and outline exist only from here on. Code that can run earlier, such as
// reloadModel() and updateHeaderTexts(), therefore checks for null first.
QWidget* VLPullRequestsCommitsViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsCommitsView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 12, 6);
    m_numberOfCommitsLabel = new QLabel(view);
    m_numberOfCommitsLabel->setObjectName(QStringLiteral("numberOfCommits"));
    m_contributorsView = new VLContributorsView(view);
    m_contributorsView->setObjectName(QStringLiteral("contributors"));
    m_contributorsInfoLabel = new QLabel(view);
    m_contributorsInfoLabel->setObjectName(QStringLiteral("contributorsInfo"));
    header->addWidget(m_numberOfCommitsLabel);
    header->addStretch(1);
    header->addWidget(m_contributorsView);
    header->addWidget(m_contributorsInfoLabel);
    layout->addLayout(header);

    m_model = new VLPullRequestsCommitsModel(this);
    // The outline gets at the items through a function that returns the item controller's own
    // list, so no second copy has to be kept in step.
    QTreeView* outline = makeOutlineView(new VLPullRequestsCommitsOutlineView(view), m_model,
                                         QStringLiteral("pullRequestCommits"),
                                         [this]() -> const QList<KDTreeNode::Pointer>& { return m_itemController->items(); });
    m_cellDelegate = new VLPullRequestsCommitsCellDelegate(outline);
    outline->setItemDelegate(m_cellDelegate);
    layout->addWidget(outline, 1);
    connect(m_cellDelegate, &VLPullRequestsCommitsCellDelegate::signatureClicked, this,
            [this](const QModelIndex& index, const QRect& badge) { showSignature(index, badge); });
    // Qt sends these signals for expansions made by code as well as by the user, which is why the
    // handlers look at m_isRestoring.
    connect(outline, &QTreeView::expanded, this, [this](const QModelIndex& index) { itemWillExpand(index); });
    connect(outline, &QTreeView::collapsed, this, [this](const QModelIndex& index) { itemDidCollapse(index); });
    connect(outline, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { outlineViewDoubleClicked(index); });
    // A commit whose placeholder gave way to its files may have lost its expansion in between.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        // Commits and days inserted at the top level have no parent item, so this gives null and
        // nothing is expanded.
        const Item* commit = m_model->itemForIndex(parent);
        if (commit && !outlineView()->isExpanded(parent) && !currentPullRequestKey().isEmpty() &&
            identifiersOfCurrentPullRequest(m_expandedIdentifiers).contains(commit->identifier()) &&
            !identifiersOfCurrentPullRequest(m_collapsedIdentifiers).contains(commit->identifier())) {
            // Marked as restoring, the expansion keeps the files just inserted. Otherwise
            // itemWillExpand() would load them again, and their insertion could lead back here.
            m_isRestoring = true;
            outlineView()->setExpanded(parent, true);
            m_isRestoring = false;
        }
    });
    // The commit count or contributors may have arrived before the labels existed, so they are
    // filled in now.
    updateHeaderTexts();
    return view;
}

void VLPullRequestsCommitsViewController::viewDidAppear()
{
    // These are the settings the list depends on; userDefaultsDidChangeKey() decides what a change
    // of each one redraws or reloads.
    userDefaultsObserver().setKeys({key(DateFormatDefault), key(MergeDiffModeDefault), key(VerifiesSignaturesDefault)});
    VLPullRequestsTabViewController::viewDidAppear();
}

void VLPullRequestsCommitsViewController::setSearchPattern(const QString& filterName, const QString& searchText)
{
    // Only one filter applies at a time. Without clearing, a search by author followed by one by
    // file would leave the author pattern in place. A filter name that matches none of the
    // branches leaves no pattern set.
    m_itemController->clearSearchPatterns();
    if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterMessage))
        m_itemController->setMessageSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterAuthor))
        m_itemController->setAuthorSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterCommitter))
        m_itemController->setCommitterSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterRevision))
        m_itemController->setRevisionSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterFile))
        m_itemController->setFileSearchPattern(searchText);
    reloadModel();
}

void VLPullRequestsCommitsViewController::updateViewState()
{
    VLPullRequestsTabViewController::updateViewState();
    // The repository is recorded by its identifier, with an empty string when there is none, so
    // going from a repository to none also counts as a change.
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setObject(key(PullRequestKey), pullRequestIdentifier());
    viewState().setInteger(key(MergeDiffModeKey), diffOptions()->mergeDiffMode);
}

void VLPullRequestsCommitsViewController::updateViewComponents()
{
    VLPullRequestsTabViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(key(RepositoryKey));
    const bool pullRequestChanged = state.hasChangedValueForKey(key(PullRequestKey));
    // The search scope needs both values, so a change of either one sets both again.
    if (pullRequestChanged || repositoryChanged) {
        m_searchScopeConfiguration->setRepository(repository());
        m_searchScopeConfiguration->setServicePullRequest(pullRequest());
    }
    if (repositoryChanged) {
        m_itemController->setRepository(repository());
        // A contributions controller is bound to one repository when it is made, so a new
        // repository needs a new one, and without a repository there is none.
        m_contributionsController.reset();
        if (repository()) {
            m_contributionsController = std::make_unique<VLPullRequestsCommitsContributionsController>(repository());
            m_contributionsController->setDelegate(this);
        }
    }
    if (pullRequestChanged || repositoryChanged || state.hasChangedValueForKey(key(MergeDiffModeKey))) {
        // The repository was set above, before the pull request and the options that are read
        // against it. A changed merge diff mode comes through here too, but leaves the
        // contributors alone.
        m_itemController->setPullRequest(pullRequest());
        m_itemController->setDiffOptions(diffOptions());
        // A hidden tab's list waits for its appearance, which loads it anyway.
        if (isViewAppeared())
            reloadModel();
    }
    if ((pullRequestChanged || repositoryChanged) && m_contributionsController) {
        m_contributionsController->setServicePullRequest(pullRequest());
        // Its walk of the range waits for the list's, which it would slow down.
        m_needsContributions = true;
    }
}

void VLPullRequestsCommitsViewController::reloadModel()
{
    // The setting is read at every reload and given to both sides: the item controller uses it for
    // checking signatures, the model for showing badges. Both must have it before the reload
    // starts.
    m_itemController->setVerifiesGPGSignatures(userDefaults().boolForKey(key(VerifiesSignaturesDefault)));
    if (m_model)
        m_model->setShowsSignatures(userDefaults().boolForKey(key(VerifiesSignaturesDefault)));
    m_itemController->reload();
}

void VLPullRequestsCommitsViewController::updateHeaderTexts()
{
    // A count of 0 leaves the label empty, 1 gives "1 commit" and 12 gives "12 commits".
    const quint64 count = m_itemController->totalNumberOfCommits();
    m_numberOfCommitsString = count == 0   ? QString()
                              : count == 1 ? tr("1 commit")
                                           : tr("%1 commits").arg(count);
    if (m_contributions.isEmpty())
        m_contributorsInfoString = tr("No contributors yet.");
    else if (m_contributions.size() == 1)
        m_contributorsInfoString = tr("1 contributor");
    else
        m_contributorsInfoString = tr("%1 contributors").arg(m_contributions.size());
    // The texts above are kept in members even without a view; loadView() calls this method again
    // once the labels are there.
    if (!m_numberOfCommitsLabel)
        return;
    m_numberOfCommitsLabel->setText(m_numberOfCommitsString);
    m_contributorsInfoLabel->setText(m_contributorsInfoString);
    m_contributorsView->setContributions(m_contributions);
}

void VLPullRequestsCommitsViewController::itemWillExpand(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item)
        return;
    // An identifier is moved from one set to the other, so it is never both expanded and
    // collapsed.
    identifiersOfCurrentPullRequest(m_expandedIdentifiers).insert(item->identifier());
    identifiersOfCurrentPullRequest(m_collapsedIdentifiers).remove(item->identifier());
    // The user's expansions load the commit's files again; one restored shows the kept files.
    const bool showsFiles = item->hasChildNodes() &&
                            static_cast<const Item&>(*item->childNodes().first()).kind() != Item::Kind::Loading;
    if (!m_isRestoring || !showsFiles)
        m_itemController->loadChangesetForItem(*item);
}

void VLPullRequestsCommitsViewController::itemDidCollapse(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    // Only collapses outside a restore are recorded, because a recorded one keeps expandItem()
    // from opening the commit again.
    if (!item || m_isRestoring)
        return;
    identifiersOfCurrentPullRequest(m_expandedIdentifiers).remove(item->identifier());
    identifiersOfCurrentPullRequest(m_collapsedIdentifiers).insert(item->identifier());
}

void VLPullRequestsCommitsViewController::expandItem(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    // Days are never expanded from here, nor are commits without child rows or those the user has
    // collapsed.
    if (!item || item->kind() != Item::Kind::Commit || !item->hasChildNodes() ||
        identifiersOfCurrentPullRequest(m_collapsedIdentifiers).contains(item->identifier()))
        return;
    outlineView()->setExpanded(index, true);
}

void VLPullRequestsCommitsViewController::restoreExpansionAndSelection()
{
    if (!outlineView() || currentPullRequestKey().isEmpty())
        return;
    // Set for the whole restore, so that the expansions below keep files already loaded instead of
    // fetching them again.
    m_isRestoring = true;
    QSet<QString>& expanded = identifiersOfCurrentPullRequest(m_expandedIdentifiers);
    const QSet<QString> collapsed = identifiersOfCurrentPullRequest(m_collapsedIdentifiers);
    // The loop runs over a copy, because expanding a row inserts into the live set through
    // itemWillExpand() and the last branch removes from it; either would upset an iteration over
    // the set itself.
    for (const QString& identifier : QSet<QString>(expanded)) {
        if (collapsed.contains(identifier))
            continue;
        if (const Item* item = m_itemController->itemForIdentifier(identifier))
            expandItem(m_model->indexForNode(item));
        else
            expanded.remove(identifier);
    }
    restoreSelection([this](const QString& identifier) { return m_itemController->itemForIdentifier(identifier); });
    m_isRestoring = false;
}

QList<VLPullRequestsCommitsItem*> VLPullRequestsCommitsViewController::affectedItems() const
{
    return affectedItemsOfClass<Item>();
}

QMenu* VLPullRequestsCommitsViewController::contextMenu()
{
    return contextMenuOfGenerator<Item>(*m_menuGenerator);
}

void VLPullRequestsCommitsViewController::outlineViewDoubleClicked(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    // Both actions open something in the repository's window controller, so without a repository a
    // double click does nothing. Days and placeholder rows have no action either.
    if (!item || !repository())
        return;
    auto ui = VLRepositoryUIController::sharedControllerForRepository(repository());
    if (item->kind() == Item::Kind::Commit)
        ui->showCommitForRevision(item->commit().commitHash());
    else if (item->kind() == Item::Kind::ChangesetEntry)
        ui->showRawFileForFilePath(item->changesetEntry()->filePath, item->commit().commitHash());
}

// The command names must match those in VLPullRequestsCommitsMenuGenerator exactly, as the names
// are the only link between a menu item and its handler. Each handler takes its values from the
// action that was triggered, not from the current selection.
void VLPullRequestsCommitsViewController::registerCommands()
{
    const auto parentOf = [this](const QString& commitHash) {
        // Relies on a commit's identifier being its hash followed by "CommitItem": the hash "abc"
        // is looked up as "abcCommitItem". The result is empty for a commit that is not in the
        // list or has no parent, and the callers then do nothing.
        const Item* item = m_itemController->itemForIdentifier(commitHash + QStringLiteral("CommitItem"));
        return item && !item->commit().parentCommitHashes().isEmpty() ? item->commit().parentCommitHashes().first()
                                                                     : QString();
    };
    registerAction(QStringLiteral("showCommit:"), [this](QObject* sender) {
        const auto hash = VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
        if (hash && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())->showCommitForRevision(*hash);
    });
    registerAction(QStringLiteral("showDiffForCommit:"), [this, parentOf](QObject* sender) {
        const auto hash = VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
        if (!hash || !repository())
            return;
        // The older side comes first. A merge commit has several parents and is compared with the
        // first one only.
        if (const QString parent = parentOf(*hash); !parent.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository()).compareRevision(parent, *hash, {});
    });
    // These three commands differ only in the method of the window controller that they call with
    // the path and revision.
    registerFileAction(QStringLiteral("showFileForCommitChangesetEntry:"), &VLRepositoryUIController::showRawFileForFilePath);
    registerFileAction(QStringLiteral("blameAtRevision:"), &VLRepositoryUIController::showBlameForFilePath);
    registerFileAction(QStringLiteral("showFileHistoryForCommitChangesetEntry:"),
                       &VLRepositoryUIController::showFileHistoryForFilePath);
    registerAction(QStringLiteral("showDiffForCommitChangesetEntries:"), [this, parentOf](QObject* sender) {
        const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
        if (payload.filePaths.isEmpty() || !repository())
            return;
        // Passing the paths limits the comparison to the chosen files; the command for a whole
        // commit passes an empty list.
        if (const QString parent = parentOf(payload.revision); !parent.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository()).compareRevision(parent, payload.revision,
                                                                                  payload.filePaths);
    });
    registerAction(QStringLiteral("copyRevisionsToClipboard:"), [](QObject* sender) {
        // Several hashes go on the clipboard one to a line. Without any, the clipboard keeps what
        // it had.
        if (const auto hashes = VLMenuItem::revisionsValue(qobject_cast<QAction*>(sender)); hashes && !hashes->isEmpty())
            QApplication::clipboard()->setText(hashes->join(QLatin1Char('\n')));
    });
    registerAction(QStringLiteral("copyFilePathToClipboard:"), [](QObject* sender) {
        if (const QString path = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePath; !path.isEmpty())
            QApplication::clipboard()->setText(path);
    });
}

void VLPullRequestsCommitsViewController::showSignature(const QModelIndex& index, const QRect& badgeRect)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || !item->commit().gpgSignature())
        return;
    // The view controller and popover are made on the first click and used again afterwards. The
    // popover is built on a reference to the view controller, so the latter has to exist first and
    // must live as long.
    if (!m_signatureViewController)
        m_signatureViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    m_signatureViewController->setGpgSignature(item->commit().gpgSignature());
    m_signatureViewController->update();
    if (!m_signaturePopover)
        m_signaturePopover = std::make_unique<VLPopover>(*m_signatureViewController);
    // The badge's rectangle comes from the delegate's option.rect, which is in viewport
    // coordinates, so the popover is placed relative to the viewport and not to the outline.
    m_signaturePopover->showRelativeToRect(badgeRect, *outlineView()->viewport());
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerDidReloadItems(
    VLPullRequestsCommitsItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    // The rows are in place by now, so identifiers can be matched to items again and the total is
    // up to date for the header.
    restoreExpansionAndSelection();
    updateHeaderTexts();
    if (m_needsContributions && m_contributionsController) {
        // Cleared before the call, so one change of pull request starts one count, even if that
        // count reports back at once.
        m_needsContributions = false;
        m_contributionsController->reload();
    }
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerWillReplaceItems(
    VLPullRequestsCommitsItemController&)
{
    // Opens the bracket that endReplacingItems() closes once the new items are in; the two calls
    // have to stay paired around the exchange.
    beginReplacingItems();
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerDidReplaceItems(
    VLPullRequestsCommitsItemController&)
{
    endReplacingItems();
    // The kept list of a pull request shown before comes back as it was left.
    restoreExpansionAndSelection();
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsContributionControllerDidReload(
    VLPullRequestsCommitsContributionsController& controller)
{
    VL_ASSERT_MAIN_THREAD();
    // The list is held in a member because the header is also refilled from it on later reloads
    // and when the view is loaded.
    m_contributions = controller.contributions();
    updateHeaderTexts();
}

void VLPullRequestsCommitsViewController::userDefaultsDidChangeKey(const QString& changedKey, const QVariantMap&)
{
    if (changedKey == key(MergeDiffModeDefault)) {
        // The mode is part of the view state, so updateViewComponents() notices the change, hands
        // over the new diff options and reloads.
        update();
        return;
    }
    // A new date format rebuilds the rows; the signature setting shows or hides the badges.
    if (outlineView())
        outlineView()->viewport()->update();
    reloadModel();
}

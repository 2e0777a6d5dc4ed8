#include "VLHistoryCommitChangesetViewController.h"

#include "VLContentViewControllerFactory.h"

#include "KDResponder.h"
#include "KDResponderChain.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitRepository.h"
#include "VLGitStash.h"
#include "VLHistoryChangesetMenuGenerator.h"
#include "VLHistoryChangesetSearchScopeConfiguration.h"
#include "VLHistoryCommitActionView.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLMenuItem.h"
#include "VLRepositoryUIController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWindowObserver.h"
#include "ZODivDiff.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

using Item = std::shared_ptr<VLHistoryCommitDetailItem>;
using EntryPointer = std::shared_ptr<const VLGitChangesetEntry>;

QString signatureString(const VLGitCommit& commit)
{
    const std::optional<VLGPGSignature>& signature = commit.isNull() ? std::nullopt : commit.gpgSignature();
    if (!signature)
        return {};
    return signature->username().value_or(QString()) + signature->email().value_or(QString()) +
           signature->fingerprint().value_or(QString()) + signature->signingKey().value_or(QString());
}

QString refString(const VLGitCommit& commit)
{
    QString refs;
    if (!commit.isNull())
        for (const VLGitCommitRefDecorator& ref : commit.refs())
            refs += ref.refName();
    return refs;
}

} // namespace

VLHistoryCommitChangesetViewController::VLHistoryCommitChangesetViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    registerCommands();
}

VLHistoryCommitChangesetViewController::~VLHistoryCommitChangesetViewController()
{
    // The search controller may hold the configuration longer than the pane lives.
    if (m_searchScopeConfiguration)
        m_searchScopeConfiguration->setChangesetProvider({});
}

void VLHistoryCommitChangesetViewController::setCommit(const VLGitCommit& commit)
{
    m_commit = commit;
    setNeedsUpdate(true);
}

void VLHistoryCommitChangesetViewController::setCommitType(qint64 commitType)
{
    m_commitType = commitType;
    setNeedsUpdate(true);
}

VLHistoryCommitDetailOutlineView* VLHistoryCommitChangesetViewController::outlineView()
{
    loadViewIfNeeded();
    return m_outlineView;
}

VLHistoryChangesetSearchScopeConfiguration& VLHistoryCommitChangesetViewController::searchScopeConfiguration()
{
    if (!m_searchScopeConfiguration) {
        m_searchScopeConfiguration = std::make_shared<VLHistoryChangesetSearchScopeConfiguration>(this);
        m_searchScopeConfiguration->setChangesetProvider([this]() -> std::shared_ptr<const VLGitChangeset> {
            if (!m_outlineView || m_commit.isNull())
                return nullptr;
            return m_outlineView->commitDetailItemController().changesetForRevision(m_commit.commitHash());
        });
    }
    m_searchScopeConfiguration->setRepository(repository());
    return *m_searchScopeConfiguration;
}

void VLHistoryCommitChangesetViewController::searchControllerDidUpdate()
{
    const QList<VLSearchToken> search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    m_searchFilePattern = search.isEmpty() ? QString() : search.first().searchText.trimmed();
    update();
}

void VLHistoryCommitChangesetViewController::searchControllerDidEndSearching()
{
    m_searchFilePattern.clear();
    update();
}

void VLHistoryCommitChangesetViewController::searchControllerDidDeactivateSearchScopeConfiguration()
{
    // What was typed here filters while the pane has the keyboard: once the list has the field,
    // nothing would show it, and it would go on hiding files of every commit chosen next.
    if (m_searchScopeConfiguration)
        VLSearchManager::sharedManager().removeAllSearchTokensForSearchScope(
            m_searchScopeConfiguration->searchScope());
    searchControllerDidEndSearching();
}

QWidget* VLHistoryCommitChangesetViewController::searchControllerKeyView()
{
    return m_outlineView;
}

void VLHistoryCommitChangesetViewController::windowDidChangeFirstResponder()
{
    const QWidget* focus = QApplication::focusWidget();
    if (m_searchController && isViewLoaded() && focus && view()->isAncestorOf(focus))
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

VLHistoryChangesetMenuGenerator& VLHistoryCommitChangesetViewController::menuGenerator()
{
    if (!m_menuGenerator)
        m_menuGenerator = std::make_unique<VLHistoryChangesetMenuGenerator>(view(), this);
    return *m_menuGenerator;
}

QWidget* VLHistoryCommitChangesetViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new VLHistoryCommitDetailOutlineView(repository(), view);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_outlineView, 1);
    return view;
}

void VLHistoryCommitChangesetViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    view()->installEventFilter(this);
    m_outlineView->setActionViewConfigurator(
        [this](VLHistoryCommitActionView& actionView) { configureActionView(actionView); });
    m_outlineView->setDragDataProvider(
        [this](const QList<Item>& items) { return makePatchDataForItems(items); });
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDiffContextLines),
                                    QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode)});
    connect(m_outlineView, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (!prepareMenuForFiles(m_outlineView->affectedFileItems()))
            return;
        QMenu menu(m_outlineView);
        // A title cut short shows whole in its tool tip.
        menu.setToolTipsVisible(true);
        menu.addActions(menuGenerator().menuItems());
        menu.exec(m_outlineView->viewport()->mapToGlobal(position));
    });
}

void VLHistoryCommitChangesetViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    userDefaultsObserver().startObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        searchScopeConfiguration();
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    update();
}

void VLHistoryCommitChangesetViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    userDefaultsObserver().stopObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
}

void VLHistoryCommitChangesetViewController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    update();
}

const std::shared_ptr<VLGitDiffOptions>& VLHistoryCommitChangesetViewController::diffOptions()
{
    if (!m_diffOptions) {
        m_diffOptions = VLRepositoryViewSettingsController::sharedController().diffOptions();
        // A stash commit merges HEAD, the index and the untracked files: what it keeps is its
        // difference from HEAD, its first parent; a combined diff hides a change staged alone.
        if (m_commitType == StashCommit)
            m_diffOptions->mergeDiffMode = 1;
    }
    return m_diffOptions;
}

void VLHistoryCommitChangesetViewController::prepareForUpdate()
{
    VLAbstractRepositoryViewController::prepareForUpdate();
    // Read afresh from the settings at each pass; the loads keep the options they were given.
    m_diffOptions.reset();
}

bool VLHistoryCommitChangesetViewController::prepareMenuForSelectedFiles()
{
    return prepareMenuForFiles(outlineView()->selectedFileItems());
}

bool VLHistoryCommitChangesetViewController::prepareMenuForFiles(const QList<Item>& fileItems)
{
    QList<VLGitChangesetEntry> entries;
    for (const Item& item : fileItems)
        if (const auto entry = item->representedObject().value<EntryPointer>())
            entries.append(*entry);
    if (entries.isEmpty() || m_commit.isNull())
        return false;
    VLHistoryChangesetMenuGenerator& generator = menuGenerator();
    generator.setRevision(m_commit.commitHash());
    generator.setParentRevision(m_commit.parentCommitHashes().value(0));
    generator.setChangesetEntries(entries);
    generator.setRepository(repository());
    generator.update();
    generator.validateMenuItems();
    return true;
}

QStringList VLHistoryCommitChangesetViewController::revisionsToLoad() const
{
    const QString hash = m_commit.commitHash();
    // A stash's untracked files are a commit of their own.
    if (m_commitType == StashCommit && repository())
        if (const auto stash = repository()->stashForCommitHash(hash);
            stash && !stash->untrackedCommitHash().isEmpty())
            return {hash, stash->untrackedCommitHash()};
    return {hash};
}

void VLHistoryCommitChangesetViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(QString::fromLatin1(VLHistoryCommitChangesetViewCommitHashKey),
                    m_commit.isNull() ? QString() : m_commit.commitHash());
    state.setInteger(QString::fromLatin1(VLHistoryCommitChangesetViewCommitTypeKey), m_commitType);
    state.setObject(QString::fromLatin1(VLHistoryCommitChangesetViewRefStringKey), refString(m_commit));
    // The same commit has other parents once a fetch deepens the shallow clone it was the cut of.
    state.setObject(QString::fromLatin1(VLHistoryCommitChangesetViewParentHashesKey),
                    m_commit.isNull() ? QString() : m_commit.parentCommitHashes().join(QLatin1Char(' ')));
    state.setObject(QString::fromLatin1(VLHistoryCommitChangesetViewGPGSignatureKey),
                    signatureString(m_commit));
    state.setObject(QString::fromLatin1(VLHistoryCommitChangesetViewActiveSearchKey), m_searchFilePattern);
    state.setInteger(QString::fromLatin1(VLHistoryCommitChangesetViewMergeDiffModeKey),
                     diffOptions()->mergeDiffMode);
    state.setInteger(QString::fromLatin1(VLHistoryCommitChangesetViewDiffContextLinesKey),
                     qint64(diffOptions()->contextLines));
}

void VLHistoryCommitChangesetViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool searchChanged =
        state.hasChangedValueForKey(QString::fromLatin1(VLHistoryCommitChangesetViewActiveSearchKey));
    if (!state.hasChangedValuesForKeys(
            {QString::fromLatin1(VLHistoryCommitChangesetViewCommitHashKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewCommitTypeKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewRefStringKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewParentHashesKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewGPGSignatureKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewMergeDiffModeKey),
             QString::fromLatin1(VLHistoryCommitChangesetViewDiffContextLinesKey)})) {
        if (searchChanged && !m_commit.isNull()) {
            m_outlineView->commitDetailItemController().setSearchFilePattern(m_searchFilePattern);
            m_outlineView->commitDetailItemController().applySearchFilePattern();
        }
        return;
    }
    VLHistoryCommitDetailItemController& controller = m_outlineView->commitDetailItemController();
    controller.setSearchFilePattern(m_searchFilePattern);
    const QString typeKey = QString::fromLatin1(VLHistoryCommitChangesetViewCommitTypeKey);
    const bool typeChanged = state.hasChangedValueForKey(typeKey);
    // Refs, the signature and whether the commit is on HEAD's branch (Rollback and Revert) show
    // above the files alone, and they often come after the commit (a branch made on it, a fetch, a
    // merge, the signature's check): the files stay as the user opened, selected and scrolled them.
    // Only a stash has other files to load.
    const bool stashTypeChanged = typeChanged && (m_commitType == StashCommit ||
                                                  state.oldObjectForKey(typeKey).toLongLong() == StashCommit);
    // Other context lines change the diffs alone; the merge diff mode changes a merge's files
    // (which parents they are compared with) and nothing of another commit. A fetch that deepens a
    // shallow clone gives the commit at the cut its parents: its files are compared with them now.
    const bool filesChanged =
        stashTypeChanged || controller.commit().parentCommitHashes() != m_commit.parentCommitHashes() ||
        state.hasChangedValueForKey(QString::fromLatin1(VLHistoryCommitChangesetViewCommitHashKey)) ||
        (m_commit.isMergeCommit() &&
         state.hasChangedValueForKey(QString::fromLatin1(VLHistoryCommitChangesetViewMergeDiffModeKey)));
    if (!filesChanged) {
        controller.setCommit(m_commit);
        controller.setDiffOptions(diffOptions());
        if (state.hasChangedValuesForKeys({QString::fromLatin1(VLHistoryCommitChangesetViewCommitTypeKey),
                                           QString::fromLatin1(VLHistoryCommitChangesetViewRefStringKey),
                                           QString::fromLatin1(VLHistoryCommitChangesetViewGPGSignatureKey)}))
            controller.reloadHeader();
        if (searchChanged)
            controller.applySearchFilePattern();
        if (state.hasChangedValueForKey(QString::fromLatin1(VLHistoryCommitChangesetViewDiffContextLinesKey)))
            controller.reloadDiffs();
    } else {
        controller.setRevisions(m_commit.isNull() ? QStringList() : revisionsToLoad());
        controller.setDiffOptions(diffOptions());
        m_outlineView->setCommit(m_commit);
    }
    // The actions row is kept across a load of the same commit: another type brings its own commands.
    if (typeChanged)
        if (VLHistoryCommitActionView* actionView = m_outlineView->actionView())
            configureActionView(*actionView);
}

bool VLHistoryCommitChangesetViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && m_outlineView) {
        if (event->type() == QEvent::Enter) {
            validateCommitActions();
            if (VLHistoryCommitActionView* actionView = m_outlineView->actionView())
                actionView->showActionButtons();
        } else if (event->type() == QEvent::Leave) {
            if (VLHistoryCommitActionView* actionView = m_outlineView->actionView())
                actionView->hideActionButtons();
        }
    }
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLHistoryCommitChangesetViewController::configureActionView(VLHistoryCommitActionView& actionView)
{
    qDeleteAll(m_commitActions);
    m_commitActions.clear();
    const auto addAction = [this](const QString& title, const char* command) {
        auto* action = new QAction(title, this);
        action->setObjectName(QString::fromLatin1(command));
        action->setData(m_commit.isNull() ? QString() : m_commit.commitHash());
        connect(action, &QAction::triggered, this, [this, action] {
            if (KDResponder* target =
                    KDResponderChain::targetForActionFromWidget(action->objectName(), view()))
                target->performAction(action->objectName(), action);
        });
        m_commitActions.append(action);
    };
    // The detail's header offers the diff tool for every commit; the strip does not offer it again.
    switch (m_commitType) {
    case HeadBranchCommit:
        addAction(tr("Rollback"), "resetToRevision:");
        addAction(tr("Revert"), "revertRevisions:");
        break;
    case StashCommit:
        addAction(tr("Apply"), "applyStash:");
        addAction(tr("Delete"), "deleteStashes:");
        break;
    default:
        break;
    }
    validateCommitActions();
    actionView.removeAllActionButtons();
    for (QAction* action : m_commitActions)
        actionView.addActionButtonWithTitle(action->text(), action);
    // The strip fades in with the pointer; one resting on the pane brings no new Enter, so a strip
    // made under it shows at once. Where the pointer is, not Qt's mark of it: a pane the pointer
    // entered while the window was still laid out (at start) keeps the mark where it no longer is.
    if (view()->isVisible() && view()->rect().contains(view()->mapFromGlobal(QCursor::pos())))
        actionView.showActionButtons();
    else
        actionView.hideActionButtons();
}

void VLHistoryCommitChangesetViewController::repositoryDidUpdate(const Notification&)
{
    validateCommitActions();
}

void VLHistoryCommitChangesetViewController::repositoryDidUpdateBranches(const Notification&)
{
    validateCommitActions();
}

void VLHistoryCommitChangesetViewController::repositoryDidUpdateStashes(const Notification&)
{
    validateCommitActions();
}

void VLHistoryCommitChangesetViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    validateCommitActions();
}

void VLHistoryCommitChangesetViewController::repositoryDidFinishOperation(const Notification&)
{
    validateCommitActions();
}

void VLHistoryCommitChangesetViewController::validateCommitActions()
{
    // The pane and the views around it answer its buttons wherever the focus is (the stashes view
    // its stash's Apply and Delete, also after a click in the sidebar); the rest goes up the chain.
    for (QAction* action : m_commitActions) {
        KDResponder* target = KDResponderChain::targetForActionFromWidget(action->objectName(), view());
        action->setEnabled(target && target->validateUserInterfaceItem(action));
    }
}

QString VLHistoryCommitChangesetViewController::revisionForFileCommand(QObject* sender) const
{
    const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
    const QString& revision = payload.revision;
    const QString& filePath = payload.filePath;
    // A file the commit deleted is no longer there at the commit.
    for (const Item& fileItem : m_outlineView->commitDetailItemController().allChangesetEntryItems())
        if (const auto entry = fileItem->representedObject().value<EntryPointer>();
            entry && entry->filePath == filePath && entry->fileStatus == VLGitFileStatus::Deleted &&
            !m_commit.isNull() && !m_commit.parentCommitHashes().isEmpty())
            return m_commit.parentCommitHashes().first();
    return revision;
}

bool VLHistoryCommitChangesetViewController::validateUserInterfaceItem(QAction* item)
{
    if (item->objectName() == QLatin1String("compareFilesToPreviousRevision:"))
        return !m_commit.isNull() && !m_commit.parentCommitHashes().isEmpty();
    return VLContentViewControllerFactory::canPerformFileViewAction(item->objectName()) &&
           VLAbstractRepositoryViewController::validateUserInterfaceItem(item);
}

// Only the pane on screen answers: another window's pane of the same repository stays still.
void VLHistoryCommitChangesetViewController::repositoryUICommandInvokeDiffTool(const Notification&)
{
    if (isViewLoaded() && view()->isVisible())
        performAction(QStringLiteral("compareRevisions:"), nullptr);
}

void VLHistoryCommitChangesetViewController::repositoryUICommandExpandAllDiffsInChangeset(const Notification&)
{
    if (isViewLoaded())
        outlineView()->setAllFileItemsExpanded(true);
}

void VLHistoryCommitChangesetViewController::repositoryUICommandCollapseAllDiffsInChangeset(
    const Notification&)
{
    if (isViewLoaded())
        outlineView()->setAllFileItemsExpanded(false);
}

void VLHistoryCommitChangesetViewController::registerCommands()
{
    const auto fileCommand = [this](void (VLRepositoryUIController::*show)(const QString&, const QString&)) {
        return [this, show](QObject* sender) {
            const QString filePath = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePath;
            if (!filePath.isEmpty() && repository())
                (VLRepositoryUIController::sharedControllerForRepository(repository()).get()->*show)(
                    filePath, revisionForFileCommand(sender));
        };
    };
    registerAction(QStringLiteral("rawFileAtRevision:"),
                   fileCommand(&VLRepositoryUIController::showRawFileForFilePath));
    registerAction(QStringLiteral("blameAtRevision:"),
                   fileCommand(&VLRepositoryUIController::showBlameForFilePath));
    registerAction(QStringLiteral("showFileHistory:"),
                   fileCommand(&VLRepositoryUIController::showFileHistoryForFilePath));
    // Apply and Delete of a stash go up the chain with the stash's commit hash to the stashes'
    // commands, which live with the stashes view.
    // The commit against its first parent; a root commit has none, so the two are asked for.
    registerAction(QStringLiteral("compareRevisions:"), [this](QObject*) {
        if (!repository() || m_commit.isNull())
            return;
        QStringList revisions = m_commit.parentCommitHashes().mid(0, 1);
        revisions.append(m_commit.commitHash());
        VLDiffRepositoryCommands::forRepository(repository()).compareRevisions(revisions);
    });
    registerAction(QStringLiteral("compareFilesToPreviousRevision:"), [this](QObject* sender) {
        if (repository())
            VLDiffRepositoryCommands::forRepository(repository())
                .compareFilesWithFirstParent(m_commit,
                                             VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePaths);
    });
}

QMimeData* VLHistoryCommitChangesetViewController::makePatchDataForItems(const QList<Item>& fileItems) const
{
    QByteArray patch;
    for (const Item& item : fileItems)
        for (const Item& child : item->childItems())
            if (child->type() == VLHistoryCommitDetailItemType::DiffHeader)
                if (const auto diff = child->representedObject().value<std::shared_ptr<const ZODivDiff>>())
                    patch += diff->rawDiff();
    // A file whose diff has not loaded yet has no patch to drag.
    if (patch.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("com.kadrano.velto.patchFile"), patch);
    data->setData(QStringLiteral("text/x-patch"), patch);
    data->setText(QString::fromUtf8(patch));
    return data;
}

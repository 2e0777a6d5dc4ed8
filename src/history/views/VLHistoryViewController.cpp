/*
 * Shows a commit list above a detail area and keeps both in step with the navigation arguments and
 * the repository. The arguments' refs become revision strings for the list, and the list's
 * selection comes back through a handler that shows either one commit's detail or a pane with a
 * count and buttons. The first load waits until the view has appeared with a repository;
 * m_hasLoaded holds back reloads on notifications until then. m_revisionsOfShownArguments
 * remembers what the arguments last gave the list, which tells that state from refs chosen in the
 * list itself.
 */
#include "VLHistoryViewController.h"
#include "GitDirectoryFiles.h"

#include "KDResponderChain.h"
#include "UserDefaults.h"
#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitBranch.h"
#include "VLGitHistoryActionSenderValidator.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLImages.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLRepositoryHistoryTouchBarController.h"
#include "VLViewStyles.h"
#include "VLWindowTitleManager.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAction>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

VLHistoryViewController::VLHistoryViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLHistoryNavigationIdentifier), parent)
{
    // Both patch actions take their commits from revisionsForSender, so a menu item can name its
    // own revisions and a plain command falls back to the selection. Without a repository they do
    // nothing.
    registerAction(QStringLiteral("savePatch:"), [this](QObject* sender) {
        if (repository())
            VLWorkingTreeRepositoryCommands::forRepository(repository())
                .showSavePatchDialogueWithRevisions(revisionsForSender(sender));
    });
    // Find searches the list in the window's search field, whatever part of History has the focus.
    registerAction(QStringLiteral("findInContext:"),
                   [this](QObject*) { commitListViewController().activateSearch(); });
    registerAction(QStringLiteral("quickSavePatch:"), [this](QObject* sender) {
        if (repository())
            VLWorkingTreeRepositoryCommands::forRepository(repository())
                .quickSavePatchForRevisions(revisionsForSender(sender));
    });
}

VLHistoryViewController::~VLHistoryViewController() = default;

void VLHistoryViewController::registerContentViewControllerFactory()
{
    // The identifier is the one the constructor gives the base class; the two must stay the same
    // for the factory to make the controller that the identifier stands for.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLHistoryNavigationIdentifier),
        [] { return std::make_unique<VLHistoryViewController>(); });
}

VLHistoryCommitListViewController& VLHistoryViewController::commitListViewController()
{
    // loadView makes the list controller, so the pointer is null until the view is loaded. The
    // other accessors that load the view do so for the same reason.
    loadViewIfNeeded();
    return *m_commitListViewController;
}

QLabel* VLHistoryViewController::detailLabel()
{
    loadViewIfNeeded();
    return m_detailLabel;
}

VLHistoryCommitDetailViewController& VLHistoryViewController::commitDetailViewController()
{
    loadViewIfNeeded();
    return *m_commitDetailViewController;
}

VLHistoryCommitDetailOutlineView* VLHistoryViewController::commitDetailOutlineView()
{
    return commitDetailViewController().changesetViewController().outlineView();
}

VLRepositoryHistoryTouchBarController& VLHistoryViewController::touchBarController()
{
    // Made at the first request and stored before the list is asked for. That call may load the
    // view, and loadView ends in showDetailForCommits, which already updates this bar; the
    // delegate therefore has to be set first.
    if (!m_touchBarController) {
        m_touchBarController = std::make_unique<VLRepositoryHistoryTouchBarController>();
        m_touchBarController->setHistoryDelegate(this);
        m_touchBarController->setHistoryCommitDayItemController(
            &commitListViewController().dayItemController());
    }
    return *m_touchBarController;
}

VLTouchBarController* VLHistoryViewController::contentTouchBarController()
{
    return &touchBarController();
}

void VLHistoryViewController::scrollToRevision(const QString& revision)
{
    // Moves the list without changing its selection, unlike showRevision, which leaves the work to
    // the list. A revision that has no row in the list is ignored.
    VLHistoryCommitListViewController& list = commitListViewController();
    const std::optional<int> row = list.rowOfCommitHash(revision);
    if (!row)
        return;
    QTableView* listView = list.commitListView();
    listView->scrollTo(listView->model()->index(*row, 0), QAbstractItemView::PositionAtTop);
}

void VLHistoryViewController::showRevision(const QString& revision)
{
    commitListViewController().revealCommitWithHash(revision);
}

QList<VLGitCommit> VLHistoryViewController::selectedCommitsForTouchBar() const
{
    // Before the view is loaded there is no list, and the answer is an empty selection; asking
    // does not load the view.
    return m_commitListViewController ? m_commitListViewController->selectedCommits() : QList<VLGitCommit>();
}

bool VLHistoryViewController::validateUserInterfaceItem(QAction* item)
{
    // The history validator judges the items it knows, and the rest go to the base class. The
    // repository is tested first, so that no validator is made for a null one.
    if (repository() && historyActionsValidator().canValidateUserInterfaceItem(item))
        return historyActionsValidator().validateUserInterfaceItem(item);
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

VLGitHistoryActionSenderValidator& VLHistoryViewController::historyActionsValidator()
{
    // Made again for another repository: a validator judges the one it was made with.
    if (!m_historyActionsValidator || m_historyActionsValidator->repository() != repository())
        m_historyActionsValidator = std::make_unique<VLGitHistoryActionSenderValidator>(repository());
    return *m_historyActionsValidator;
}

QStringList VLHistoryViewController::revisionsForSender(QObject* sender) const
{
    // The sender's own data wins over the selection. The types are compared exactly because
    // QVariant would also convert a string to a list, turning an empty string into a list with one
    // empty revision. A string list is returned as it is, even when empty; data of another type,
    // such as a list of commits, falls through to the selected commits.
    if (const auto* item = qobject_cast<const QAction*>(sender)) {
        const QVariant data = item->data();
        if (data.metaType() == QMetaType::fromType<QStringList>())
            return data.toStringList();
        if (data.metaType() == QMetaType::fromType<QString>() && !data.toString().isEmpty())
            return {data.toString()};
    }
    QStringList revisions;
    for (const VLGitCommit& commit : selectedCommitsForTouchBar())
        revisions.append(commit.commitHash());
    return revisions;
}

namespace {

// What besides the refs decides the commits git lists (replacements, grafts, the shallow list, the
// commit-graph), stamped by the names, sizes and times of its files: a few file reads, no git run.
QByteArray historyInputsStamp(const VLGitRepository& repository)
{
    const QUrl gitDirectory = repository.gitDirectoryURL();
    // A directory that is not local gives an empty stamp. Two empty stamps are equal, so
    // repositoryDidUpdate then leaves the list alone.
    if (!gitDirectory.isLocalFile())
        return {};
    // A linked worktree shares these files with its main repository, so they are looked up in the
    // common directory and not in the worktree's own.
    const QString common = GitDirectoryFiles::commonDirectoryOf(gitDirectory.toLocalFile());
    QByteArray stamp;
    const auto add = [&stamp](const QFileInfo& file) {
        // One line per file: path, size in bytes, modification time in milliseconds. A shallow
        // file that goes from 82 bytes to 41 changes its line; a file that appears or vanishes
        // adds or drops one, since absent files are skipped.
        stamp += file.filePath().toUtf8() + ' ' + QByteArray::number(file.size()) + ' ' +
                 QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n';
    };
    for (const char* name : {"info/grafts", "shallow", "packed-refs", "objects/info/commit-graph",
                             "objects/info/commit-graphs/commit-graph-chain"})
        if (const QFileInfo file(common + u'/' + QLatin1String(name)); file.exists())
            add(file);
    // Loose replacement refs are a file each, in subfolders too. Once packed they are found in
    // packed-refs, which is stamped above; as that file holds ordinary refs as well, packing those
    // also changes the stamp and costs a reload.
    QDirIterator replacements(common + QStringLiteral("/refs/replace"), QDir::Files,
                              QDirIterator::Subdirectories);
    while (replacements.hasNext())
        add(replacements.nextFileInfo());
    return stamp;
}

constexpr char SplitViewAutosaveName[] = "VLHistoryViewController";

} // namespace

QWidget* VLHistoryViewController::loadView()
{
    // The list controller is made first and the detail controller near the end. Handlers set on
    // the way are for later calls, and the closing showDetailForCommits needs all the widgets and
    // both controllers in place.
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, view);
    m_splitter->setObjectName(QStringLiteral("historySplitView"));
    m_commitListViewController = std::make_unique<VLHistoryCommitListViewController>(repository());
    // The revisions are remembered as well as handed over, so that later code can tell whether the
    // list still shows what the arguments asked for. The load itself is asked for in
    // viewDidAppear.
    m_revisionsOfShownArguments = revisionsOfArguments();
    m_commitListViewController->setRevisions(m_revisionsOfShownArguments);
    m_commitListViewController->setSelectionHandler(
        [this](const QList<VLGitCommit>& commits) { showDetailForCommits(commits); });
    // navigationPathComponents depends on the list's revisions, so the navigation controller is
    // told when they change. While the view has not appeared, the null controller makes this a
    // no-op.
    m_commitListViewController->setRevisionsHandler([this] {
        if (const auto controller = isViewAppeared() ? navigationController() : nullptr)
            controller->reload(*this);
    });
    // The window's subtitle includes the number of commits, which can arrive after the title was
    // first made.
    m_commitListViewController->setCommitCountHandler([this] { invalidateWindowTitle(); });
    m_splitter->addWidget(m_commitListViewController->view());
    m_detailStack = new QStackedWidget(m_splitter);
    m_selectionPane = new QWidget(m_detailStack);
    auto* paneLayout = new QVBoxLayout(m_selectionPane);
    paneLayout->addStretch(1);
    m_detailImage = new QLabel(m_selectionPane);
    m_detailImage->setObjectName(QStringLiteral("historyCommitSelectionImage"));
    m_detailImage->setAlignment(Qt::AlignCenter);
    paneLayout->addWidget(m_detailImage);
    m_detailLabel = new QLabel(m_selectionPane);
    m_detailLabel->setObjectName(QStringLiteral("historyCommitSelectionLabel"));
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_detailLabel->setAlignment(Qt::AlignCenter);
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Read as the other panes with nothing to show, in the appearance of the moment.
    VLEmptyViewController::styleAsTitle(m_detailLabel);
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { VLEmptyViewController::styleAsTitle(m_detailLabel); });
    paneLayout->addWidget(m_detailLabel);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    // Each button gets a QAction whose object name is the action to send and whose data, set in
    // updateSelectionButtons, carries the commits. A click sends that action along the responder
    // chain with the QAction as sender, so that the receiver can read the data.
    const auto makeButton = [&](const QString& title, const char* action, QAction** item) {
        auto* button = new VLEmptyViewButton(title, m_selectionPane);
        buttonRow->addWidget(button);
        if (item) {
            *item = new QAction(title, button);
            (*item)->setObjectName(QString::fromLatin1(action));
            // The pointer is copied into the lambda because the parameter item is gone by the time
            // of a click. The window is looked up at the click, as the pane may not be in its
            // final window while the view is being built.
            connect(button, &QPushButton::clicked, this, [this, sent = *item] {
                KDResponderChain::sendAction(sent->objectName(), sent, m_selectionPane->window());
            });
        }
        return button;
    };
    m_revertButton = makeButton(tr("Revert"), "revertRevisions:", &m_revertItem);
    m_cherryPickButton = makeButton(tr("Cherry-Pick"), "cherryPickRevisions:", &m_cherryPickItem);
    m_compareButton = makeButton(tr("Compare"), "compareRevisions:", &m_compareItem);
    buttonRow->addStretch(1);
    paneLayout->addLayout(buttonRow);
    paneLayout->addStretch(1);
    m_detailStack->addWidget(m_selectionPane);
    m_commitDetailViewController = std::make_unique<VLHistoryCommitDetailViewController>();
    m_commitDetailViewController->setRepository(repository());
    m_detailStack->addWidget(m_commitDetailViewController->view());
    m_splitter->addWidget(m_detailStack);
    // The list holds its height; the detail takes what the window gains or loses.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing, so the list and the detail both stay reachable.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);
    // Where the user left the divider, in every window and at the next start.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        userDefaults().setValue(QString::fromLatin1(SplitViewAutosaveName), m_splitter->saveState());
    });
    // Starts with nothing selected. This has to come last: it uses the stack, the label, the
    // image, the buttons with their actions and both controllers.
    showDetailForCommits({});
    return view;
}

void VLHistoryViewController::viewWillAppear()
{
    VLNavigableViewController::viewWillAppear();
    // Read at every appearance, so a divider moved in another window is taken over the next time
    // this view is shown.
    const QByteArray state = userDefaults().value(QString::fromLatin1(SplitViewAutosaveName)).toByteArray();
    // Without a usable saved state the list gets InitialDividerPosition and the detail the rest,
    // but no less than the list. Were the constant 200, a splitter 700 high would give 200 and
    // 500; at 300 high it would ask for 200 and 200, which QSplitter scales to the room it has.
    if (state.isEmpty() || !m_splitter->restoreState(state))
        m_splitter->setSizes(
            {InitialDividerPosition,
             std::max(InitialDividerPosition, m_splitter->height() - InitialDividerPosition)});
}

void VLHistoryViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    // Loads once. Without a repository m_hasLoaded stays false, and the next appearance tries
    // again.
    if (!m_hasLoaded && repository()) {
        m_hasLoaded = true;
        // The stamp is taken before the reload: a file that changes while the commits are being
        // read then differs from it at the next update, and the list is read again.
        m_historyInputs = historyInputsStamp(*repository());
        m_commitListViewController->reloadCommits();
    }
}

void VLHistoryViewController::argumentsDidChange()
{
    // With no list yet there is nothing to do, as loadView reads the arguments itself. Between
    // loadView and the first load the revisions are just set, and viewDidAppear loads them; after
    // that showRefs brings the new ones in.
    if (!m_commitListViewController)
        return;
    m_revisionsOfShownArguments = revisionsOfArguments();
    if (m_hasLoaded)
        m_commitListViewController->showRefs(m_revisionsOfShownArguments);
    else
        m_commitListViewController->setRevisions(m_revisionsOfShownArguments);
}

void VLHistoryViewController::returnToArguments()
{
    if (!m_commitListViewController || !m_hasLoaded)
        return;
    // Drops refs chosen in the list in favour of the arguments. Recording them here lets
    // repositoryDidUpdateBranches see that the list follows the arguments again.
    m_revisionsOfShownArguments = revisionsOfArguments();
    m_commitListViewController->showRefs(m_revisionsOfShownArguments);
}

std::optional<QList<VLNavigationPathComponent>> VLHistoryViewController::navigationPathComponents() const
{
    // The sidebar's refs stay the arguments; only what the path reads follows the list.
    const auto repository = this->repository();
    // The base class builds the path from the arguments, which is right while the list shows
    // exactly their revisions, and also serves while there is no list or repository.
    if (!m_commitListViewController || !repository ||
        m_commitListViewController->revisions() == revisionsOfArguments())
        return VLNavigableViewController::navigationPathComponents();
    return VLNavigationComponentHelper::historyViewNavigationPathComponentsForRepository(
        *repository, m_commitListViewController->shownRefs());
}

QString VLHistoryViewController::windowSubtitle() const
{
    const auto repository = this->repository();
    if (!m_commitListViewController || !repository)
        return VLNavigableViewController::windowSubtitle();
    // The title names the refs the list shows, as the path does, and how many commits it lists.
    const bool showsArguments = m_commitListViewController->revisions() == revisionsOfArguments();
    VLWindowTitleManager::HistoryStatus status;
    for (const std::shared_ptr<VLGitRef>& ref :
         showsArguments ? arguments().refs : m_commitListViewController->shownRefs())
        if (ref)
            status.revisions << ref->revision();
    // An unknown total leaves the count unset, which is different from a list of zero commits.
    if (const std::optional<quint64> count =
            m_commitListViewController->itemController().totalNumberOfCommits())
        status.numberOfCommits = qint64(*count);
    return VLWindowTitleManager::historyWindowSubtitle(repository.get(), status).value_or(QString());
}

QStringList VLHistoryViewController::revisionsOfArguments() const
{
    // Keeps the order of the arguments and leaves out null refs and refs with neither a name nor a
    // commit. A single refs/heads/main that tracks refs/remotes/origin/main gives both names; two
    // branches give just their own two, without what they track. Other methods compare this list
    // with the list's revisions, so a change in its order or content also changes when the list
    // counts as showing the arguments.
    QStringList revisions;
    for (const std::shared_ptr<VLGitRef>& ref : arguments().refs) {
        // A detached HEAD has no ref name to give git: its commit stands for it.
        const QString revision = !ref                        ? QString()
                                 : ref->fullRefName().isEmpty() ? ref->commitHash()
                                                                : ref->fullRefName();
        if (!revision.isEmpty())
            revisions.append(revision);
    }
    // One branch comes with the branch it tracks, so the list shows how the two part.
    if (arguments().refs.size() == 1 && revisions.size() == 1)
        if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(arguments().refs.first()))
            if (const std::shared_ptr<VLGitRef> tracked = branch->trackedRef())
                revisions.append(tracked->fullRefName());
    return revisions;
}

bool VLHistoryViewController::listsHeadBranch() const
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    const QList<std::shared_ptr<VLGitRef>>& refs = arguments().refs;
    // Full ref names are compared, not pointers, so two objects for the same branch match. The
    // arguments must hold exactly one ref.
    return head && refs.size() == 1 && refs.first() && refs.first()->fullRefName() == head->fullRefName();
}

void VLHistoryViewController::showDetailForCommits(const QList<VLGitCommit>& commits)
{
    // The member is tested, not the accessor, so that a change of selection does not create a
    // touch bar nobody has asked for.
    if (m_touchBarController) {
        m_touchBarController->update();
        m_touchBarController->validateTouchBarItems();
    }
    if (commits.size() == 1) {
        // Rollback and Revert are for the branch's own commits, not for one only its upstream has.
        const bool isOnHeadBranch =
            (listsHeadBranch() || m_commitListViewController->areHeadBranchCommits(commits)) &&
            !m_commitListViewController->includesBehindCommit(commits);
        // Where the checked-out branch is listed, the first test lets every commit through, and
        // includesBehindCommit then takes out those of the upstream. With main and origin/main
        // listed, a commit found just on origin/main gets type 0. The type and the commit are both
        // set before update().
        m_commitDetailViewController->setCommitType(isOnHeadBranch ? 1 : 0);
        m_commitDetailViewController->setCommit(commits.first());
        m_commitDetailViewController->update();
        m_detailStack->setCurrentWidget(m_commitDetailViewController->view());
        return;
    }
    // Nothing loads for a commit no longer shown.
    m_commitDetailViewController->setCommit({});
    m_commitDetailViewController->update();
    m_detailLabel->setText(commits.isEmpty() ? tr("No commit selected")
                                             : tr("%1 commits selected").arg(commits.size()));
    // The same size as the image of the other panes with nothing to show.
    constexpr int ImageSize = 64;
    m_detailImage->setPixmap(VLImages::imageNamed(commits.isEmpty()
                                                      ? QStringLiteral("empty_view_icon_no_commit_selected")
                                                      : QStringLiteral("empty_view_icon_multiple_commits_selected"))
                                 .pixmap(ImageSize, ImageSize));
    // Also called for an empty selection, which hides all three buttons.
    updateSelectionButtons(commits);
    m_detailStack->setCurrentWidget(m_selectionPane);
}

bool VLHistoryViewController::showsChangeset() const
{
    // False before the view is loaded, when the stack and the detail controller are still null.
    return m_detailStack && m_commitDetailViewController &&
           m_detailStack->currentWidget() == m_commitDetailViewController->view();
}

QList<QPushButton*> VLHistoryViewController::selectionButtons() const
{
    QList<QPushButton*> buttons;
    // isHidden tells whether the button itself was hidden. isVisible would also be false for a
    // wanted button while its window is not shown or the detail covers the pane.
    for (QPushButton* button : {m_revertButton, m_cherryPickButton, m_compareButton})
        if (button && !button->isHidden())
            buttons.append(button);
    return buttons;
}

void VLHistoryViewController::updateSelectionButtons(const QList<VLGitCommit>& commits)
{
    const bool several = commits.size() > 1;
    // Commits of the checked-out branch are reverted; those of others are picked onto it.
    const bool inHead = m_commitListViewController->areHeadBranchCommits(commits);
    // Revert and Cherry-Pick exclude each other, while Compare depends on the count alone. Three
    // commits of the checked-out branch show Revert; two commits of another branch show
    // Cherry-Pick and Compare.
    m_revertButton->setVisible(several && inHead);
    m_cherryPickButton->setVisible(several && !inHead);
    m_compareButton->setVisible(commits.size() == 2);
    // Called while the view loads too: its pane knows the window already.
    QWidget* window = m_selectionPane->window();
    // The data is set before the items are validated below, since a validator is handed the item
    // and may judge it by the commits it carries. An old selection left in it would then decide
    // the new button's state.
    for (QAction* item : {m_revertItem, m_cherryPickItem})
        item->setData(QVariant::fromValue(commits));
    // The older commit is the left side: the list shows the newest first.
    QStringList olderFirst;
    // Walking backwards turns a selection of C3, C2, newest first, into C2, C3, which puts C2 on
    // the left of the comparison.
    for (auto commit = commits.crbegin(); commit != commits.crend(); ++commit)
        olderFirst.append(commit->commitHash());
    m_compareItem->setData(olderFirst);
    m_compareButton->setEnabled(commits.size() == 2 && KDResponderChain::validateItem(m_compareItem, window));
    // A commit from the upstream that the branch does not have yet disables Revert but leaves it
    // visible. The cheap tests come first, so the responder chain is not asked when they already
    // fail.
    m_revertButton->setEnabled(several && !m_commitListViewController->includesBehindCommit(commits) &&
                               KDResponderChain::validateItem(m_revertItem, window));
    // A commit HEAD has would be picked onto itself, which brings nothing.
    const QStringList headCommitHashes = m_commitListViewController->headCommitHashesAmong(commits);
    // One match is enough: if HEAD has one of three selected commits, Cherry-Pick is disabled,
    // although it stays visible where inHead is false.
    const bool includesHead = std::any_of(commits.cbegin(), commits.cend(), [&](const VLGitCommit& commit) {
        return headCommitHashes.contains(commit.commitHash());
    });
    m_cherryPickButton->setEnabled(several && !includesHead &&
                                   KDResponderChain::validateItem(m_cherryPickItem, window));
}

void VLHistoryViewController::repositoryDidChange(const Notification& notification)
{
    VLNavigableViewController::repositoryDidChange(notification);
    // Before the first load there is nothing to refresh, as viewDidAppear will read the current
    // state. The flag also guards the pointer: it becomes true only after loadView has made the
    // list controller. The handlers below rely on this too.
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

// A refresh reads the repository again: a replacement, a graft or a commit-graph written in a
// terminal moves no ref, yet changes what git lists. Without such a change the list stays.
void VLHistoryViewController::repositoryDidUpdate(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdate(notification);
    if (!m_hasLoaded || !repository())
        return;
    // A replacement ref written in a terminal adds a line to the stamp and leads to a reload; a
    // refresh that finds the same files with the same sizes and times ends here.
    const QByteArray inputs = historyInputsStamp(*repository());
    if (inputs == m_historyInputs)
        return;
    // The new stamp replaces the old one, or the same change would reload the list at every later
    // refresh.
    m_historyInputs = inputs;
    m_commitListViewController->reloadCommits();
}

void VLHistoryViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    if (!m_hasLoaded)
        return;
    // A detached HEAD is shown by its commit: where HEAD moved on, its history follows, unless
    // the user chose other refs in the list meanwhile.
    const QStringList revisions = revisionsOfArguments();
    const auto isDetachedHead = [](const std::shared_ptr<VLGitRef>& ref) {
        const auto branch = std::dynamic_pointer_cast<VLGitBranch>(ref);
        return branch && branch->isDetached();
    };
    // All three must hold. Say the arguments gave commit A for a detached HEAD and now give B: a
    // list still on A moves to B. If the user chose another branch in the list, its revisions
    // differ from A and it is just reloaded. Without a detached HEAD among the arguments the list
    // keeps its revisions as well.
    const bool headMovedOn = revisions != m_revisionsOfShownArguments &&
                             m_commitListViewController->revisions() == m_revisionsOfShownArguments &&
                             std::any_of(arguments().refs.cbegin(), arguments().refs.cend(), isDetachedHead);
    if (headMovedOn) {
        // Recorded so that the next move of HEAD is measured from B; with A kept here, the list
        // would no longer match it and would stop following.
        m_revisionsOfShownArguments = revisions;
        m_commitListViewController->showRefs(revisions);
    } else {
        m_commitListViewController->reloadCommits();
    }
}

void VLHistoryViewController::repositoryDidUpdateTags(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateTags(notification);
    // The revisions stay as they are and are read again: a ref name can lead to other commits once
    // the ref has moved.
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

void VLHistoryViewController::repositoryDidUpdateRemotes(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateRemotes(notification);
    // The list can include a remote-tracking branch without the user choosing it, because
    // revisionsOfArguments adds the one a single branch tracks. A change of remotes can therefore
    // change the commits listed.
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

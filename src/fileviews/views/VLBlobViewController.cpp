/*
 * Shows one file at one revision, either blamed or raw, under a bar with its title, its
 * contributors and buttons to change revision, file or mode. State flows one way: arguments and
 * the wanted mode are recorded, update() is called, and updateViewComponents() pushes them to the
 * labels, the contribution controller and the two child controllers. Choosing another file or
 * revision does not alter this view directly but goes through the repository's UI controller. An
 * empty revision stands for the index, and the working copy has a revision value of its own.
 */
#include "VLBlobViewController.h"

#include "MainQueue.h"
#include "VLBlameViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLContributorsView.h"
#include "VLElidingLabel.h"
#include "VLFileContributionController.h"
#include "VLFileContributionControllerDelegate.h"
#include "VLFileSelectorViewController.h"
#include "VLFileViewController.h"
#include "VLGitBranch.h"
#include "VLGitCommitHelpers.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLRepositoryBlobTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSingleLineText.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char ShowsBlameKey[] = "showsBlame";
const char ArgumentsKey[] = "arguments";
const char ContributionsKey[] = "contributions";
const char HeadCommitKey[] = "headCommit";

// The contribution controller holds its delegate weakly, as a shared object.
class ContributionDelegate : public VLFileContributionControllerDelegate {
public:
    // The handler runs on each reload and may capture its owner by raw pointer, so the owner has
    // to detach the delegate before it goes away.
    explicit ContributionDelegate(std::function<void()> handler)
        : m_handler(std::move(handler))
    {
    }
    void fileContributionControllerDidReload(VLFileContributionController&) override { m_handler(); }

private:
    std::function<void()> m_handler;
};
} // namespace

VLBlobViewController::VLBlobViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLBlobNavigationIdentifier), parent)
{
    // The names given here are the ones validateUserInterfaceItem() compares with an action's
    // object name, so both places have to change together.
    registerAction(QStringLiteral("showRawFile:"), [this](QObject*) { setShowsBlame(false); });
    registerAction(QStringLiteral("showBlame:"), [this](QObject*) { setShowsBlame(true); });
    registerAction(QStringLiteral("showRevisionSelector:"), [this](QObject*) { showRevisionSelector(); });
    registerAction(QStringLiteral("showFileSelector:"), [this](QObject*) { showFileSelector(); });
}

VLRepositoryBlobTouchBarController& VLBlobViewController::touchBarController()
{
    if (!m_touchBarController) {
        m_touchBarController = std::make_unique<VLRepositoryBlobTouchBarController>(this);
        // updateViewComponents() tells only an existing touch bar about the mode, so one made
        // later has to be given the current mode here.
        m_touchBarController->setShowsBlame(m_showsBlame && canBlame());
    }
    return *m_touchBarController;
}

VLTouchBarController* VLBlobViewController::contentTouchBarController()
{
    return &touchBarController();
}

// Blame needs a commit and the selectors need a repository. The other actions, showRawFile: among
// them, are left to the base class.
bool VLBlobViewController::validateUserInterfaceItem(QAction* item)
{
    const QString action = item->objectName();
    if (action == QLatin1String("showBlame:"))
        return canBlame();
    if (action == QLatin1String("showRevisionSelector:") || action == QLatin1String("showFileSelector:"))
        return repository() != nullptr;
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

VLBlobViewController::~VLBlobViewController()
{
    // The delegate's handler captures this as a raw pointer. Detaching it means a reload that ends
    // later cannot call into a destroyed view, even if the contribution controller outlives it.
    if (m_contributionController)
        m_contributionController->setDelegate({});
}

void VLBlobViewController::registerContentViewControllerFactory()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLBlobNavigationIdentifier),
        [] { return std::make_unique<VLBlobViewController>(); });
}

// Made at first use and kept, so switching modes returns to the same child controller. The raw
// file's controller below works the same way.
VLBlameViewController& VLBlobViewController::blameViewController()
{
    if (!m_blameViewController)
        m_blameViewController = std::make_unique<VLBlameViewController>();
    return *m_blameViewController;
}

VLFileViewController& VLBlobViewController::fileViewController()
{
    if (!m_fileViewController)
        m_fileViewController = std::make_unique<VLFileViewController>();
    return *m_fileViewController;
}

// m_showsBlame is only the mode asked for. Wherever the mode shown matters it is combined with
// this test, so a revision that cannot be blamed falls back to raw while the wish is kept.
bool VLBlobViewController::canBlame() const
{
    return VLGitHelpers::isValidCommitHash(arguments().revision);
}

// Empty for both the index and the working copy, as neither is a commit. Callers take an empty
// result as the cue to use HEAD or to disable what needs a commit.
QString VLBlobViewController::committedRevision() const
{
    const QString& revision = arguments().revision;
    return revision == VLGitHelpers::workingTreeRevision() ? QString() : revision;
}

QString VLBlobViewController::fileHistoryRevision() const
{
    // A real commit wins. Otherwise the history starts at HEAD, and the result is empty when there
    // is no repository or no head branch, which disables the history button.
    if (const QString revision = committedRevision(); !revision.isEmpty())
        return revision;
    return headCommitHash();
}

QString VLBlobViewController::headCommitHash() const
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    return head ? head->commitHash() : QString();
}

void VLBlobViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    // HEAD may have come to or left the commit shown, which the header names.
    update();
}

void VLBlobViewController::setShowsBlame(bool showsBlame)
{
    // Compared before the field is overwritten. The components update either way, but navigation
    // reloads only for a real change in a view that has appeared, since navigationURL() depends on
    // the mode.
    const bool changed = m_showsBlame != showsBlame;
    m_showsBlame = showsBlame;
    update();
    if (changed && isViewAppeared())
        if (const auto controller = navigationController())
            controller->reload(*this);
}

void VLBlobViewController::argumentsDidChange()
{
    // Before the window asks for the new URL, which follows the mode.
    m_showsBlame = arguments().showsBlame;
}

QUrl VLBlobViewController::navigationURL() const
{
    const VLContentViewArguments& a = arguments();
    // The path is tested for null, not for empty: a path that was never set has no blame URL,
    // while an empty but set one still gets one. If any condition fails, the base class supplies
    // the URL.
    if (m_showsBlame && canBlame() && repository() && !a.filePath.isNull())
        return VLNavigationComponentHelper::blameViewNavigationURLForRepository(*repository(), a.revision,
                                                                                a.filePath);
    return VLNavigableViewController::navigationURL();
}

QString VLBlobViewController::titleText() const
{
    // The labels exist only once loadView() has run; before that the text is empty.
    // contributorsText() follows the same rule.
    return m_titleLabel ? m_titleLabel->text() : QString();
}

QString VLBlobViewController::contributorsText() const
{
    return m_contributorsLabel ? m_contributorsLabel->text() : QString();
}

VLRevisionSelectorViewController& VLBlobViewController::revisionSelectorViewController()
{
    // Keeps the repository it was made for; the window makes a view per repository.
    if (!m_revisionSelectorViewController) {
        m_revisionSelectorViewController = std::make_unique<VLRevisionSelectorViewController>();
        m_revisionSelectorViewController->setDelegate(this);
        m_revisionSelectorViewController->setRepository(repository());
    }
    return *m_revisionSelectorViewController;
}

VLFileSelectorViewController& VLBlobViewController::fileSelectorViewController()
{
    if (!m_fileSelectorViewController) {
        m_fileSelectorViewController = std::make_unique<VLFileSelectorViewController>();
        m_fileSelectorViewController->setDelegate(this);
    }
    return *m_fileSelectorViewController;
}

void VLBlobViewController::showRevisionSelector()
{
    // The selector opens at a button that loadView() creates, so without a loaded view there is
    // nothing to attach it to.
    if (!repository() || !isViewLoaded())
        return;
    VLRevisionSelectorViewController& selector = revisionSelectorViewController();
    // The commits that changed this file, as its history lists them.
    selector.setFilePath(arguments().filePath);
    selector.showSelectorForView(m_revisionButton);
}

void VLBlobViewController::showFileSelector()
{
    if (!repository() || !isViewLoaded())
        return;
    VLFileSelectorViewController& selector = fileSelectorViewController();
    // Set on each opening, so the kept selector follows the current repository, revision and path.
    selector.setRepository(repository());
    // The index and the working copy have no tree of their own to list: HEAD's files stand for them.
    selector.setRevision(committedRevision());
    selector.setSelectedFilePath(arguments().filePath);
    selector.showSelectorForView(m_fileButton);
}

// Keeps the current revision where it can. From a commit, the chosen file opens at that commit;
// from the working copy, it opens there as long as it is on disk; from the index, or when it is
// gone from disk, it opens at the commit the selector listed.
void VLBlobViewController::fileSelectorDidSelectFile(const QString& filePath)
{
    if (!repository())
        return;
    const auto ui = VLRepositoryUIController::sharedControllerForRepository(repository());
    // The index's files were offered as HEAD's, so the chosen one shows at that commit; so does a file
    // of the working copy that is no longer on disk.
    QString revision = arguments().revision;
    // The selector's path is relative to the repository, so it is joined to the working tree's
    // directory before the disk is asked.
    const bool isGoneFromDisk =
        revision == VLGitHelpers::workingTreeRevision() &&
        !QFileInfo::exists(QDir(repository()->workingTreeDirectoryURL().toLocalFile()).filePath(filePath));
    if (revision.isEmpty() || isGoneFromDisk)
        revision = fileSelectorViewController().commitHash();
    // The selector may have no commit to offer, and then the current file stays as it is.
    if (revision.isEmpty())
        return;
    // The blame mode carries over to the new file only if the revision finally chosen is a commit
    // hash.
    if (m_showsBlame && VLGitHelpers::isValidCommitHash(revision))
        ui->showBlameForFilePath(filePath, revision);
    else
        ui->showRawFileForFilePath(filePath, revision);
}

void VLBlobViewController::revisionSelectorDidSelectRevision(const QString& revision)
{
    if (!repository())
        return;
    // The commit that deleted the file is among the file's commits: the file shows as it was just
    // before, as in its history.
    const auto manager = VLGitHistoryManager::managerWithRepository(repository());
    // Copied now, because the answers arrive later and the arguments may name another file by
    // then.
    const QString filePath = arguments().filePath;
    const QPointer<VLBlobViewController> guard(this);
    // Both lookups end here. The view is touched on the main queue only, and the tests run there
    // too: the answer is dropped if the view is gone or has moved on to another file.
    const auto show = [guard, filePath](const QString& shown) {
        MainQueue::async([guard, filePath, shown] {
            if (guard && guard->arguments().filePath == filePath)
                guard->showFileAtRevision(shown);
        });
    };
    // Asks for the entries at this path in the chosen commit. If commit C deleted the file, no
    // entry matches, C^ is resolved to its first parent B, and the file is shown at B.
    manager->loadTreeEntriesForCommitHash(
        revision, filePath, false,
        [manager, revision, filePath, show](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
            // Only a successful lookup without the path counts as a deletion. After an error the
            // chosen revision is shown unchanged.
            const bool isDeleted =
                !error && std::none_of(entries.begin(), entries.end(), [&](const VLGitTreeEntry& entry) {
                    return entry.filePath() == filePath;
                });
            if (!isDeleted)
                return show(revision);
            manager->resolveCommitHashForRevision(
                revision + QLatin1Char('^'), [revision, show](const QString& parent, const ErrorPtr& error) {
                    // If the parent cannot be resolved, as for a commit that has none, the chosen
                    // revision is shown after all.
                    show(error ? revision : parent);
                });
        });
}

void VLBlobViewController::showFileAtRevision(const QString& revision)
{
    if (!repository())
        return;
    // Through the window, so that its path and history follow.
    const auto ui = VLRepositoryUIController::sharedControllerForRepository(repository());
    // Stays in blame mode when the new revision is a commit hash; otherwise the raw file is
    // opened.
    if (m_showsBlame && VLGitHelpers::isValidCommitHash(revision))
        ui->showBlameForFilePath(arguments().filePath, revision);
    else
        ui->showRawFileForFilePath(arguments().filePath, revision);
}

// Writes to the labels without testing them, so it may run only after loadView(). Its caller also
// makes sure that the contributions have finished loading, as an empty list is reported here as a
// result.
void VLBlobViewController::updateContributions()
{
    if (!m_contributionController)
        return;
    const QList<VLGitContribution>& contributions = m_contributionController->contributions();
    m_contributorsLabel->setText(contributions.isEmpty() ? tr("No contributors yet")
                                 : contributions.size() == 1
                                     ? tr("1 contributor")
                                     : tr("%1 contributors").arg(contributions.size()));
    m_contributorsView->setContributions(contributions);
}

QWidget* VLBlobViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(view);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    // A long path is cut in its middle rather than pushing the bar's buttons past the window.
    auto* title = new VLElidingLabel(bar);
    title->setElideMode(Qt::ElideMiddle);
    // As wide as its text while there is room, so that the contributors follow it.
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_titleLabel = title;
    m_titleLabel->setObjectName(QStringLiteral("blobTitle"));
    // A path is shown letter by letter: one that contains something like <b> must not be taken for
    // rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    barLayout->addWidget(m_titleLabel);
    m_contributorsLabel = new QLabel(bar);
    m_contributorsLabel->setObjectName(QStringLiteral("blobContributors"));
    // Secondary but readable: a disabled label's grey all but vanishes on the bar.
    m_contributorsLabel->setForegroundRole(QPalette::PlaceholderText);
    barLayout->addWidget(m_contributorsLabel);
    m_contributorsView = new VLContributorsView(bar);
    barLayout->addWidget(m_contributorsView);
    barLayout->addStretch(1);
    m_revisionButton = new QToolButton(bar);
    m_revisionButton->setObjectName(QStringLiteral("revisionSelectorButton"));
    m_revisionButton->setText(tr("Revision…"));
    connect(m_revisionButton, &QToolButton::clicked, this, [this] { showRevisionSelector(); });
    m_fileButton = new QToolButton(bar);
    m_fileButton->setObjectName(QStringLiteral("fileSelectorButton"));
    m_fileButton->setText(tr("File…"));
    connect(m_fileButton, &QToolButton::clicked, this, [this] { showFileSelector(); });
    m_fileHistoryButton = new QToolButton(bar);
    m_fileHistoryButton->setText(tr("File History"));
    // The handlers read the repository and the arguments at the time of the click, so the buttons
    // need no new connections when the view moves to another file.
    connect(m_fileHistoryButton, &QToolButton::clicked, this, [this] {
        if (repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showFileHistoryForFilePath(arguments().filePath, fileHistoryRevision());
    });
    m_showCommitButton = new QToolButton(bar);
    m_showCommitButton->setText(tr("Show Commit"));
    connect(m_showCommitButton, &QToolButton::clicked, this, [this] {
        if (repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showCommitForRevision(arguments().revision);
    });
    for (QToolButton* button : {m_revisionButton, m_fileButton, m_fileHistoryButton, m_showCommitButton})
        barLayout->addWidget(button);
    barLayout->addSpacing(12);
    // A button group is exclusive by default: checking one mode unchecks the other, and a click on
    // the checked one leaves it checked.
    auto* modes = new QButtonGroup(bar);
    m_blameButton = new QToolButton(bar);
    m_blameButton->setText(tr("Blame"));
    m_rawButton = new QToolButton(bar);
    m_rawButton->setText(tr("Raw"));
    for (QToolButton* button : {m_blameButton, m_rawButton}) {
        button->setCheckable(true);
        modes->addButton(button);
        barLayout->addWidget(button);
    }
    // Connected to clicked, which setChecked() does not emit. updateViewComponents() can therefore
    // set the buttons without starting another change of mode.
    connect(m_blameButton, &QToolButton::clicked, this, [this] { setShowsBlame(true); });
    connect(m_rawButton, &QToolButton::clicked, this, [this] { setShowsBlame(false); });
    layout->addWidget(bar);
    m_stack = new QStackedWidget(view);
    // The order fixes the page numbers: blame is page 0 and raw is page 1, as
    // updateViewComponents() selects them.
    m_stack->addWidget(blameViewController().view());
    m_stack->addWidget(fileViewController().view());
    layout->addWidget(m_stack, 1);
    return view;
}

void VLBlobViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    update();
}

void VLBlobViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    update();
}

void VLBlobViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    const VLContentViewArguments& a = arguments();
    // Revision, path and requested mode are stored as one value, so a single key tells whether any
    // of them changed. The user's own switch of mode is kept under a separate key and does not
    // reload the contributors.
    viewState().setObject(
        QString::fromLatin1(ArgumentsKey),
        QStringList{a.revision, a.filePath, a.showsBlame ? QStringLiteral("1") : QString()});
    viewState().setInteger(QString::fromLatin1(ShowsBlameKey), m_showsBlame ? 1 : 0);
    viewState().setObject(QString::fromLatin1(HeadCommitKey), headCommitHash());
    // Empty while loading and the data's revision afterwards, so the end of a load shows up as a
    // change of this key and the contributors are filled in.
    viewState().setObject(QString::fromLatin1(ContributionsKey),
                          m_contributionController && !m_contributionController->isLoading()
                              ? m_contributionController->dataRevision()
                              : QString());
}

void VLBlobViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    const VLContentViewArguments& a = arguments();
    // The mode really shown. The buttons, the touch bar, the child controllers and the visible
    // page below all follow this one value, so they cannot disagree.
    const bool blames = m_showsBlame && canBlame();
    const bool showsWorkingTree = a.revision == VLGitHelpers::workingTreeRevision();
    // The commit HEAD is on reads as HEAD, as the tree of that commit does.
    const QString shownRevision = a.revision == headCommitHash()
                                      ? QStringLiteral("HEAD")
                                      : VLGitCommitHelpers::shortRevisionFromRevision(a.revision);
    // A right-to-left path opening the sentence would turn the whole sentence right to left.
    const QString path = VLGitViewHelpers::nameOpeningSentence(VLSingleLineText::fromText(a.filePath));
    // The empty revision is tested first. With no head branch the head hash is empty too and
    // shownRevision would read HEAD, but the title then still says the file is in the index.
    m_titleLabel->setText(a.revision.isEmpty() ? tr("%1 in the index").arg(path)
                          : showsWorkingTree   ? tr("%1 in the working copy").arg(path)
                                               : tr("%1 at %2").arg(path, shownRevision));
    m_blameButton->setEnabled(canBlame());
    // The index and the working copy have no commit to show; the file's history starts at HEAD there.
    m_showCommitButton->setEnabled(!committedRevision().isEmpty());
    m_fileHistoryButton->setEnabled(!fileHistoryRevision().isEmpty());
    m_revisionButton->setEnabled(repository() != nullptr);
    m_fileButton->setEnabled(repository() != nullptr);
    // Contributions reload only for a new repository or new arguments. The delegate's handler
    // calls update(), so reloading on every pass would start a new load each time one finished.
    if (viewState().hasChangedValuesForKeys(
            {QString::fromLatin1(VLViewStateRepositoryKey), QString::fromLatin1(ArgumentsKey)})) {
        if (m_contributionController && m_contributionController->repository() != repository()) {
            // The old repository's controller is detached before it is let go, so that a late
            // reload of it no longer updates this view.
            m_contributionController->setDelegate({});
            m_contributionController.reset();
        }
        if (!m_contributionController && repository()) {
            m_contributionController = VLFileContributionController::controllerWithRepository(repository());
            // The member keeps the delegate alive. As the controller holds it only weakly, a
            // temporary passed straight to setDelegate() would be gone at once.
            m_contributionDelegate = std::make_shared<ContributionDelegate>([this] { update(); });
            m_contributionController->setDelegate(m_contributionDelegate);
        }
        // Cleared before the new load, so that the previous file's contributors never stand beside
        // the new title.
        m_contributorsLabel->clear();
        m_contributorsView->setContributions({});
        if (m_contributionController) {
            // The index and the working copy have no contributors of their own, so HEAD's are
            // counted. Revision and path are both set before the reload that uses them.
            m_contributionController->setRevision(committedRevision().isEmpty() ? QStringLiteral("HEAD")
                                                                                : committedRevision());
            m_contributionController->setFilePath(a.filePath);
            m_contributionController->reload();
        }
    }
    // While they load there is nothing to count yet: "No contributors yet" is the answer of a load.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(ContributionsKey)) &&
        m_contributionController && !m_contributionController->isLoading())
        updateContributions();
    m_blameButton->setChecked(blames);
    m_rawButton->setChecked(!blames);
    // Tests the member instead of calling touchBarController(), which would create a touch bar
    // nobody has asked for.
    if (m_touchBarController)
        m_touchBarController->setShowsBlame(blames);
    // Only the mode shown loads: a raw look never waits for a blame.
    VLBlameViewController& blame = blameViewController();
    blame.setRepository(repository());
    // The controller of the hidden mode is updated too, but with an empty path, so it lets go of
    // the file it showed before.
    blame.setFilePath(blames ? a.filePath : QString());
    blame.setRevision(blames ? a.revision : QString());
    blame.update();
    VLFileViewController& file = fileViewController();
    file.setRepository(repository());
    file.setFilePath(blames ? QString() : a.filePath);
    file.setRevision(a.revision);
    file.update();
    m_stack->setCurrentIndex(blames ? 0 : 1);
}

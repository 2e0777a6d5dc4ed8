#include "VLHistoryCommitDetailViewController.h"

#include "VLCommitErrorLabel.h"
#include "VLCommitInfoView.h"
#include "VLGPGSignature.h"
#include "VLGitHelpers.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitLoader.h"
#include "VLHistoryCommitTreeViewController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char CommitHashKey[] = "commitHash";
constexpr char CommitTypeKey[] = "commitType";
constexpr char ContentViewTypeKey[] = "contentViewType";
// A revision given as a full hash stays the same once its commit has loaded: the loaded commit is
// a change of its own, or the panes would never hear of it.
constexpr char LoadedCommitHashKey[] = "loadedCommitHash";
constexpr char LoadedCommitRefsKey[] = "loadedCommitRefs";
constexpr char LoadedCommitParentsKey[] = "loadedCommitParents";
constexpr char LoadedCommitSignatureKey[] = "loadedCommitSignature";

// What checking the commit's signature gave; empty while it is not checked. The same commit comes
// back checked once the list verifies signatures.
QString signatureState(const VLGitCommit& commit)
{
    const std::optional<VLGPGSignature> signature = commit.isNull() ? std::nullopt : commit.gpgSignature();
    if (!signature)
        return {};
    return QString::number(int(signature->status())) + QLatin1Char(' ') +
           signature->fingerprint().value_or(signature->signingKey().value_or(QString())) + QLatin1Char(' ') +
           signature->username().value_or(QString());
}
} // namespace

VLHistoryCommitDetailViewController::VLHistoryCommitDetailViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_commitLoader(std::make_unique<VLHistoryCommitLoader>())
{
}

VLHistoryCommitDetailViewController::~VLHistoryCommitDetailViewController() = default;

void VLHistoryCommitDetailViewController::setCommit(const VLGitCommit& commit)
{
    m_commit = commit;
    m_revision = commit.isNull() ? QString() : commit.commitHash();
    setNeedsUpdate(true);
}

void VLHistoryCommitDetailViewController::setRevision(const QString& revision)
{
    // The same revision keeps its commit: the load is keyed by the revision, so a commit cleared
    // for an unchanged one would never load again and the panes would stay empty.
    if (revision == m_revision)
        return;
    m_commit = VLGitCommit();
    m_revision = revision;
    setNeedsUpdate(true);
}

void VLHistoryCommitDetailViewController::reloadCommit()
{
    if (m_revision.isEmpty() || !repository())
        return;
    m_commitLoader->setRepository(repository());
    m_commitLoader->loadCommitForRevision(
        m_revision, true,
        [this](const VLGitCommit& commit, const ErrorPtr& error) { didLoadCommit(commit, error); });
}

void VLHistoryCommitDetailViewController::setCommitType(qint64 commitType)
{
    m_commitType = commitType;
    setNeedsUpdate(true);
}

void VLHistoryCommitDetailViewController::setSelectedContentViewType(qint64 type)
{
    m_selectedContentViewType = type;
    update();
}

VLHistoryCommitChangesetViewController& VLHistoryCommitDetailViewController::changesetViewController()
{
    if (!m_changesetViewController) {
        m_changesetViewController = std::make_unique<VLHistoryCommitChangesetViewController>();
        m_changesetViewController->setRepository(repository());
    }
    return *m_changesetViewController;
}

VLHistoryCommitTreeViewController& VLHistoryCommitDetailViewController::treeViewController()
{
    if (!m_treeViewController) {
        m_treeViewController = std::make_unique<VLHistoryCommitTreeViewController>();
        m_treeViewController->setRepository(repository());
    }
    return *m_treeViewController;
}

QAbstractButton* VLHistoryCommitDetailViewController::changesetContentButton()
{
    loadViewIfNeeded();
    return m_changesetContentButton;
}

QAbstractButton* VLHistoryCommitDetailViewController::treeContentButton()
{
    loadViewIfNeeded();
    return m_treeContentButton;
}

QPushButton* VLHistoryCommitDetailViewController::diffToolButton()
{
    loadViewIfNeeded();
    return m_diffToolButton;
}

QLabel* VLHistoryCommitDetailViewController::errorLabel()
{
    loadViewIfNeeded();
    return m_errorLabel;
}

VLCommitInfoView* VLHistoryCommitDetailViewController::commitInfoView()
{
    loadViewIfNeeded();
    return m_commitInfoView;
}

bool VLHistoryCommitDetailViewController::isLoadingCommit() const
{
    return m_commitLoader->isLoading();
}

QWidget* VLHistoryCommitDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("historyCommitDetailView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(view);
    header->setObjectName(QStringLiteral("commitDetailHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    const auto makeSegment = [header](const QString& title, const char* name) {
        auto* button = new QToolButton(header);
        button->setText(title);
        button->setObjectName(QString::fromLatin1(name));
        button->setCheckable(true);
        button->setAutoRaise(true);
        return button;
    };
    m_changesetContentButton = makeSegment(tr("Changes"), "changesetContentButton");
    m_treeContentButton = makeSegment(tr("Tree"), "treeContentButton");
    auto* group = new QButtonGroup(header);
    group->setExclusive(true);
    group->addButton(m_changesetContentButton, ChangesetContent);
    group->addButton(m_treeContentButton, TreeContent);
    m_shortHashLabel = new QLabel(header);
    m_shortHashLabel->setObjectName(QStringLiteral("commitDetailShortHash"));
    m_shortHashLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_shortHashLabel->setFont(QFont(QStringLiteral("monospace")));
    m_diffToolButton = new QPushButton(tr("Diff Tool"), header);
    m_diffToolButton->setObjectName(QStringLiteral("commitDetailDiffToolButton"));
    // The changes pane's own command: the first parent against the commit, and for a root commit
    // the compare dialogue starting at it, as the window's Open Diff Tool does.
    m_diffToolButton->setEnabled(false);
    connect(m_diffToolButton, &QPushButton::clicked, this, [this] {
        if (!m_commit.isNull())
            changesetViewController().performAction(QStringLiteral("compareRevisions:"), m_diffToolButton);
    });
    headerLayout->addWidget(m_changesetContentButton);
    headerLayout->addWidget(m_treeContentButton);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_shortHashLabel);
    headerLayout->addWidget(m_diffToolButton);
    layout->addWidget(header);

    m_errorLabel = new VLCommitErrorLabel(QStringLiteral("commitDetailError"), view);
    layout->addWidget(m_errorLabel);

    m_commitInfoView = new VLCommitInfoView(view);
    layout->addWidget(m_commitInfoView);

    m_contentStack = new QStackedWidget(view);
    m_contentStack->addWidget(changesetViewController().view());
    m_contentStack->addWidget(treeViewController().view());
    layout->addWidget(m_contentStack, 1);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { setSelectedContentViewType(id); });
    return view;
}

void VLHistoryCommitDetailViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    update();
}

void VLHistoryCommitDetailViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
}

void VLHistoryCommitDetailViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(CommitHashKey), m_revision);
    viewState().setObject(QString::fromLatin1(LoadedCommitHashKey),
                          m_commit.isNull() ? QString() : m_commit.commitHash());
    // A ref made or moved while the commit is shown reaches its header.
    viewState().setObject(QString::fromLatin1(LoadedCommitRefsKey),
                          m_commit.isNull() ? QString()
                                            : m_commit.gitCommit().refNames().join(QLatin1Char('\n')));
    // So do the parents a fetch that deepens a shallow clone gives the commit at its cut.
    viewState().setObject(QString::fromLatin1(LoadedCommitParentsKey),
                          m_commit.isNull() ? QString()
                                            : m_commit.parentCommitHashes().join(QLatin1Char(' ')));
    viewState().setObject(QString::fromLatin1(LoadedCommitSignatureKey), signatureState(m_commit));
    viewState().setInteger(QString::fromLatin1(CommitTypeKey), m_commitType);
    viewState().setInteger(QString::fromLatin1(ContentViewTypeKey), m_selectedContentViewType);
}

void VLHistoryCommitDetailViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool revisionChanged = state.hasChangedValueForKey(QString::fromLatin1(CommitHashKey)) ||
                                 state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    if (revisionChanged) {
        m_commitLoader->cancel();
        showError(nullptr);
        if (m_commit.isNull() && !m_revision.isEmpty()) {
            // One commit, so its signature is checked as the commit's own window checks it; the
            // list's commits come checked as History's setting says.
            m_commitLoader->setRepository(repository());
            m_commitLoader->loadCommitForRevision(
                m_revision, true,
                [this](const VLGitCommit& commit, const ErrorPtr& error) { didLoadCommit(commit, error); });
        }
    }
    // The panes hear of a commit only once it has loaded, so the former one never stands for it.
    VLHistoryCommitChangesetViewController& changeset = changesetViewController();
    changeset.setCommit(m_commit);
    changeset.setCommitType(m_commitType);
    VLHistoryCommitTreeViewController& tree = treeViewController();
    tree.setCommitHash(m_commit.isNull() ? QString() : m_commit.commitHash());
    m_commitInfoView->setCommit(m_commit);
    m_shortHashLabel->setText(m_commit.isNull() ? QString() : m_commit.shortCommitHash());

    const bool showsTree = m_selectedContentViewType == TreeContent;
    m_changesetContentButton->setChecked(!showsTree);
    m_treeContentButton->setChecked(showsTree);
    m_contentStack->setCurrentIndex(showsTree ? 1 : 0);
    m_commitInfoView->setVisible(showsTree);
    m_diffToolButton->setVisible(!showsTree);
    m_diffToolButton->setEnabled(!m_commit.isNull());
    // Only the pane shown brings itself up to date; the other does when it shows.
    if (showsTree)
        tree.updateIfNeeded();
    else
        changeset.updateIfNeeded();
}

void VLHistoryCommitDetailViewController::didLoadCommit(const VLGitCommit& commit, const ErrorPtr& error)
{
    if (error || commit.isNull()) {
        // Both panes stay empty under the reason; the revision is kept, so it can be asked again.
        showError(error);
        return;
    }
    m_commit = commit;
    m_revision = commit.commitHash();
    update();
}

void VLHistoryCommitDetailViewController::showError(const ErrorPtr& error)
{
    m_errorLabel->showError(error);
}

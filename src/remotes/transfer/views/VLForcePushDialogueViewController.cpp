/*
 * Lets the user pick a local branch and a remote branch, has a ForcePushStatusController judge the
 * pair, and allows the push only after a usable verdict. The constructor picks the starting
 * branch, and reloadDestinations lists the remote branches for it. A change in either pop-up ends
 * in updateStatus, which turns the submit button off and hands the pair to the controller; the
 * answer arrives in forcePushStatusControllerDidUpdate, which fills the labels and sets the button
 * again. A pop-up row is an index into m_branches or m_destinations, so rows and lists must keep
 * the same order.
 */
#include "VLForcePushDialogueViewController.h"

#include "ForcePushDialogueViewHelper.h"
#include "ForcePushStatusController.h"
#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLForcePushDialogueViewController", source);
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The repository argument is moved away by the first initializer, so the status controller is
// built from m_repository. This holds because the header declares m_repository before
// m_statusController.
VLForcePushDialogueViewController::VLForcePushDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QString initialRevision, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_initialRevision(std::move(initialRevision))
    , m_statusController(std::make_shared<ForcePushStatusController>(m_repository))
{
    for (const auto& branch : m_repository->allBranchesSortedByRelevance()) {
        if (!branch->isDetached() && !branch->isOrphaned())
            m_branches.append(branch);
    }
    for (const auto& branch : m_branches) {
        // The first match wins: if two branches sit at the initial revision, the one earlier in
        // the relevance order is taken. Without a match, or with an empty revision, the first
        // listed branch is used.
        if (!m_initialRevision.isEmpty() && branch->revision() == m_initialRevision && !m_selectedBranch)
            m_selectedBranch = branch;
    }
    if (!m_selectedBranch && !m_branches.isEmpty())
        m_selectedBranch = m_branches.first();
    m_statusController->setDelegate(this);
    setMessageTitle(text("Force Push with Lease"));
    setMessageText(
        text("Pushes new commits from the selected branch to the chosen remote branch and ensures the "
             "remote side matches a known revision."));
    setSubmitButtonTitle(text("Force Push"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/push/mac"));
    setShowsContentView(true);
    // Needs m_selectedBranch, so it comes after the choice above.
    reloadDestinations();
}

// The controller is shared and may outlive the dialogue; dropping the delegate keeps it from
// calling a destroyed object.
VLForcePushDialogueViewController::~VLForcePushDialogueViewController()
{
    m_statusController->setDelegate(nullptr);
}

// Rebuilds the list for the selected branch and selects its first entry. Without a branch, both
// the list and the selection stay empty.
void VLForcePushDialogueViewController::reloadDestinations()
{
    m_destinations.clear();
    m_selectedDestination.reset();
    if (!m_selectedBranch)
        return;
    const auto tracked = m_selectedBranch->trackedRef();
    for (const auto& remoteBranch : m_repository->allRemoteBranchesSortedByRelevance()) {
        // The tracked branch moves to the front and the others keep their order: with origin/dev
        // and origin/main listed and origin/main tracked, the result is origin/main, origin/dev,
        // and origin/main becomes the selection.
        if (tracked && remoteBranch->fullRefName() == tracked->fullRefName())
            m_destinations.prepend(remoteBranch);
        else
            m_destinations.append(remoteBranch);
    }
    if (m_destinations.isEmpty())
        setErrorMessage(text("There are no remotes yet."));
    else
        m_selectedDestination = m_destinations.first();
}

QString VLForcePushDialogueViewController::statusText() const
{
    return ForcePushDialogueViewHelper::statusTextForStatus(m_statusController->status(),
                                                            m_statusController->newerRemoteCommitCount());
}

// Both parts are needed: m_canPush holds the verdict for the last judged pair, and a destination
// must still be selected.
bool VLForcePushDialogueViewController::validatesSubmitButton() const
{
    return m_selectedDestination && m_canPush;
}

QWidget* VLForcePushDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    // Wide enough for the status's two sentences on a few whole lines beside its icon.
    view->setMinimumWidth(480);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_branchPopUp = new QComboBox(view);
    m_branchPopUp->setObjectName(QStringLiteral("branchPopUp"));
    for (const auto& branch : m_branches)
        m_branchPopUp->addItem(branch->refName());
    // With no branches indexOf gives -1, which leaves the pop-up without a current row.
    m_branchPopUp->setCurrentIndex(int(m_branches.indexOf(m_selectedBranch)));
    layout->addRow(text("Branch:"), m_branchPopUp);
    m_aheadCommitsLabel = makeLabel(view, "aheadCommitsLabel");
    layout->addRow(QString(), m_aheadCommitsLabel);
    m_destinationPopUp = new QComboBox(view);
    m_destinationPopUp->setObjectName(QStringLiteral("destinationPopUp"));
    layout->addRow(text("Destination:"), m_destinationPopUp);
    m_behindCommitsLabel = makeLabel(view, "behindCommitsLabel");
    layout->addRow(QString(), m_behindCommitsLabel);
    // Icon and text share one container so that the whole row can be hidden until there is a
    // verdict.
    auto* statusView = new QWidget(view);
    statusView->setObjectName(QStringLiteral("statusView"));
    auto* statusLayout = new QHBoxLayout(statusView);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_statusImageView = new QLabel(statusView);
    m_statusImageView->setObjectName(QStringLiteral("statusImageView"));
    m_statusImageView->setFixedSize(StatusImageSize, StatusImageSize);
    statusLayout->addWidget(m_statusImageView, 0, Qt::AlignTop);
    m_statusLabel = makeLabel(statusView, "statusLabel");
    statusLayout->addWidget(m_statusLabel, 1);
    statusView->hide();
    layout->addRow(QString(), statusView);
    const auto fillDestinations = [this] {
        // Clearing and refilling would otherwise emit currentIndexChanged with -1 and then 0,
        // running the destination handler below in the middle of the refill. The first added row
        // becomes current by itself, which matches the selection made by reloadDestinations.
        const QSignalBlocker blocker(m_destinationPopUp);
        m_destinationPopUp->clear();
        for (const auto& destination : m_destinations)
            m_destinationPopUp->addItem(destination->refName());
    };
    fillDestinations();
    connect(m_branchPopUp, &QComboBox::currentIndexChanged, this, [this, fillDestinations](int index) {
        // value() yields null for the index -1, where at() would be out of range.
        m_selectedBranch = m_branches.value(index);
        // The order matters: the list is rebuilt for the new branch, then the pop-up is filled
        // from it, and only then is the new pair judged.
        reloadDestinations();
        fillDestinations();
        updateStatus();
    });
    connect(m_destinationPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedDestination = m_destinations.value(index);
        updateStatus();
    });
    // The rows set above were chosen before the handlers were connected, so the first verdict has
    // to be requested here.
    updateStatus();
    return view;
}

// Withdraws the old verdict before asking for a new one, so the button is never on for a pair that
// has not been judged. With either side missing the controller is not asked and the button stays
// off.
void VLForcePushDialogueViewController::updateStatus()
{
    m_canPush = false;
    validatesSubmitButtonDidChange();
    if (!m_selectedBranch || !m_selectedDestination)
        return;
    m_statusController->setBranch(m_selectedBranch);
    m_statusController->setDestination(m_selectedDestination);
    m_statusController->updateStatus();
}

void VLForcePushDialogueViewController::forcePushStatusControllerDidUpdate(
    ForcePushStatusController& controller)
{
    // The labels are null until the view is loaded, and an update may come before that.
    if (m_aheadCommitsLabel)
        m_aheadCommitsLabel->setText(
            ForcePushDialogueViewHelper::aheadCommitsStatusTextForCount(controller.aheadCommitCount()));
    if (m_behindCommitsLabel)
        m_behindCommitsLabel->setText(ForcePushDialogueViewHelper::behindCommitsStatusTextForCount(
            controller.behindCommitCount(), controller.alreadyInBranchCommitCount()));
    // The icon label is created together with the status label in the same container, so this one
    // check covers both.
    if (m_statusLabel) {
        m_statusLabel->setText(statusText());
        const QIcon image = ForcePushDialogueViewHelper::statusImageForStatus(controller.status());
        m_statusImageView->setPixmap(image.isNull() ? QPixmap()
                                                    : image.pixmap(StatusImageSize, StatusImageSize));
        // The row shows with its icon, and goes where nothing was judged.
        m_statusImageView->parentWidget()->setVisible(!image.isNull() || !m_statusLabel->text().isEmpty());
    }
    // Every status except noop and none turns the button on; a status added to the enum does so
    // too unless it is excluded here.
    m_canPush = controller.status() != ForcePushStatus::noop && controller.status() != ForcePushStatus::none;
    validatesSubmitButtonDidChange();
    // The sheet grows with its texts: a window takes no height of wrapped lines by itself.
    if (isViewLoaded() && view()->window())
        view()->window()->adjustSize();
}

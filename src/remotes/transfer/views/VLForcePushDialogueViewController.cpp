#include "VLForcePushDialogueViewController.h"

#include "ForcePushDialogueViewHelper.h"
#include "ForcePushStatusController.h"
#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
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
    reloadDestinations();
}

VLForcePushDialogueViewController::~VLForcePushDialogueViewController()
{
    m_statusController->setDelegate(nullptr);
}

void VLForcePushDialogueViewController::reloadDestinations()
{
    m_destinations.clear();
    m_selectedDestination.reset();
    if (!m_selectedBranch)
        return;
    const auto tracked = m_selectedBranch->trackedRef();
    for (const auto& remoteBranch : m_repository->allRemoteBranchesSortedByRelevance()) {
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

QString VLForcePushDialogueViewController::leaseValueCommitHash() const
{
    if (!m_selectedDestination)
        return {};
    if (m_selectedBranch && !m_selectedBranch->leaseCommitHash().isEmpty() &&
        m_selectedBranch->leaseRefName() == m_selectedDestination->fullRefName())
        return m_selectedBranch->leaseCommitHash();
    return m_selectedDestination->commitHash();
}

QString VLForcePushDialogueViewController::statusText() const
{
    return ForcePushDialogueViewHelper::statusTextForStatus(m_statusController->status(),
                                                            m_statusController->newerRemoteCommitCount());
}

bool VLForcePushDialogueViewController::validatesSubmitButton() const
{
    return m_selectedDestination && m_canPush;
}

QWidget* VLForcePushDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_branchPopUp = new QComboBox(view);
    m_branchPopUp->setObjectName(QStringLiteral("branchPopUp"));
    for (const auto& branch : m_branches)
        m_branchPopUp->addItem(branch->refName());
    m_branchPopUp->setCurrentIndex(int(m_branches.indexOf(m_selectedBranch)));
    layout->addRow(text("Branch:"), m_branchPopUp);
    m_aheadCommitsLabel = makeLabel(view, "aheadCommitsLabel");
    layout->addRow(QString(), m_aheadCommitsLabel);
    m_destinationPopUp = new QComboBox(view);
    m_destinationPopUp->setObjectName(QStringLiteral("destinationPopUp"));
    layout->addRow(text("Destination:"), m_destinationPopUp);
    m_behindCommitsLabel = makeLabel(view, "behindCommitsLabel");
    layout->addRow(QString(), m_behindCommitsLabel);
    m_statusLabel = makeLabel(view, "statusLabel");
    layout->addRow(QString(), m_statusLabel);
    const auto fillDestinations = [this] {
        const QSignalBlocker blocker(m_destinationPopUp);
        m_destinationPopUp->clear();
        for (const auto& destination : m_destinations)
            m_destinationPopUp->addItem(destination->refName());
    };
    fillDestinations();
    connect(m_branchPopUp, &QComboBox::currentIndexChanged, this, [this, fillDestinations](int index) {
        m_selectedBranch = m_branches.value(index);
        reloadDestinations();
        fillDestinations();
        updateStatus();
    });
    connect(m_destinationPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedDestination = m_destinations.value(index);
        updateStatus();
    });
    updateStatus();
    return view;
}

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
    if (m_aheadCommitsLabel)
        m_aheadCommitsLabel->setText(
            ForcePushDialogueViewHelper::aheadCommitsStatusTextForCount(controller.aheadCommitCount()));
    if (m_behindCommitsLabel)
        m_behindCommitsLabel->setText(
            ForcePushDialogueViewHelper::behindCommitsStatusTextForCount(controller.behindCommitCount()));
    if (m_statusLabel) {
        m_statusLabel->setText(statusText());
        m_statusLabel->setVisible(!m_statusLabel->text().isEmpty());
    }
    m_canPush = controller.status() != ForcePushStatus::noop && controller.status() != ForcePushStatus::none;
    validatesSubmitButtonDidChange();
}

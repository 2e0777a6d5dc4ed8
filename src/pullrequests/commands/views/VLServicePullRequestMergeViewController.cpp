#include "VLServicePullRequestMergeViewController.h"

#include "UserDefaults.h"
#include "VLService.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

VLServicePullRequestMergeViewController::VLServicePullRequestMergeViewController(
    std::shared_ptr<VLServicePullRequest> pullRequest, QObject* parent)
    : VLDialogueViewController(parent)
    , m_pullRequest(std::move(pullRequest))
{
    const auto repository = m_pullRequest ? m_pullRequest->repository() : nullptr;
    const auto service = repository ? repository->service() : nullptr;
    m_offersMergeTypes = service && (service->type() == VLServiceType::GitHub ||
                                     service->type() == VLServiceType::GitHubEnterprise);
    setMessageTitle(m_pullRequest ? tr("Merge Pull Request #%1").arg(m_pullRequest->number())
                                  : tr("Merge Pull Request"));
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    if (head && base)
        setMessageText(tr("Merge “%1” into “%2” on the service.").arg(head->refName(), base->refName()));
    setSubmitButtonTitle(tr("Merge"));
    setShowsContentView(true);
}

VLServicePullRequestMergeViewController::~VLServicePullRequestMergeViewController() = default;

QWidget* VLServicePullRequestMergeViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_mergeTypeField = new QComboBox(form);
    m_mergeTypeField->setObjectName(QStringLiteral("mergeType"));
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    if (m_offersMergeTypes) {
        using Type = VLServicePullRequestMergeType;
        m_mergeTypeField->addItem(tr("Merge"), qint64(Type::Merge));
        m_mergeTypeField->addItem(tr("Rebase"), qint64(Type::Rebase));
        m_mergeTypeField->addItem(tr("Squash"), qint64(Type::Squash));
        const int last = m_mergeTypeField->findData(
            defaults.integerForKey(QString::fromLatin1(VLUserDefaultsGitHubPullRequestMergeOption)));
        m_mergeTypeField->setCurrentIndex(qMax(0, last));
    } else {
        m_mergeTypeField->addItem(tr("No merge options"), qint64(VLServicePullRequestMergeType::None));
        m_mergeTypeField->setEnabled(false);
    }
    layout->addRow(tr("Merge type:"), m_mergeTypeField);
    m_removeBranchField = new QCheckBox(tr("Delete branch after merge"), form);
    m_removeBranchField->setObjectName(QStringLiteral("removeBranchAfterMerge"));
    m_removeBranchField->setChecked(
        defaults.boolForKey(QString::fromLatin1(VLUserDefaultsPullRequestRemoveBranchAfterMerge)));
    layout->addRow(QString(), m_removeBranchField);
    return form;
}

VLServicePullRequestMergeType VLServicePullRequestMergeViewController::mergeType() const
{
    return m_mergeTypeField ? VLServicePullRequestMergeType(m_mergeTypeField->currentData().toLongLong())
                            : VLServicePullRequestMergeType::None;
}

bool VLServicePullRequestMergeViewController::removesBranchAfterMerge() const
{
    return m_removeBranchField && m_removeBranchField->isChecked();
}

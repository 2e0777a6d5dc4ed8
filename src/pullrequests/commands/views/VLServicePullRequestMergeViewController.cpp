/*
 * Builds the sheet that asks how a pull request is merged and answers what was chosen. The
 * constructor settles the texts, the logo, the list of merge types and the defaults key;
 * loadContentView() later turns that list into the form, so the list has to be complete before it
 * runs. The two getters then read the fields themselves, and before the form exists they answer
 * None and false. The stored choices are only read here, to preset the fields; nothing in this
 * code writes them.
 */
#include "VLServicePullRequestMergeViewController.h"

#include "UserDefaults.h"
#include "VLPullRequestOneLineText.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

VLServicePullRequestMergeViewController::VLServicePullRequestMergeViewController(
    std::shared_ptr<VLServicePullRequest> pullRequest, QObject* parent)
    : VLDialogueViewController(parent)
    , m_pullRequest(std::move(pullRequest))
{
    setMessageTitle(tr("Merge Pull Request"));
    setSubmitButtonTitle(tr("Merge Pull Request"));
    setShowsContentView(true);
    // Without a pull request the general title stands and no merge types are set, so the form says
    // that there are no options.
    if (!m_pullRequest)
        return;
    const auto repository = m_pullRequest->repository();
    const auto repositoryService = repository ? repository->service() : nullptr;
    setMessageTitle(tr("Merge %1 Pull Request")
                        .arg(repositoryService
                                 ? VLServicesLabelViewHelper::displayNameForService(*repositoryService)
                                 : QString()));
    // Without a number the title names it: from another row's menu, "the selected" one would be
    // the pull request shown, not the one merged.
    const QString title = VLPullRequestOneLineText(m_pullRequest->title());
    setMessageText(
        m_pullRequest->number() != -1
            ? tr("This will merge pull request #%1. This cannot be undone.").arg(m_pullRequest->number())
        : !title.isEmpty() ? tr("This will merge pull request “%1”. This cannot be undone.").arg(title)
                           : tr("This will merge the selected pull request. This cannot be undone."));
    // The merge types are the author's service's, as are the logo and the stored choice.
    const auto author = m_pullRequest->user();
    // Without an author the switch below runs on None: the type list and the key stay empty, and
    // loadContentView() shows the disabled entry.
    const auto service = author ? author->service() : nullptr;
    if (service)
        if (const QIcon logo = VLServicesImageViewHelpers::serviceLogoImageForService(*service);
            !logo.isNull())
            setIcon(logo);
    using Type = VLServicePullRequestMergeType;
    switch (service ? service->type() : VLServiceType::None) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        m_mergeTypes = {
            {tr("Merge"), Type::Merge}, {tr("Rebase"), Type::Rebase}, {tr("Squash"), Type::Squash}};
        m_mergeOptionDefaultsKey = QString::fromLatin1(VLUserDefaultsGitHubPullRequestMergeOption);
        break;
    case VLServiceType::Bitbucket:
        m_mergeTypes = {{tr("Merge"), Type::Merge}, {tr("Squash"), Type::Squash}};
        m_mergeOptionDefaultsKey = QString::fromLatin1(VLUserDefaultsBitbucketPullRequestMergeOption);
        break;
    default:
        break;
    }
}

VLServicePullRequestMergeViewController::~VLServicePullRequestMergeViewController() = default;

QWidget* VLServicePullRequestMergeViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_mergeTypeField = new QComboBox(form);
    m_mergeTypeField->setObjectName(QStringLiteral("mergeType"));
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // The enum value travels as the item's data, as an integer like the stored choice, so that
    // findData() can match the two and mergeType() can cast it back. With Squash stored,
    // findData() gives 2 in the GitHub list and 1 in the Bitbucket one.
    for (const auto& [title, type] : m_mergeTypes)
        m_mergeTypeField->addItem(title, qint64(type));
    if (m_mergeTypes.isEmpty()) {
        // This entry carries None, so mergeType() answers the same here as it does before the form
        // is loaded.
        m_mergeTypeField->addItem(tr("No merge options"), qint64(VLServicePullRequestMergeType::None));
        m_mergeTypeField->setEnabled(false);
    } else {
        // A type never chosen (0) or one the service no longer offers leaves the first.
        m_mergeTypeField->setCurrentIndex(
            qMax(0, m_mergeTypeField->findData(defaults.integerForKey(m_mergeOptionDefaultsKey))));
    }
    layout->addRow(tr("Merge type:"), m_mergeTypeField);
    m_removeBranchField = new QCheckBox(tr("Delete branch after merge"), form);
    m_removeBranchField->setObjectName(QStringLiteral("removeBranchAfterMerge"));
    m_removeBranchField->setChecked(
        defaults.boolForKey(QString::fromLatin1(VLUserDefaultsPullRequestRemoveBranchAfterMerge)));
    // The empty label keeps the box in the column of the fields.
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

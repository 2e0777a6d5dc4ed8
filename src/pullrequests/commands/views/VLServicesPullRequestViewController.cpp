#include "VLServicesPullRequestViewController.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QStringList localBranchNames(const VLGitRepository* repository)
{
    QStringList names;
    if (repository)
        for (const auto& branch : repository->allBranchesSortedByRelevance())
            names.append(branch->refName());
    return names;
}

// The branches of the clone's remotes that point at the service repository, by their names there.
QStringList baseBranchNames(const VLGitRepository* repository,
                            const std::shared_ptr<VLServiceRepository>& target)
{
    QStringList names;
    if (!repository || !target)
        return names;
    for (const auto& remote : repository->allRemotesForServiceRepository(target))
        for (const auto& branch : remote->allRemoteBranchesSortedByRelevance())
            if (const QString name = branch->localRefName();
                !name.isEmpty() && name != QLatin1String("HEAD") && !names.contains(name))
                names.append(name);
    return names;
}

QComboBox* branchField(const QStringList& names, const QString& current, const QString& objectName,
                       QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setObjectName(objectName);
    field->setEditable(true);
    field->addItems(names);
    field->setCurrentText(current);
    return field;
}

} // namespace

VLServicesPullRequestViewController::VLServicesPullRequestViewController(
    std::shared_ptr<VLServiceRepository> serviceRepository, std::shared_ptr<VLGitRepository> repository,
    const VLServicePullRequestCreationInfo& creationInfo, QObject* parent)
    : VLDialogueViewController(parent)
    , m_serviceRepository(std::move(serviceRepository))
    , m_repository(std::move(repository))
    , m_serviceAccount(m_serviceRepository ? m_serviceRepository->configuredAccount() : nullptr)
    , m_title(creationInfo.title)
    , m_body(creationInfo.body)
    , m_headBranch(creationInfo.branchRefName)
    , m_baseBranch(creationInfo.baseBranchRefName)
{
    if (m_headBranch.isEmpty() && m_repository)
        if (const auto head = m_repository->headBranch())
            m_headBranch = head->refName();
    setMessageTitle(tr("New Pull Request"));
    setMessageText(m_serviceRepository
                       ? tr("Open a pull request on “%1”.").arg(m_serviceRepository->fullName())
                       : QString());
    setSubmitButtonTitle(tr("Create Pull Request"));
    setShowsContentView(true);
}

VLServicesPullRequestViewController::VLServicesPullRequestViewController(
    std::shared_ptr<VLServicePullRequest> servicePullRequest, std::shared_ptr<VLGitRepository> repository,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QObject* parent)
    : VLDialogueViewController(parent)
    , m_serviceRepository(servicePullRequest ? servicePullRequest->repository() : nullptr)
    , m_repository(std::move(repository))
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_serviceAccount(m_serviceRepository ? m_serviceRepository->configuredAccount() : nullptr)
{
    if (m_servicePullRequest) {
        m_title = m_servicePullRequest->title();
        m_body = m_servicePullRequest->body();
        if (const auto base = m_servicePullRequest->baseBranch())
            m_baseBranch = base->refName();
        if (const auto head = m_servicePullRequest->branch())
            m_headBranch = head->refName();
    }
    if (updateInfo) {
        m_title = updateInfo->title.value_or(m_title);
        m_body = updateInfo->body.value_or(m_body);
        m_baseBranch = updateInfo->baseBranchRefName.value_or(m_baseBranch);
    }
    setMessageTitle(tr("Edit Pull Request"));
    setMessageText(m_servicePullRequest ? tr("Pull Request #%1").arg(m_servicePullRequest->number())
                                        : QString());
    setSubmitButtonTitle(tr("Save"));
    setShowsContentView(true);
}

VLServicesPullRequestViewController::~VLServicesPullRequestViewController() = default;

QWidget* VLServicesPullRequestViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_accountLabel = new QLabel(form);
    m_accountLabel->setObjectName(QStringLiteral("pullRequestAccount"));
    m_accountLabel->setTextFormat(Qt::PlainText);
    m_accountLabel->setText(m_serviceAccount ? m_serviceAccount->username() : tr("No service accounts"));
    layout->addRow(tr("Account:"), m_accountLabel);
    m_titleField = new QLineEdit(m_title, form);
    m_titleField->setObjectName(QStringLiteral("pullRequestTitle"));
    layout->addRow(tr("Title:"), m_titleField);
    m_bodyField = new QPlainTextEdit(form);
    m_bodyField->setObjectName(QStringLiteral("pullRequestBody"));
    m_bodyField->setPlainText(m_body);
    layout->addRow(tr("Description:"), m_bodyField);
    m_headBranchField = branchField(localBranchNames(m_repository.get()), m_headBranch,
                                    QStringLiteral("pullRequestHeadBranch"), form);
    // The head of a stored pull request stays what it is.
    m_headBranchField->setEnabled(!isEditing());
    layout->addRow(tr("Branch:"), m_headBranchField);
    m_baseBranchField = branchField(baseBranchNames(m_repository.get(), m_serviceRepository), m_baseBranch,
                                    QStringLiteral("pullRequestBaseBranch"), form);
    layout->addRow(tr("Base branch:"), m_baseBranchField);
    connect(m_titleField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    connect(m_headBranchField, &QComboBox::currentTextChanged, this,
            [this] { validatesSubmitButtonDidChange(); });
    connect(m_baseBranchField, &QComboBox::currentTextChanged, this,
            [this] { validatesSubmitButtonDidChange(); });
    return form;
}

bool VLServicesPullRequestViewController::validatesSubmitButton() const
{
    if (!m_serviceAccount || !m_titleField)
        return false;
    return !m_titleField->text().trimmed().isEmpty() &&
           !m_headBranchField->currentText().trimmed().isEmpty() &&
           !m_baseBranchField->currentText().trimmed().isEmpty();
}

VLServicePullRequestCreationInfo VLServicesPullRequestViewController::servicePullRequestCreationInfo() const
{
    VLServicePullRequestCreationInfo info;
    if (m_titleField) {
        info.title = m_titleField->text();
        info.body = m_bodyField->toPlainText();
        info.branchRefName = m_headBranchField->currentText().trimmed();
        info.baseBranchRefName = m_baseBranchField->currentText().trimmed();
    }
    if (m_serviceRepository) {
        const auto owner = m_serviceRepository->account();
        // Pending(pull requests): a head in a fork remote of the clone, named "owner:branch" on GitHub.
        for (auto* side : {&info.sourceUserName, &info.targetUserName})
            *side = owner ? owner->username() : QString();
        for (auto* side : {&info.sourceAccountID, &info.targetAccountID})
            *side = owner ? owner->accountID() : QString();
        info.sourceAccountType = info.targetAccountType = owner ? owner->type() : VLServiceAccountType::User;
        info.sourceRepositoryName = info.targetRepositoryName = m_serviceRepository->name();
        info.sourceRepositoryID = info.targetRepositoryID = m_serviceRepository->repositoryID();
    }
    return info;
}

VLServicePullRequestUpdateInfo VLServicesPullRequestViewController::servicePullRequestUpdateInfo() const
{
    VLServicePullRequestUpdateInfo info;
    if (!m_titleField)
        return info;
    info.title = m_titleField->text();
    info.body = m_bodyField->toPlainText();
    const QString base = m_baseBranchField->currentText().trimmed();
    if (m_servicePullRequest &&
        (!m_servicePullRequest->baseBranch() || base != m_servicePullRequest->baseBranch()->refName())) {
        info.baseBranchRefName = base;
        if (m_serviceRepository) {
            info.targetRepositoryName = m_serviceRepository->name();
            if (const auto owner = m_serviceRepository->account()) {
                info.targetUserName = owner->username();
                info.targetAccountType = owner->type();
            }
        }
    }
    if (m_servicePullRequest && m_servicePullRequest->version() >= 0)
        info.version = m_servicePullRequest->version();
    return info;
}

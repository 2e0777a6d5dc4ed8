/*
 * Shows the form for creating a pull request or editing a stored one and turns its fields into the
 * info to be sent. The constructors set the starting values and choose the account;
 * loadContentView() builds the fields, and from then on the fields hold the current values. The
 * service repository drives the rest: changing it chooses the account again, refills both branch
 * lists and rewrites the texts. Fork branches sit in the head list with an index into m_forkHeads,
 * so the list and m_forkHeads have to be rebuilt together. Changes of title, branch or account
 * have the submit button checked again, while servicePullRequestCreationInfo() and
 * servicePullRequestUpdateInfo() read the fields on demand.
 */
#include "VLServicesPullRequestViewController.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPopUpButton.h"
#include "VLPullRequestOneLineText.h"
#include "VLService.h"
#include "VLMenuItem.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountsMenuController.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "VLWrappableText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Keeps the order the repository gives; it decides which branch loadContentView() falls back to
// when the checked-out one is the base. Empty without a clone.
QStringList localBranchNames(const VLGitRepository* repository)
{
    QStringList names;
    if (repository)
        for (const auto& branch : repository->allBranchesSortedByRelevance())
            names.append(branch->refName());
    return names;
}

// The remotes of the clone that point at the service repository, the first being the one its
// pull requests start from.
QList<std::shared_ptr<VLGitRemote>> remotesOf(const VLGitRepository* repository,
                                              const std::shared_ptr<VLServiceRepository>& target)
{
    return repository && target ? repository->allRemotesForServiceRepository(target)
                                : QList<std::shared_ptr<VLGitRemote>>();
}

// The branches of those remotes, by their names there.
QStringList baseBranchNames(const QList<std::shared_ptr<VLGitRemote>>& remotes)
{
    QStringList names;
    // A name found on several remotes is listed once, at its first place: main and dev on the
    // first, main and fix on the second give main, dev, fix. HEAD only points at a branch and is
    // left out.
    for (const auto& remote : remotes)
        for (const auto& branch : remote->allRemoteBranchesSortedByRelevance())
            if (const QString name = branch->localRefName();
                !name.isEmpty() && name != QLatin1String("HEAD") && !names.contains(name))
                names.append(name);
    return names;
}

// The base a new pull request starts from: the branch the first remote's HEAD names, else the
// first offered.
QString defaultBaseBranchName(const QList<std::shared_ptr<VLGitRemote>>& remotes, const QStringList& offered)
{
    // The HEAD branch counts only when it is among the offered names; otherwise value(0) below
    // answers, which is an empty string for an empty list.
    if (!remotes.isEmpty())
        if (const auto head = remotes.first()->headBranch(); head && offered.contains(head->localRefName()))
            return head->localRefName();
    return offered.value(0);
}

// The owner's name as the service's requests name it: a Bitbucket Server project by its slug.
QString ownerNameOf(const VLServiceRepository& repository)
{
    const auto owner = repository.account();
    if (!owner)
        return {};
    const auto service = repository.service();
    // Only an owner that is not a user goes by its slug; without a slug, or on another service,
    // the username is the answer.
    if (service && service->type() == VLServiceType::Stash && owner->type() != VLServiceAccountType::User &&
        !owner->slug().isEmpty())
        return owner->slug();
    return owner->username();
}

// A branch may also be typed; the offered names come with the chosen service repository.
QComboBox* branchField(const QString& current, const QString& objectName, QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setObjectName(objectName);
    // Set before the text: in a box that is not editable setCurrentText() only picks a listed
    // item, and the list is still empty here.
    field->setEditable(true);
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
    , m_accountsMenuController(std::make_unique<VLServiceAccountsMenuController>())
    , m_title(creationInfo.title)
    , m_body(creationInfo.body)
    , m_headBranch(creationInfo.branchRefName)
    , m_headSourceRepositoryID(creationInfo.sourceRepositoryID)
    , m_baseBranch(creationInfo.baseBranchRefName)
{
    chooseServiceAccount();
    // A head asked for, as by a form given back, is kept; only an empty one is taken from the
    // checked-out branch.
    if (m_headBranch.isEmpty() && m_repository)
        if (const auto head = m_repository->headBranch()) {
            // The branch it tracks on the service's remote is what the service knows, whatever the
            // local branch is called.
            const auto tracked = std::dynamic_pointer_cast<VLGitRemoteBranch>(head->trackedRef());
            const auto remote = tracked ? tracked->remote() : nullptr;
            // A local branch fix-2 that tracks fix on a remote of this service repository gives
            // fix; tracking nothing, or a remote of another repository, it gives fix-2.
            m_headBranch = remote && remote->serviceRepository() == m_serviceRepository ? tracked->localRefName()
                                                                                        : head->refName();
            // Lets loadContentView() replace this guess when it turns out to be the base; a head
            // that was asked for stays.
            m_headBranchIsCheckedOutBranch = true;
        }
    setMessageTitle(tr("Create Pull Request"));
    setMessageText(tr("Creates a pull request for the selected repository."));
    setSubmitButtonTitle(tr("Create Pull Request"));
    updateTitleAndText();
    setShowsContentView(true);
}

// Members are initialised in the order of their declaration, so m_serviceRepository must be
// declared ahead of m_servicePullRequest: it reads the parameter that the latter moves from. The
// stored values are laid down first and then overlaid by those the update info holds; a field it
// lacks keeps the stored value.
VLServicesPullRequestViewController::VLServicesPullRequestViewController(
    std::shared_ptr<VLServicePullRequest> servicePullRequest, std::shared_ptr<VLGitRepository> repository,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QObject* parent)
    : VLDialogueViewController(parent)
    , m_serviceRepository(servicePullRequest ? servicePullRequest->repository() : nullptr)
    , m_repository(std::move(repository))
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_accountsMenuController(std::make_unique<VLServiceAccountsMenuController>())
{
    chooseServiceAccount();
    if (m_servicePullRequest) {
        m_title = m_servicePullRequest->title();
        m_body = m_servicePullRequest->body();
        if (const auto base = m_servicePullRequest->baseBranch())
            m_baseBranch = base->refName();
        if (const auto head = m_servicePullRequest->branch())
            m_headBranch = head->refName();
        // A revision below zero counts as none. A form given back keeps none either, so
        // servicePullRequestUpdateInfo() takes the one stored at the time of sending.
        if (!updateInfo && m_servicePullRequest->version() >= 0)
            m_openedVersion = m_servicePullRequest->version();
    }
    if (updateInfo) {
        // m_title and m_body are about to hold the typed text, so comparing the fields with them
        // would find no change and the edit would be left out on the second try. The flags have
        // both sent again; the base needs none, being compared with the stored branch.
        m_titleWasChanged = updateInfo->title.has_value();
        m_bodyWasChanged = updateInfo->body.has_value();
        m_title = updateInfo->title.value_or(m_title);
        m_body = updateInfo->body.value_or(m_body);
        m_baseBranch = updateInfo->baseBranchRefName.value_or(m_baseBranch);
    }
    setSubmitButtonTitle(tr("Edit Pull Request"));
    updateTitleAndText();
    setShowsContentView(true);
}

VLServicesPullRequestViewController::~VLServicesPullRequestViewController() = default;

QWidget* VLServicesPullRequestViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_serviceRepositoryPopUpButton = new QComboBox(form);
    m_serviceRepositoryPopUpButton->setObjectName(QStringLiteral("pullRequestServiceRepository"));
    fillServiceRepositoryPopUpButton();
    // A stored pull request stays in its repository.
    m_serviceRepositoryPopUpButton->setEnabled(!isEditing() && !m_offeredServiceRepositories.isEmpty());
    // The signal activated comes from a choice by the user alone, so the index set while filling
    // does not come back as a change of repository.
    connect(m_serviceRepositoryPopUpButton, &QComboBox::activated, this,
            &VLServicesPullRequestViewController::serviceRepositorySelectionDidChange);
    layout->addRow(tr("Repository:"), m_serviceRepositoryPopUpButton);
    m_accountPopUpButton = new VLPopUpButton(form);
    m_accountPopUpButton->setObjectName(QStringLiteral("pullRequestAccount"));
    auto* accountsMenu = new QMenu(m_accountPopUpButton);
    m_accountPopUpButton->setMenu(accountsMenu);
    m_accountsMenuController->setMenu(accountsMenu);
    m_accountsMenuController->reload();
    connect(accountsMenu, &QMenu::triggered, this, [this](QAction* item) {
        if (const auto account = VLMenuItem::serviceAccountValue(item)) {
            m_serviceAccount = account;
            updateAccountPopUpButton();
            validatesSubmitButtonDidChange();
        }
    });
    updateAccountPopUpButton();
    // An edit is made by the account acting for the repository, whichever were chosen here.
    m_accountPopUpButton->setEnabled(!isEditing());
    layout->addRow(tr("Account:"), m_accountPopUpButton);
    m_titleField = new QLineEdit(VLPullRequestOneLineText(m_title), form);
    m_titleField->setObjectName(QStringLiteral("pullRequestTitle"));
    layout->addRow(tr("Title:"), m_titleField);
    m_bodyField = new QPlainTextEdit(form);
    m_bodyField->setObjectName(QStringLiteral("pullRequestBody"));
    // Tab goes on to the branches, as in every other field of a sheet.
    m_bodyField->setTabChangesFocus(true);
    m_bodyField->setPlainText(m_body);
    // Read back from the field, because the text does not always return as it was given: a stored
    // CR LF line end comes back as a plain LF. Compared with m_body, an untouched description
    // would then look edited.
    m_shownBody = m_bodyField->toPlainText();
    layout->addRow(tr("Description:"), m_bodyField);
    m_headBranchField = branchField(m_headBranch, QStringLiteral("pullRequestHeadBranch"), form);
    // The head of a stored pull request stays what it is.
    m_headBranchField->setEnabled(!isEditing());
    layout->addRow(tr("Branch:"), m_headBranchField);
    m_baseBranchField = branchField(m_baseBranch, QStringLiteral("pullRequestBaseBranch"), form);
    layout->addRow(tr("Base branch:"), m_baseBranchField);
    // Needs both branch fields in place. It runs before their signals are connected, so
    // branchesDidChange() is called once at the end instead of on the way.
    fillBranchFields(m_baseBranch);
    // The checked-out branch is the base: the first other branch is what a new pull request brings.
    if (m_headBranchIsCheckedOutBranch && branchesAreIdentical())
        for (int index = 0; index < m_headBranchField->count(); ++index)
            if (m_headBranchField->itemText(index) != m_baseBranchField->currentText()) {
                // On main, with main as the base and local branches main and fix, this picks fix.
                // Local branches are listed before those of forks; when no other branch is listed
                // the head stays and the form shows the error.
                m_headBranchField->setCurrentIndex(index);
                break;
            }
    connect(m_titleField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    connect(m_headBranchField, &QComboBox::currentTextChanged, this, [this] { branchesDidChange(); });
    connect(m_baseBranchField, &QComboBox::currentTextChanged, this, [this] { branchesDidChange(); });
    branchesDidChange();
    return form;
}

// What the user types first is the subject, not a choice of the pop-ups above it.
void VLServicesPullRequestViewController::viewDidAppear()
{
    VLDialogueViewController::viewDidAppear();
    if (!m_titleField)
        return;
    m_titleField->setFocus();
    // Chosen whole, as a field reached by Tab is, with the cursor at its start: a title wider than
    // the field reads from where the user begins to read it, not from its end.
    m_titleField->setSelection(int(m_titleField->text().size()), -int(m_titleField->text().size()));
}

// The repositories a new pull request can go to: those behind the clone's remotes on the same
// service as the present one, in the order of the remotes' relevance, each with the names of its
// remotes.
QList<std::pair<std::shared_ptr<VLServiceRepository>, QStringList>>
VLServicesPullRequestViewController::offeredServiceRepositories() const
{
    QList<std::pair<std::shared_ptr<VLServiceRepository>, QStringList>> offered;
    const auto service = m_serviceRepository ? m_serviceRepository->service() : nullptr;
    if (!m_repository || !service)
        return offered;
    for (const auto& remote : m_repository->allRemotesSortedByRelevance()) {
        const auto linked = remote->serviceRepository();
        if (!linked || linked->service() != service || !service->supportsPullRequests())
            continue;
        // Two remotes of one repository share an entry: origin and backup both on team/app are
        // shown as “team/app (origin, backup)”.
        auto entry = std::find_if(offered.begin(), offered.end(),
                                  [&](const auto& known) { return known.first == linked; });
        if (entry == offered.end())
            offered.append({linked, {remote->name()}});
        else
            entry->second.append(remote->name());
    }
    return offered;
}

// Keeps m_offeredServiceRepositories in step with the items, since a choice comes back as an
// index. The entry that says there are none has no counterpart, so
// serviceRepositorySelectionDidChange() looks up null for it and returns.
void VLServicesPullRequestViewController::fillServiceRepositoryPopUpButton()
{
    m_serviceRepositoryPopUpButton->clear();
    m_offeredServiceRepositories.clear();
    auto offered = offeredServiceRepositories();
    // The pull request's own repository, also when no remote of the clone points at it any more.
    if (m_serviceRepository && std::none_of(offered.begin(), offered.end(), [&](const auto& entry) {
            return entry.first == m_serviceRepository;
        }))
        offered.prepend({m_serviceRepository, {}});
    for (const auto& [serviceRepository, remotes] : offered) {
        m_serviceRepositoryPopUpButton->addItem(
            remotes.isEmpty()
                ? serviceRepository->fullName()
                : tr("%1 (%2)").arg(serviceRepository->fullName(), remotes.join(QStringLiteral(", "))));
        m_offeredServiceRepositories.append(serviceRepository);
    }
    if (offered.isEmpty()) {
        m_serviceRepositoryPopUpButton->addItem(tr("No service repositories"));
        return;
    }
    // The present repository is in the list by now, put there above if no remote led to it, so the
    // index is not -1.
    m_serviceRepositoryPopUpButton->setCurrentIndex(
        int(m_offeredServiceRepositories.indexOf(m_serviceRepository)));
}

void VLServicesPullRequestViewController::serviceRepositorySelectionDidChange(int index)
{
    const auto chosen = m_offeredServiceRepositories.value(index);
    if (!chosen || chosen == m_serviceRepository)
        return;
    m_serviceRepository = chosen;
    // An account picked by hand is dropped here in favour of the one acting for the new
    // repository.
    chooseServiceAccount();
    updateAccountPopUpButton();
    // The other repository's own default base: the one chosen before may not be a branch there.
    fillBranchFields({});
    updateTitleAndText();
    branchesDidChange();
}

// Refills both branch boxes for the present service repository. The head text is carried over and
// the base is set to the given name; on a new pull request an empty base stands for the default
// one. Once the signals are connected, single steps in here can call branchesDidChange(), so what
// that uses has to cope with half-filled lists.
void VLServicesPullRequestViewController::fillBranchFields(const QString& base)
{
    // Read before clear(), which empties the edit text as well.
    QString head = m_headBranchField->currentText();
    m_headBranchField->clear();
    m_forkHeads.clear();
    m_headBranchField->addItems(localBranchNames(m_repository.get()));
    // A fork's branches, when the clone has remotes of forks of the service repository.
    const auto service = m_serviceRepository ? m_serviceRepository->service() : nullptr;
    if (!isEditing() && m_repository && service)
        for (const auto& remote : m_repository->allRemotesSortedByRelevance()) {
            const auto fork = remote->serviceRepository();
            // A fork is told by its parent's ID. An empty ID is ruled out first, or two
            // repositories without one would count as fork and parent.
            if (!fork || fork == m_serviceRepository || fork->service() != service ||
                fork->parentRepositoryID().isEmpty() ||
                fork->parentRepositoryID() != m_serviceRepository->repositoryID())
                continue;
            for (const auto& branch : remote->allRemoteBranchesSortedByRelevance()) {
                const QString name = branch->localRefName();
                if (name.isEmpty() || name == QLatin1String("HEAD"))
                    continue;
                // On GitHub, branch fix of the fork team2/app gives “team2:fix” and the item
                // “team2:fix (team2/app)”. A carried head “team2:fix” whose source repository ID
                // is that fork's becomes the item text, so that chosenForkHead() finds it again.
                const QString forkName =
                    VLServicePullRequestBranch::makeForkedPullRequestBranchNameWithServiceRepository(*fork, name);
                // Named with the fork, so that it never reads as a branch of the repository itself.
                const QString itemText = tr("%1 (%2)").arg(forkName, fork->fullName());
                // A form given back after a failed create names its head as the service does; the
                // source repository tells the fork's branch from the repository's own of that name.
                if (head == forkName && !m_headSourceRepositoryID.isEmpty() &&
                    fork->repositoryID() == m_headSourceRepositoryID)
                    head = itemText;
                // The data is the place the fork head takes in m_forkHeads on the next line. Local
                // branches carry no data, which is how chosenForkHead() tells them apart.
                m_headBranchField->addItem(itemText, qsizetype(m_forkHeads.size()));
                m_forkHeads.append({fork, name});
            }
        }
    // Sets the text alone: an editable box keeps its current index, which may then belong to
    // another item.
    m_headBranchField->setCurrentText(head);
    m_baseBranchField->clear();
    const auto remotes = remotesOf(m_repository.get(), m_serviceRepository);
    const QStringList bases = baseBranchNames(remotes);
    m_baseBranchField->addItems(bases);
    // For an edit the base is shown as it is, even when it is empty or not among the offered
    // names.
    m_baseBranchField->setCurrentText(base.isEmpty() && !isEditing() ? defaultBaseBranchName(remotes, bases) : base);
}

bool VLServicesPullRequestViewController::branchesAreIdentical() const
{
    // A fork's head of the same name is another branch.
    const QString head = m_headBranchField->currentText().trimmed();
    // Two empty fields are no clash; missing names are caught by validatesSubmitButton().
    return !head.isEmpty() && !chosenForkHead() && head == m_baseBranchField->currentText().trimmed();
}

// Identical branches hold back the submit button as well; a branch missing on the remote only
// brings the message. When neither applies, the empty message takes away the one shown before.
void VLServicesPullRequestViewController::branchesDidChange()
{
    QString message;
    if (branchesAreIdentical())
        message = tr("Branch and base branch cannot be identical");
    else if (const auto remote = remoteLackingHeadBranch())
        // The service would only answer that the branch is invalid, after the form was sent.
        message = tr("The branch “%1” is not on the remote “%2”: push it first.")
                      .arg(VLWrappableText::fromText(m_headBranchField->currentText().trimmed()), remote->name());
    setErrorMessage(message);
    validatesSubmitButtonDidChange();
}

// Judges by the remote branches the clone knows, without asking the service. Gives the first
// remote of the service repository when none of its remotes has the head, and null when there is
// nothing to say: on an edit, for an empty head, for a fork's branch, or when no remote of the
// clone points there.
std::shared_ptr<VLGitRemote> VLServicesPullRequestViewController::remoteLackingHeadBranch() const
{
    const QString head = m_headBranchField->currentText().trimmed();
    if (isEditing() || head.isEmpty() || chosenForkHead())
        return nullptr;
    const auto remotes = remotesOf(m_repository.get(), m_serviceRepository);
    if (remotes.isEmpty() || baseBranchNames(remotes).contains(head))
        return nullptr;
    return remotes.first();
}

void VLServicesPullRequestViewController::updateTitleAndText()
{
    const auto service = m_serviceRepository ? m_serviceRepository->service() : nullptr;
    if (!service)
        return;
    const QString serviceName = VLServicesLabelViewHelper::displayNameForService(*service);
    // A name longer than the sheet is wide wraps inside itself rather than running off its edge.
    const QString fullName = VLWrappableText::fromText(m_serviceRepository->fullName());
    if (!isEditing()) {
        setMessageTitle(tr("Create %1 Pull Request").arg(serviceName));
        setMessageText(tr("Creates a new pull request in %1 repository “%2”.").arg(serviceName, fullName));
    } else if (m_servicePullRequest->number() == -1) {
        setMessageTitle(tr("Edit %1 Pull Request").arg(serviceName));
        setMessageText(tr("Edits the selected pull request in %1 repository “%2”.").arg(serviceName, fullName));
    } else {
        const QString number = QString::number(m_servicePullRequest->number());
        setMessageTitle(tr("Edit %1 Pull Request #%2").arg(serviceName, number));
        setMessageText(tr("Edits pull request #%1 in %2 repository “%3”.").arg(number, serviceName, fullName));
    }
}

// The service's configured accounts; the one acting for the service repository, else its owner,
// else the first is chosen.
void VLServicesPullRequestViewController::chooseServiceAccount()
{
    const auto service = m_serviceRepository ? m_serviceRepository->service() : nullptr;
    const auto accounts = service ? service->allConfiguredServiceUserAccountsSortedByUsername()
                                  : QList<std::shared_ptr<VLServiceAccount>>();
    m_accountsMenuController->setServiceAccounts(accounts);
    m_serviceAccount = nullptr;
    // The account acting for the repository is tried ahead of its owner, and either counts only
    // when it is among those configured on the service; an owner without a configured account is
    // passed over.
    for (const auto& candidate : {m_serviceRepository ? m_serviceRepository->configuredAccount() : nullptr,
                                  m_serviceRepository ? m_serviceRepository->account() : nullptr})
        if (candidate && accounts.contains(candidate)) {
            m_serviceAccount = candidate;
            break;
        }
    if (!m_serviceAccount && !accounts.isEmpty())
        m_serviceAccount = accounts.first();
    if (const QIcon logo =
            service ? VLServicesImageViewHelpers::serviceLogoImageForService(*service) : QIcon();
        !logo.isNull())
        setIcon(logo);
}

// Takes an account only if it is configured on the repository's service; otherwise the present
// choice stays. It may be called before the form is loaded, when there is no button to update yet.
void VLServicesPullRequestViewController::setServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    const auto service = m_serviceRepository ? m_serviceRepository->service() : nullptr;
    if (!account || !service ||
        !service->allConfiguredServiceUserAccountsSortedByUsername().contains(account))
        return;
    m_serviceAccount = account;
    if (m_accountPopUpButton) {
        updateAccountPopUpButton();
        validatesSubmitButtonDidChange();
    }
}

void VLServicesPullRequestViewController::updateAccountPopUpButton()
{
    const auto service = m_serviceAccount ? m_serviceAccount->service() : nullptr;
    m_accountPopUpButton->setText(m_serviceAccount ? m_serviceAccount->username()
                                                   : tr("No service accounts"));
    m_accountPopUpButton->setIcon(service ? VLServicesImageViewHelpers::serviceLogoImageForService(*service)
                                          : QIcon());
}

bool VLServicesPullRequestViewController::validatesSubmitButton() const
{
    // The title field stands for the other fields, which loadContentView() creates along with it.
    if (!m_serviceAccount || !m_titleField)
        return false;
    return !m_titleField->text().trimmed().isEmpty() &&
           !m_headBranchField->currentText().trimmed().isEmpty() &&
           !m_baseBranchField->currentText().trimmed().isEmpty() && !branchesAreIdentical();
}

VLServicePullRequestCreationInfo VLServicesPullRequestViewController::servicePullRequestCreationInfo() const
{
    VLServicePullRequestCreationInfo info;
    if (m_titleField) {
        info.title = VLPullRequestOneLineText(m_titleField->text());
        info.body = m_bodyField->toPlainText();
        // For a fork's head this is the item text with the fork's name in brackets; it is replaced
        // further down by the name the service expects.
        info.branchRefName = m_headBranchField->currentText().trimmed();
        info.baseBranchRefName = m_baseBranchField->currentText().trimmed();
    }
    if (!m_serviceRepository)
        return info;
    // Null means that the head is a branch of the service repository, which is then source and
    // target alike.
    const ForkHead* forkHead = chosenForkHead();
    const VLServiceRepository& source = forkHead ? *forkHead->repository : *m_serviceRepository;
    const auto fill = [](const VLServiceRepository& repository, QString& userName, QString& accountID,
                         VLServiceAccountType& accountType, QString& repositoryName, QString& repositoryID) {
        const auto owner = repository.account();
        const auto service = repository.service();
        userName = ownerNameOf(repository);
        // Bitbucket Server names the owners by their keys alone.
        accountID = owner && !(service && service->type() == VLServiceType::Stash) ? owner->accountID() : QString();
        accountType = owner ? owner->type() : VLServiceAccountType::User;
        repositoryName = repository.name();
        repositoryID = repository.repositoryID();
    };
    // The source repository ID also tells a form given back which fork its head came from.
    fill(source, info.sourceUserName, info.sourceAccountID, info.sourceAccountType, info.sourceRepositoryName,
         info.sourceRepositoryID);
    fill(*m_serviceRepository, info.targetUserName, info.targetAccountID, info.targetAccountType,
         info.targetRepositoryName, info.targetRepositoryID);
    // The head as the fork's branch; "owner:branch" on GitHub, the plain name elsewhere.
    if (forkHead)
        info.branchRefName = VLServicePullRequestBranch::makeForkedPullRequestBranchNameWithServiceRepository(
            source, forkHead->refName);
    return info;
}

// Finds the item by its text, not by currentIndex(), which setCurrentText() leaves behind in an
// editable box. The pointer leads into m_forkHeads and must not be kept past the next
// fillBranchFields().
const VLServicesPullRequestViewController::ForkHead* VLServicesPullRequestViewController::chosenForkHead() const
{
    if (!m_headBranchField)
        return nullptr;
    // Only while the text is still the item's: a typed name is a branch of the service repository.
    const int index = m_headBranchField->findText(m_headBranchField->currentText().trimmed());
    const QVariant data = index >= 0 ? m_headBranchField->itemData(index) : QVariant();
    if (!data.isValid())
        return nullptr;
    const qsizetype fork = data.toLongLong();
    // The range check also covers a refill in progress, when an item is added one step before its
    // entry: index 0 against an empty list gives null.
    return fork >= 0 && fork < m_forkHeads.size() ? &m_forkHeads[fork] : nullptr;
}

// Gives a value only to what is to be changed. The title is compared with the starting title, the
// description with the text the field first showed, and the base with the stored branch.
VLServicePullRequestUpdateInfo VLServicesPullRequestViewController::servicePullRequestUpdateInfo() const
{
    VLServicePullRequestUpdateInfo info;
    if (!m_titleField)
        return info;
    // A stored title of several lines is sent as the one line its field shows.
    if (const QString title = VLPullRequestOneLineText(m_titleField->text());
        m_titleWasChanged || title != m_title)
        info.title = title;
    if (m_bodyWasChanged || m_bodyField->toPlainText() != m_shownBody)
        info.body = m_bodyField->toPlainText();
    const QString base = m_baseBranchField->currentText().trimmed();
    // Because the stored branch is the measure, a changed base that was given back is sent again;
    // without a stored base it is sent in any case.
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
    // Opened on revision 4 with 5 stored since, the edit still goes out on 4, so that a service
    // that checks it can refuse. With no kept revision, a stored one below zero is not sent.
    if (m_openedVersion)
        info.version = m_openedVersion;
    else if (m_servicePullRequest && m_servicePullRequest->version() >= 0)
        info.version = m_servicePullRequest->version();
    return info;
}

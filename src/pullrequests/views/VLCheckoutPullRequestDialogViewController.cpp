/*
 * Asks for the local branch name under which a pull request is checked out and decides whether
 * that name can be submitted. The name is held in m_refName until the text field exists; from then
 * on the field is what counts. Each change of the text runs the validation, which sets the flag
 * behind the submit button and the message shown in the sheet. The dialogue itself checks nothing
 * out: its owner reads refName() after submission.
 */
#include "VLCheckoutPullRequestDialogViewController.h"

#include "VLGitActionValidator.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutPullRequestRefNameValidator.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLWrappableText.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLCheckoutPullRequestDialogViewController", source);
}

} // namespace

VLCheckoutPullRequestDialogViewController::VLCheckoutPullRequestDialogViewController(
    std::shared_ptr<VLServicePullRequest> pullRequest, std::shared_ptr<VLGitRepository> repository,
    QObject* parent)
    : VLDialogueViewController(parent)
    , m_pullRequest(std::move(pullRequest))
    , m_repository(std::move(repository))
{
    // Head branch and author can both be missing, in which case their part of the name is left
    // empty.
    const auto head = m_pullRequest->branch();
    const QString headRefName = head ? head->refName() : QString();
    const auto author = m_pullRequest->user();
    // A fork's branch is shown with the pull request's author, as in "bob:topic"; a branch of the
    // same repository is just "topic".
    const QString branchName =
        m_pullRequest->isForkedRepository()
            ? QStringLiteral("%1:%2").arg(author ? author->username() : QString(), headRefName)
            : headRefName;
    setMessageTitle(text("Check Out Pull Request"));
    // A branch name longer than the sheet is wide wraps inside itself rather than running off its edge.
    setMessageText(text("This will check out the branch \u201c%1\u201d. Please choose a local branch name.")
                       .arg(VLWrappableText::fromText(branchName)));
    setSubmitButtonTitle(text("Check Out"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

// An emptied field gives an empty string, not nullopt; nullopt means that there is no field and no
// name was set. Typing does not write back to m_refName.
std::optional<QString> VLCheckoutPullRequestDialogViewController::refName() const
{
    if (m_nameField)
        return m_nameField->text().trimmed();
    return m_refName;
}

void VLCheckoutPullRequestDialogViewController::setRefName(const QString& refName)
{
    // Kept even without a field, because loadContentView() fills the new field from it. With a
    // field, setText() triggers the validation if the text differs.
    m_refName = refName;
    if (m_nameField)
        m_nameField->setText(refName);
}

bool VLCheckoutPullRequestDialogViewController::validatesSubmitButton() const
{
    return m_isRefNameValid;
}

void VLCheckoutPullRequestDialogViewController::loadRefs()
{
    m_refs = m_repository->allRefsSortedByRelevance();
    if (m_refs.isEmpty())
        setErrorMessage(text("This repository has no refs yet"));
}

void VLCheckoutPullRequestDialogViewController::validateRefName()
{
    setErrorMessage(QString());
    const std::optional<QString> name = refName();
    VLGitCheckoutPullRequestRefNameValidator validator;
    validator.setRefName(name);
    ErrorPtr error;
    // Without a name the submit button stays off and no reason is shown.
    m_isRefNameValid = name && validator.validate(&error);
    if (name && error)
        setErrorMessage(error->localizedFailureReason());
    if (m_isRefNameValid) {
        const auto branch = m_repository->branchForRefName(*name);
        const auto head = m_pullRequest->branch();
        const QString headHash = head ? head->commitHash().toLower() : QString();
        // Tests for containment so that a shortened head hash, such as "ab12", matches the full
        // hash "ab12…". A mismatch only warns; the name stays valid.
        if (branch && !headHash.isEmpty() && !branch->commitHash().toLower().contains(headHash))
            setErrorMessage(
                text("The branch exists but its hash does not match. Choose a different name if you "
                     "want to create a new branch."));
        // A new branch git cannot make beside the others ("fix" by "fix/login") is refused here,
        // before the checkout stashes the local changes.
        if (!branch && !VLGitActionValidator::validateBranchNameFitsAmong(
                           *name, m_repository->allBranchNames(), &error)) {
            // Takes back the approval given above: the name is well formed but cannot exist beside
            // the present branches.
            m_isRefNameValid = false;
            setErrorMessage(error->localizedFailureReason());
        }
    }
    validatesSubmitButtonDidChange();
}

QWidget* VLCheckoutPullRequestDialogViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_refName.value_or(QString()), view);
    m_nameField->setObjectName(QStringLiteral("refNameField"));
    // Connected after the initial text is set, so presetting the name does not validate;
    // viewDidAppear() does that first check.
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validateRefName(); });
    layout->addRow(text("Local branch name:"), m_nameField);
    return view;
}

void VLCheckoutPullRequestDialogViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    loadRefs();
}

void VLCheckoutPullRequestDialogViewController::viewDidAppear()
{
    VLDialogueViewController::viewDidAppear();
    validateRefName();
}

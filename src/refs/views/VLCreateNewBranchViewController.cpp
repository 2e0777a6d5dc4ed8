/*
 * Runs the dialogue that collects a branch name, a starting revision and two options, and decides
 * whether they may be submitted. Values live in members until loadContentView() builds the
 * widgets; from then on the getters read the widgets, and the setters write both. Edits of the two
 * text fields run validateFields(), which sets the flag behind the submit button and the error
 * text. submitDialogue() repeats the validation and adds two checks that typing does not trigger:
 * that the revision names a commit, and that no update blocks a checkout.
 */
#include "VLCreateNewBranchViewController.h"

#include "VLGitRemoteBranch.h"

#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLGitWorkingCopyActivityManager.h"

#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLCreateNewBranchViewController", source);
}

} // namespace

VLCreateNewBranchViewController::VLCreateNewBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                                                 QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Create New Branch"));
    setMessageText(text("Creates a new local branch starting at the given revision."));
    setSubmitButtonTitle(text("Create Branch"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    // Without a head branch the start stays empty until setStartingRevision() or the user fills
    // it.
    if (const auto head = m_repository->headBranch())
        setStartingRevision(head->revision());
}

QString VLCreateNewBranchViewController::refName() const
{
    return m_refNameField ? m_refNameField->text().trimmed() : m_refName;
}

void VLCreateNewBranchViewController::setRefName(const QString& refName)
{
    m_refName = refName;
    if (m_refNameField)
        m_refNameField->setText(refName);
}

QString VLCreateNewBranchViewController::startingRevision() const
{
    if (!m_startingRevisionField)
        return m_startingRevision;
    const QString typed = m_startingRevisionField->text().trimmed();
    // Text equal to what setStartingRevision() put in the field maps back to the stored revision.
    // Given refs/tags/v1 for a tag shown as v1, an untouched field yields refs/tags/v1, while
    // typing v2 yields v2. Typing v1 again yields the tag's full name once more.
    return typed == m_shownStartingRevision ? m_startingRevision : typed;
}

void VLCreateNewBranchViewController::setStartingRevision(const QString& revision)
{
    m_startingRevision = revision;
    const auto tag = m_repository->tagForFullRefName(revision);
    // Set before the field's text: setText() emits textChanged at once, and validateFields() then
    // compares the field with this value through startingRevision().
    m_shownStartingRevision = tag ? tag->refName() : revision;
    if (m_startingRevisionField) {
        m_startingRevisionField->setText(m_shownStartingRevision);
        m_startingRevisionField->setCursorPosition(0);
    }
}

unsigned VLCreateNewBranchViewController::createBranchOptions() const
{
    if (!m_trackCheckBox)
        return m_createBranchOptions;
    // Once the check box exists, its state replaces the stored options: bits other than
    // CreateBranchOptionTrack are not returned.
    return m_trackCheckBox->isChecked() ? VLGitBranchManager::CreateBranchOptionTrack : 0u;
}

void VLCreateNewBranchViewController::setCreateBranchOptions(unsigned options)
{
    m_createBranchOptions = options;
    if (m_trackCheckBox)
        m_trackCheckBox->setChecked(options & VLGitBranchManager::CreateBranchOptionTrack);
}

// False until the content view is loaded, whatever the remembered default says.
bool VLCreateNewBranchViewController::checksOutBranch() const
{
    return m_checkOutBranchCheckBox && m_checkOutBranchCheckBox->isChecked();
}

QWidget* VLCreateNewBranchViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_refNameField = new QLineEdit(m_refName, view);
    m_refNameField->setObjectName(QStringLiteral("refNameField"));
    layout->addRow(text("Branch name:"), m_refNameField);
    m_startingRevisionField = new QLineEdit(m_shownStartingRevision, view);
    m_startingRevisionField->setObjectName(QStringLiteral("startingRevisionField"));
    // A commit's full hash is wider than the field: show it from its first character, not its last.
    m_startingRevisionField->setCursorPosition(0);
    layout->addRow(text("Starting at:"), m_startingRevisionField);
    m_trackCheckBox = new QCheckBox(view);
    m_trackCheckBox->setObjectName(QStringLiteral("trackCheckBox"));
    m_trackCheckBox->setChecked(m_createBranchOptions & VLGitBranchManager::CreateBranchOptionTrack);
    layout->addRow(QString(), m_trackCheckBox);
    // Connected after the track check box exists, since validateFields() sets its text and state.
    connect(m_refNameField, &QLineEdit::textChanged, this, [this] { validateFields(); });
    connect(m_startingRevisionField, &QLineEdit::textChanged, this, [this] { validateFields(); });
    m_checkOutBranchCheckBox = new QCheckBox(text("Check out the new branch"), view);
    m_checkOutBranchCheckBox->setObjectName(QStringLiteral("checkOutBranchCheckBox"));
    const QString checkOutKey = QString::fromLatin1(VLUserDefaultsDialogueOptionCheckoutCreatedBranch);
    m_checkOutBranchCheckBox->setChecked(UserDefaults::standardUserDefaults().boolForKey(checkOutKey));
    // Connected after the initial setChecked(), so showing the remembered choice does not write it
    // back.
    connect(m_checkOutBranchCheckBox, &QCheckBox::toggled, this, [checkOutKey](bool checked) {
        UserDefaults::standardUserDefaults().setValue(checkOutKey, checked);
    });
    layout->addRow(QString(), m_checkOutBranchCheckBox);
    // The initial texts were set before the signals were connected, so the first state needs this
    // call.
    validateFields();
    return view;
}

bool VLCreateNewBranchViewController::validatesSubmitButton() const
{
    return m_areFieldsValid;
}

// Checked as the user types: an empty name only disables Create Branch, a refused one also says why.
void VLCreateNewBranchViewController::validateFields()
{
    const QString start = startingRevision();
    // git tracks no git-svn ref: a branch started there is bound to its Subversion folder by history.
    const auto remoteBranch = m_repository->remoteBranchForRefName(start);
    const bool canTrack =
        m_repository->branchForRefName(start) || (remoteBranch && !remoteBranch->isOfSVNRemote());
    m_trackCheckBox->setText(canTrack ? text("Track Branch \u201c%1\u201d").arg(start) : text("Track Branch"));
    m_trackCheckBox->setEnabled(canTrack);
    // The tick is dropped as soon as the start cannot be tracked and does not come back by itself:
    // where no branch mai exists, changing main to mai clears it, and typing the n again just
    // enables the box.
    if (!canTrack)
        m_trackCheckBox->setChecked(false);
    ErrorPtr error;
    if (refName().isEmpty()) {
        m_areFieldsValid = false;
    } else {
        VLGitCreateBranchActionValidator validator(m_repository);
        validator.refName = refName();
        validator.startingRevision = start;
        m_areFieldsValid = validator.validate(&error);
    }
    // With an empty name error stays null, so an earlier message is cleared here.
    setErrorMessage(error ? error->localizedFailureReason() : QString());
    validatesSubmitButtonDidChange();
}

bool VLCreateNewBranchViewController::submitDialogue(ErrorPtr* error)
{
    VLGitCreateBranchActionValidator validator(m_repository);
    validator.refName = refName();
    validator.startingRevision = startingRevision();
    if (!validator.validate(error))
        return false;
    // git would refuse it with its own words after the sheet closed, and the name typed with it.
    // Asked on the repository's queue; the dialogue waits with the event loop turning.
    if (!VLGitHistoryManager::managerWithRepository(m_repository)
             ->loadCommitForRevision(startingRevision(), false, nullptr)) {
        // The caller may pass a null error; the refusal is then the return value alone.
        if (error)
            *error = VLGitCreateBranchActionValidator::makeValidationErrorWithMessage(
                text("“%1” names no commit of this repository.").arg(startingRevision()));
        return false;
    }
    // A running update matters just when the new branch is to be checked out; creating it alone
    // passes.
    if (checksOutBranch() &&
        VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*m_repository)) {
        if (error)
            *error = VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  text("The branch cannot be checked out while the working copy is updating.")}});
        return false;
    }
    return true;
}

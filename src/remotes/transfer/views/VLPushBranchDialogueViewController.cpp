/*
 * Pairs a local branch with a remote branch and decides whether that pair may be submitted.
 * Selections preset before loading are kept, and loadContentView fills the gaps before it builds
 * the two pop-ups, whose rows follow the order of the lists read in the constructor. viewDidLoad
 * runs the first validation, and a change in either pop-up runs it again. The result is kept in
 * m_canSubmit, which the submit button's check returns.
 */
#include "VLPushBranchDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitPushBranchActionValidator.h"
#include "VLGitPushTarget.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPushBranchDialogueViewController", source);
}

} // namespace

VLPushBranchDialogueViewController::VLPushBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_branches(m_repository->allBranchesSortedByName())
    , m_remoteBranches(m_repository->allRemoteBranchesSortedByRelevance())
{
    setMessageTitle(text("Push Branch"));
    setMessageText(text("Pushes new commits from a local branch to a remote branch."));
    setSubmitButtonTitle(text("Push Branch"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/push/mac"));
    setShowsContentView(true);
}

QWidget* VLPushBranchDialogueViewController::loadContentView()
{
    // Must come before the search below, which needs a local branch to find what it tracks.
    if (!m_selectedBranch && !m_branches.isEmpty())
        m_selectedBranch = m_branches.first();
    // A preset remote branch is left alone. Otherwise the first one in the relevance order that
    // the local branch tracks is taken, and failing that the first of the list.
    if (!m_selectedRemoteBranch && m_selectedBranch) {
        for (const auto& remoteBranch : m_remoteBranches) {
            if (VLGitPushTarget::branchIsTrackingRef(*m_selectedBranch, *remoteBranch)) {
                m_selectedRemoteBranch = remoteBranch;
                break;
            }
        }
    }
    if (!m_selectedRemoteBranch && !m_remoteBranches.isEmpty())
        m_selectedRemoteBranch = m_remoteBranches.first();
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_branchPopUp = new QComboBox(view);
    m_branchPopUp->setObjectName(QStringLiteral("branchPopUp"));
    for (const auto& branch : m_branches)
        m_branchPopUp->addItem(branch->refName());
    // Matched by pointer: a branch that is not the object held in m_branches gives -1 and leaves
    // the pop-up without a row.
    m_branchPopUp->setCurrentIndex(int(m_branches.indexOf(m_selectedBranch)));
    layout->addRow(text("Push:"), m_branchPopUp);
    m_remoteBranchPopUp = new QComboBox(view);
    m_remoteBranchPopUp->setObjectName(QStringLiteral("remoteBranchPopUp"));
    for (const auto& remoteBranch : m_remoteBranches)
        m_remoteBranchPopUp->addItem(remoteBranch->refName());
    m_remoteBranchPopUp->setCurrentIndex(int(m_remoteBranches.indexOf(m_selectedRemoteBranch)));
    layout->addRow(text("To:"), m_remoteBranchPopUp);
    // Changes the local side only; the remote branch chosen before stays, even if the new branch
    // tracks another one.
    connect(m_branchPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedBranch = m_branches.value(index);
        updateValidation();
    });
    connect(m_remoteBranchPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedRemoteBranch = m_remoteBranches.value(index);
        updateValidation();
    });
    return view;
}

void VLPushBranchDialogueViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    updateValidation();
}

// The validator judges the local branch alone, and its failure reason takes precedence over the
// texts for empty lists. The remote side is covered by the null check on the selection.
void VLPushBranchDialogueViewController::updateValidation()
{
    VLGitPushBranchActionValidator validator(m_repository);
    validator.setBranch(m_selectedBranch);
    ErrorPtr error;
    QString message;
    if (!validator.validate(&error))
        message = error ? error->localizedFailureReason() : QString();
    else if (m_branches.isEmpty())
        message = text("There are no local branches to push.");
    else if (m_remoteBranches.isEmpty())
        message = text("There are no remote branches to push to.");
    m_canSubmit = message.isEmpty() && error == nullptr && m_selectedRemoteBranch != nullptr;
    // Passed on even when empty, so that the text of an earlier failure is replaced.
    setErrorMessage(message);
    // Comes after m_canSubmit is set, since validatesSubmitButton returns that field.
    validatesSubmitButtonDidChange();
}

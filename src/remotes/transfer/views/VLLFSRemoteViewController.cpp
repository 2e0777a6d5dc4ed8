/*
 * Asks for the one remote that a Git LFS fetch, pull or push should use. The kind given to the
 * constructor only changes the texts; the remote choice and its validation are the same for all
 * three. A change in the pop-up is copied to m_selectedRemote, which the submit button depends on.
 */
#include "VLLFSRemoteViewController.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemotePopUp.h"

#include <QApplication>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLLFSRemoteViewController", source);
}

} // namespace

// The list is read through m_repository because the argument has already been moved from. value(0)
// gives null for an empty list, so a repository without remotes starts with no selection.
VLLFSRemoteViewController::VLLFSRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                                     VLGitLFSTransferOperation::Kind kind, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_kind(kind)
    , m_remotes(m_repository->allRemotesSortedByRelevance())
    , m_selectedRemote(m_remotes.value(0))
{
    // There is no default case: a new kind needs its own texts here.
    switch (kind) {
    case VLGitLFSTransferOperation::Kind::Fetch:
        setMessageTitle(text("Fetch"));
        setMessageText(text("Fetches Git LFS objects from the specified remote."));
        setSubmitButtonTitle(text("Fetch"));
        break;
    case VLGitLFSTransferOperation::Kind::Pull:
        setMessageTitle(text("Pull"));
        setMessageText(text("Pulls Git LFS objects from the specified remote and integrates them into your "
                            "local HEAD branch."));
        setSubmitButtonTitle(text("Pull"));
        break;
    case VLGitLFSTransferOperation::Kind::Push:
        setMessageTitle(text("Push"));
        setMessageText(text("Pushes Git LFS objects to the specified remote."));
        setSubmitButtonTitle(text("Push"));
        break;
    }
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
}

bool VLLFSRemoteViewController::validatesSubmitButton() const
{
    // Without remotes the selection is null, which keeps the button off while the error message
    // from loadContentView explains why.
    return m_selectedRemote != nullptr;
}

QWidget* VLLFSRemoteViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_remotePopUp = new VLRemotePopUp(m_remotes, m_selectedRemote, view);
    layout->addRow(text("Remote:"), m_remotePopUp);
    if (m_remotes.isEmpty())
        setErrorMessage(text("This repository has no remotes yet"));
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        m_selectedRemote = m_remotePopUp->selectedRemote();
        // The button is judged from m_selectedRemote, so the member has to be updated before this
        // call.
        validatesSubmitButtonDidChange();
    });
    return view;
}

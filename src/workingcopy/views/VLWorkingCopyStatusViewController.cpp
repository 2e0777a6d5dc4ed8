/*
 * Builds a vertical column of header, load-error line, commit area and file list, and relays the
 * list's selection changes to an outer delegate. The three child controllers are made together, on
 * whichever comes first: the view loading or a commit message being handed in. Loading the view
 * then places the views of those same controllers in the layout. The error line keeps no state of
 * its own: it is worked out again from the repository's working tree when the view appears and
 * when a working tree update is announced.
 */
#include "VLWorkingCopyStatusViewController.h"

#include "VLWorkingCopyCommitAreaViewController.h"
#include "VLWorkingCopyCommitViewController.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyStatusHeaderViewController.h"
#include "VLWorkingCopyStatusViewControllerDelegate.h"

#include "Error.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QLabel>
#include <QVBoxLayout>

VLWorkingCopyStatusViewController::VLWorkingCopyStatusViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLWorkingCopyStatusViewController::~VLWorkingCopyStatusViewController()
{
    // The file list holds this object as its delegate, so the link is cut before the members are
    // destroyed; otherwise a late selection change could call into an object already being torn
    // down. The list is null if the children were never made.
    if (m_fileListViewController)
        m_fileListViewController->setDelegate(nullptr);
}

void VLWorkingCopyStatusViewController::makeChildren()
{
    // The list is made last, so it stands for all three: once it exists, a second call returns and
    // the controllers keep their state.
    if (m_fileListViewController)
        return;
    m_headerViewController = std::make_unique<VLWorkingCopyStatusHeaderViewController>(repository());
    m_commitAreaViewController = std::make_unique<VLWorkingCopyCommitAreaViewController>(repository());
    m_fileListViewController = std::make_unique<VLWorkingCopyFileListViewController>(repository());
    m_fileListViewController->setDelegate(this);
}

QWidget* VLWorkingCopyStatusViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyStatusView"));
    auto* layout = new QVBoxLayout(view);
    // viewDidLoad() casts this layout to QVBoxLayout without a check, so another kind of layout
    // here has to be matched there.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return view;
}

void VLWorkingCopyStatusViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    makeChildren();
    auto* layout = static_cast<QVBoxLayout*>(view()->layout());
    QWidget* header = m_headerViewController->view();
    header->setFixedHeight(40);
    layout->addWidget(header);
    m_loadErrorLabel = new QLabel(view());
    m_loadErrorLabel->setObjectName(QStringLiteral("statusLoadErrorLabel"));
    m_loadErrorLabel->setWordWrap(true);
    m_loadErrorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_loadErrorLabel->setContentsMargins(10, 4, 10, 4);
    m_loadErrorLabel->hide();
    layout->addWidget(m_loadErrorLabel);
    layout->addWidget(m_commitAreaViewController->view());
    // The stretch of 1, against the default 0 of the widgets above, gives the list whatever height
    // is left over.
    layout->addWidget(m_fileListViewController->view(), 1);
}

QList<VLGitWorkingTreeEntry> VLWorkingCopyStatusViewController::selectedObjects() const
{
    // Asked before the children exist, this answers with an empty selection.
    return m_fileListViewController ? m_fileListViewController->selectedObjects()
                                    : QList<VLGitWorkingTreeEntry>();
}

void VLWorkingCopyStatusViewController::updateComposeCommitMessage(const QString& message)
{
    // A message may arrive before the view was ever loaded. Making the children now gives it a
    // commit area to go to, and viewDidLoad() later shows that same one.
    makeChildren();
    m_commitAreaViewController->updateComposeCommitMessage(message);
}

void VLWorkingCopyStatusViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    // Reads the state afresh, so a failure recorded before the view appeared is shown without
    // waiting for the next notification.
    updateLoadErrorLabel();
}

void VLWorkingCopyStatusViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    updateLoadErrorLabel();
}

void VLWorkingCopyStatusViewController::updateLoadErrorLabel()
{
    // The label is made in viewDidLoad(); until then there is nothing to update.
    if (!m_loadErrorLabel)
        return;
    // No repository counts as no error and hides the label.
    const ErrorPtr error = repository() ? repository()->workingTree().lastLoadError() : nullptr;
    m_loadErrorLabel->setVisible(error != nullptr);
    if (!error)
        return;
    // The rows below are from the last status that could be read.
    QString reason =
        error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString().trimmed();
    // The most specific text wins: git's own message, then the failure reason, then the
    // description. A message of blanks only is trimmed to empty and so falls through to the next.
    if (reason.isEmpty())
        reason = error->localizedFailureReason();
    m_loadErrorLabel->setText(tr("The status of the working copy could not be read, so the files listed may "
                                 "be out of date: %1")
                                  .arg(reason.isEmpty() ? error->localizedDescription() : reason));
}

void VLWorkingCopyStatusViewController::workingCopyFileListViewControllerDidChangeSelection(
    VLWorkingCopyFileListViewController&)
{
    if (m_delegate)
        m_delegate->workingCopyStatusViewControllerDidChangeSelection(*this);
}

// The composer's commit of a merge, cherry-pick or revert stop runs as a continue. Ended without
// error while the keyboard is in the message, emptied now, the list takes it as after any commit;
// a Continue from the pane or a menu leaves the keyboard where it is.
void VLWorkingCopyStatusViewController::repositoryDidContinueMerge(const Notification& notification)
{
    // Null until the children are made, in which case the notification has no effect here.
    const VLWorkingCopyCommitViewController* commitView =
        m_commitAreaViewController ? m_commitAreaViewController->commitViewController() : nullptr;
    if (m_fileListViewController && commitView && commitView->isEditingCommitMessage())
        m_fileListViewController->repositoryDidFinishCommit(notification);
}

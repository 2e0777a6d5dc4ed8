#include "VLPushDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitPushOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLTransferRepositoryCommands.h"

#include "UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPushDialogueViewController", source);
}

QList<VLPushDialogueViewController::PushTarget> pushTargetsOfRepository(const VLGitRepository& repository)
{
    QList<VLPushDialogueViewController::PushTarget> targets;
    const auto head = repository.headBranch();
    if (!head || head->isDetached())
        return targets;
    const auto tracked = head->trackedRef();
    const auto trackedRemoteBranch = tracked && tracked->type() == VLGitRefType::RemoteBranch
                                         ? std::static_pointer_cast<VLGitRemoteBranch>(tracked)
                                         : nullptr;
    for (const auto& remote : repository.allRemotesSortedByRelevance()) {
        if (remote->isSVNRemote())
            continue;
        if (trackedRemoteBranch && trackedRemoteBranch->remote() == remote)
            targets.prepend({remote, trackedRemoteBranch->localRefName()});
        else
            targets.append({remote, head->refName()});
    }
    return targets;
}

} // namespace

QString VLPushDialogueViewController::PushTarget::title() const
{
    return QStringLiteral("%1/%2").arg(remote->name(), remoteBranchName);
}

VLPushDialogueViewController::VLPushDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                           QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_pushTargets(pushTargetsOfRepository(*m_repository))
{
    const auto head = m_repository->headBranch();
    setMessageTitle(text("Push HEAD"));
    setMessageText(text("Pushes new commits from your local HEAD branch “%1” to the chosen remote branch.")
                       .arg(head ? head->refName() : QString()));
    setSubmitButtonTitle(text("Push HEAD"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/push/mac"));
    setShowsContentView(true);
}

VLPushDialogueViewController::PushTarget VLPushDialogueViewController::selectedPushTarget() const
{
    return m_targetPopUp ? m_pushTargets.value(m_targetPopUp->currentIndex()) : PushTarget();
}

bool VLPushDialogueViewController::pushesTags() const
{
    return m_pushTagsCheckbox && m_pushTagsCheckbox->isChecked();
}

bool VLPushDialogueViewController::forcesPush() const
{
    return m_forceCheckbox && m_forceCheckbox->isChecked();
}

quint64 VLPushDialogueViewController::pushOptions() const
{
    return (pushesTags() ? VLGitPushOptionTags : 0) | (forcesPush() ? VLGitPushOptionForce : 0);
}

bool VLPushDialogueViewController::validatesSubmitButton() const
{
    return selectedPushTarget().remote != nullptr;
}

QWidget* VLPushDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_targetPopUp = new QComboBox(view);
    m_targetPopUp->setObjectName(QStringLiteral("pushTargetPopUp"));
    for (const PushTarget& target : m_pushTargets)
        m_targetPopUp->addItem(target.title());
    layout->addRow(text("Push to:"), m_targetPopUp);
    if (m_pushTargets.isEmpty())
        setErrorMessage(text("There are no remotes yet."));
    connect(m_targetPopUp, &QComboBox::currentIndexChanged, this,
            [this] { validatesSubmitButtonDidChange(); });
    m_pushTagsCheckbox = new QCheckBox(text("Push all tags"), view);
    m_pushTagsCheckbox->setObjectName(QStringLiteral("pushTagsCheckbox"));
    m_pushTagsCheckbox->setChecked(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags)));
    connect(m_pushTagsCheckbox, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags), checked);
    });
    layout->addRow(QString(), m_pushTagsCheckbox);
    m_forceCheckbox = new QCheckBox(text("Force push"), view);
    m_forceCheckbox->setObjectName(QStringLiteral("forcePushCheckbox"));
    layout->addRow(QString(), m_forceCheckbox);
    return view;
}

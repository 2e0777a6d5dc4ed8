#include "VLPullFromRemoteViewController.h"

#include "VLGitBranch.h"
#include "VLGitPullOperation.h"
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
    return QApplication::translate("VLPullFromRemoteViewController", source);
}

// Pending(sync): the head branch's pull sources with their availability; until then every remote
// branch and every other local branch.
QList<std::shared_ptr<VLGitRef>> pullSourcesOfRepository(const VLGitRepository& repository)
{
    QList<std::shared_ptr<VLGitRef>> sources;
    for (const auto& remoteBranch : repository.allRemoteBranchesSortedByRelevance())
        sources.append(remoteBranch);
    const auto head = repository.headBranch();
    for (const auto& branch : repository.allBranchesSortedByRelevance()) {
        if (!branch->isDetached() && branch != head)
            sources.append(branch);
    }
    return sources;
}

} // namespace

VLPullFromRemoteViewController::VLPullFromRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_pullSources(pullSourcesOfRepository(*m_repository))
{
    setMessageTitle(text("Pull"));
    setMessageText(text(
        "Fetches changes from the chosen remote branch and integrates them into your local HEAD branch."));
    setSubmitButtonTitle(text("Pull"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/pull/mac"));
    setShowsContentView(true);
}

bool VLPullFromRemoteViewController::rebase() const
{
    return m_rebaseCheckbox && m_rebaseCheckbox->isChecked();
}

bool VLPullFromRemoteViewController::verifySignatures() const
{
    return m_verifySignaturesCheckbox && m_verifySignaturesCheckbox->isChecked();
}

quint64 VLPullFromRemoteViewController::pullOptions() const
{
    return (rebase() ? VLGitPullOptionRebase : 0) |
           (verifySignatures() ? VLGitPullOptionVerifySignatures : 0);
}

bool VLPullFromRemoteViewController::validatesSubmitButton() const
{
    return m_selectedRef != nullptr;
}

QWidget* VLPullFromRemoteViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sourcePopUp = new QComboBox(view);
    m_sourcePopUp->setObjectName(QStringLiteral("pullSourcePopUp"));
    for (const auto& source : m_pullSources)
        m_sourcePopUp->addItem(source->refName());
    layout->addRow(text("Pull from:"), m_sourcePopUp);
    const auto head = m_repository->headBranch();
    if (m_pullSources.isEmpty()) {
        setErrorMessage(text("This repository has no remotes yet"));
    } else {
        if (!m_selectedRef) {
            const auto tracked = head ? head->trackedRef() : nullptr;
            for (const auto& source : m_pullSources)
                if (tracked && source->fullRefName() == tracked->fullRefName())
                    m_selectedRef = source;
        }
        if (!m_pullSources.contains(m_selectedRef))
            m_selectedRef = m_pullSources.first();
        m_sourcePopUp->setCurrentIndex(int(m_pullSources.indexOf(m_selectedRef)));
    }
    connect(m_sourcePopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedRef = m_pullSources.value(index);
        validatesSubmitButtonDidChange();
    });

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    m_rebaseCheckbox = new QCheckBox(text("Rebase instead of merge"), view);
    m_rebaseCheckbox->setObjectName(QStringLiteral("rebaseCheckbox"));
    // A branch bound to SVN can only be rebased.
    m_rebaseCheckbox->setChecked(
        (head && head->isTrackingSVN()) ||
        defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase)));
    connect(m_rebaseCheckbox, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase), checked);
    });
    layout->addRow(QString(), m_rebaseCheckbox);
    m_verifySignaturesCheckbox = new QCheckBox(text("Verify signatures of pulled commits"), view);
    m_verifySignaturesCheckbox->setObjectName(QStringLiteral("verifySignaturesCheckbox"));
    m_verifySignaturesCheckbox->setChecked(
        defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPullVerifySignatures)));
    connect(m_verifySignaturesCheckbox, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPullVerifySignatures), checked);
    });
    layout->addRow(QString(), m_verifySignaturesCheckbox);
    return view;
}

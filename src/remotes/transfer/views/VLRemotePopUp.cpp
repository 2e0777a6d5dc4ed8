/*
 * Fills a combo box with remote names and maps its current index back to the remote at the same
 * place in m_remotes.
 */
#include "VLRemotePopUp.h"

#include "VLGitRemote.h"

#include <algorithm>

VLRemotePopUp::VLRemotePopUp(QList<std::shared_ptr<VLGitRemote>> remotes,
                             const std::shared_ptr<VLGitRemote>& chosen, QWidget* parent)
    : QComboBox(parent)
    , m_remotes(std::move(remotes))
{
    setObjectName(QStringLiteral("remotePopUp"));
    for (const auto& remote : m_remotes)
        addItem(remote->name());
    // A remote that is not listed is never chosen unseen.
    setCurrentIndex(std::max(0, int(m_remotes.indexOf(chosen))));
    // Connected last, so the initial selection emits no selectedRemoteChanged.
    connect(this, &QComboBox::currentIndexChanged, this, &VLRemotePopUp::selectedRemoteChanged);
}

std::shared_ptr<VLGitRemote> VLRemotePopUp::selectedRemote() const
{
    // With an empty list the index is -1, for which value() returns null.
    return m_remotes.value(currentIndex());
}

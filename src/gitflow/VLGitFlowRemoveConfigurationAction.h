#pragma once

#include "VLGitAction.h"

#include <QList>
#include <QString>
#include <utility>

// Removes the git-flow configuration; afterwards the repository information is reloaded, which turns
// git-flow off for the views.
class VLGitFlowRemoveConfigurationAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    // Once finished, what the removed sections held (key, value), for an undo to write back.
    QList<std::pair<QString, QString>> removedEntries() const { return m_removedEntries; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    QList<std::pair<QString, QString>> m_removedEntries;
};

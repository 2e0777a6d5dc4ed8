#pragma once

#include "VLGitAction.h"
#include "VLGitWorkingTreeEntry.h"

// Moves one entry to another path of the working tree (option bit 0: replace what is there); the
// working tree is reloaded whatever the outcome.
class VLGitMoveEntryAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const VLGitWorkingTreeEntry& entry() const { return m_entry; }
    void setEntry(const VLGitWorkingTreeEntry& entry) { m_entry = entry; }
    const QByteArray& destinationFilePath() const { return m_destinationFilePath; }
    void setDestinationFilePath(const QByteArray& destinationFilePath)
    {
        m_destinationFilePath = destinationFilePath;
    }
    unsigned options() const { return m_options; }
    void setOptions(unsigned options) { m_options = options; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    VLGitWorkingTreeEntry m_entry;
    QByteArray m_destinationFilePath;
    unsigned m_options = 0;
};

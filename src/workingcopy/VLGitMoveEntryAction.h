/*
 * Carries the entry, the destination and the options of a move; main() reads them when it runs, so
 * they have to be set before.
 */
#pragma once

#include "VLGitAction.h"
#include "VLGitWorkingTreeEntry.h"

#include <QByteArray>

// Moves or renames one entry through git; the destination is relative to the working tree.
class VLGitMoveEntryAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const VLGitWorkingTreeEntry& entry() const { return m_entry; }
    void setEntry(const VLGitWorkingTreeEntry& entry) { m_entry = entry; }
    // Kept as raw bytes, so a path that is not valid UTF-8 survives unchanged.
    const QByteArray& destinationFilePath() const { return m_destinationFilePath; }
    void setDestinationFilePath(const QByteArray& path) { m_destinationFilePath = path; }
    unsigned options() const { return m_options; }
    void setOptions(unsigned options) { m_options = options; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    VLGitWorkingTreeEntry m_entry;
    QByteArray m_destinationFilePath;
    // Stays 1 unless setOptions() is called, which replaces the whole value.
    unsigned m_options = 1;
};

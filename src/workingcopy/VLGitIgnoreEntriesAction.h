#pragma once

#include "VLGitAction.h"
#include "VLGitIgnoresManager.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>

// Bits of ignoring entries: untrack the tracked ones first (git ignores no tracked file); one
// pattern per file name, matching it in every folder, instead of one per path.
enum VLGitIgnoreEntriesOption : unsigned {
    VLGitIgnoreEntriesOptionUntrack = 1,
    VLGitIgnoreEntriesOptionAllWithName = 2,
};

// Writes a pattern for each entry into the ignore or the exclude file, on the main thread. Names
// that a pattern cannot hold (a line break, bytes that are not UTF-8) fail the action before
// anything is untracked or written.
class VLGitIgnoreEntriesAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }
    void setWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries) { m_workingTreeEntries = entries; }
    VLGitIgnoreEntriesMode mode() const { return m_mode; }
    void setMode(VLGitIgnoreEntriesMode mode) { m_mode = mode; }
    unsigned options() const { return m_options; }
    void setOptions(unsigned options) { m_options = options; }

    // "/" and the path of each entry, escaped; entries without a path are skipped.
    static std::optional<QStringList> ignorePatternsForWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                                          ErrorPtr* error);
    // Each entry's file name, escaped.
    static std::optional<QStringList>
    ignoreAllPatternsForWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);

protected:
    void main() override;
    void actionDidFinish() override;

private:
    QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
    VLGitIgnoreEntriesMode m_mode = VLGitIgnoreEntriesMode::Ignore;
    unsigned m_options = 0;
};

#pragma once

#include "VLDialogueViewController.h"
#include "VLGitIgnoresManager.h"

#include <memory>

class VLGitRepository;

// Asks whether the tracked ones among the entries to ignore (or exclude) are untracked first:
// "Untrack" submits, "Skip Untrack" is the alternate.
class VLIgnoreTrackedFilesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLIgnoreTrackedFilesDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                               VLGitIgnoreEntriesMode mode, QObject* parent = nullptr);

    VLGitIgnoreEntriesMode mode() const { return m_mode; }

private:
    std::shared_ptr<VLGitRepository> m_repository;
    VLGitIgnoreEntriesMode m_mode;
};

#pragma once

#include "VLGitEnumerations.h"

#include <QString>
#include <optional>

class VLGitBranch;
class VLGitRef;
class VLGitRemoteActivity;
class VLGitRepository;
enum class VLGitRemoteOperationType;

// Texts, colours and icon names that views show for Git values. Colours are "#rrggbb" texts and
// icons resource names, so that this stays free of view code. Main thread for the record titles.
class VLGitViewHelpers {
public:
    // The bookmark's name when it has one, else the repository's own name.
    static QString displayTitleForRepository(const VLGitRepository& repository);
    // The display title followed by the HEAD branch's title in parentheses.
    static QString navigationBarTitleForRepository(const VLGitRepository& repository);
    static QString displayTitleForRef(const VLGitRef& ref);
    // "<short hash> (detached)" for a detached HEAD, else the branch's name.
    static QString displayTitleForBranch(const VLGitBranch& branch);
    static QString shortCommitHashFromCommitHash(const QString& commitHash);

    // The lower-case word of the status, translated; empty for a dirty submodule and unknown values.
    static QString displayTitleForFileStatus(VLGitFileStatus status);
    // The badge colour of the status; absent for none, unchanged and unknown values.
    static std::optional<QString> displayColorForFileStatus(VLGitFileStatus status);

    static std::optional<QString> iconForRemoteActivityOperationType(VLGitRemoteOperationType type);
    // The action, the remote's name, the refspec and "cancelled" or "failed", joined by spaces.
    static QString titleForRemoteActivity(const VLGitRemoteActivity& activity);
};

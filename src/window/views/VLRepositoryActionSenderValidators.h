#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class VLActionSenderValidator;
class VLGitRepository;

// The sender validators of a repository window's command groups, in the order they decide: branch,
// tag, remote, stash, submodule, working copy, working tree, git-flow, Git LFS and pull-request
// commands, each made by its area (registered from the application at start), then the open-file
// validator of the repository's folder. A group whose area is not there yet has none, so its items
// fall to the later validators. Main thread only.
class VLRepositoryActionSenderValidators {
public:
    enum class Group {
        Branch = 1,
        Tag = 2,
        Remote = 3,
        Stash = 4,
        Submodule = 5,
        WorkingCopy = 6,
        WorkingTree = 7,
        GitFlow = 8,
        GitLFS = 9,
        PullRequest = 10,
    };
    using Factory =
        std::function<std::unique_ptr<VLActionSenderValidator>(const std::shared_ptr<VLGitRepository>&)>;

    // A later registration of the group replaces the earlier one.
    static void registerValidatorFactory(Group group, Factory factory);
    static void unregisterValidatorFactory(Group group);
    static std::vector<std::unique_ptr<VLActionSenderValidator>>
    validatorsForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The check of a repository command that its group's validator decides by the repository
    // alone: what the first validator that knows the action says of an item of it that carries
    // nothing (true when none knows it), so that menus and other callers without an item hear
    // what the window's items hear.
    static std::function<bool(const VLGitRepository& repository)> validationOfAction(const QString& action);
    // What the first validator that knows the item's action says of the item itself, with what it
    // carries (true when none knows it).
    static bool validateItem(const VLGitRepository& repository, QAction* item);
};

#pragma once

#include <QString>
#include <array>

// Repository states that Velto meets in the wild, each built by the real `git` at test time
// (`TemporaryRepository::makeRepository(RepositoryState, ...)`).
enum class RepositoryState {
    NoCommits,        // `git init`, nothing committed: HEAD names an unborn "main"
    DetachedHead,     // two commits, HEAD detached at the first
    MergeConflict,    // "topic" merged into "main", stopped at a conflict in "file.txt"
    RebaseInProgress, // "topic" rebased onto "main", stopped at a conflict in "file.txt"
    Bare,             // a bare clone holding one commit on "main"
    Shallow,          // a clone of depth 1 of a three-commit history
    LinkedWorktree,   // a worktree on branch "linked", added to a repository beside it
    Submodule,        // a superproject with one commit whose submodule "sub" is checked out
};

inline constexpr std::array allRepositoryStates = {
    RepositoryState::NoCommits,        RepositoryState::DetachedHead, RepositoryState::MergeConflict,
    RepositoryState::RebaseInProgress, RepositoryState::Bare,         RepositoryState::Shallow,
    RepositoryState::LinkedWorktree,   RepositoryState::Submodule,
};

// A name fit for a parameterised test's name ("MergeConflict").
QString repositoryStateName(RepositoryState state);

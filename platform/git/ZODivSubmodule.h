#pragma once

#include <QString>
#include <optional>

// The numbers git's submodule settings and states are read into. The model keeps its own
// numbering and converts through its transformers.
enum class ZODivSubmoduleStatus {
    Unknown = 0,
    Clean = 1,                // checked out at the commit the superproject's index records
    Uninitialized = 2,        // registered in .gitmodules, no checkout in its folder
    Updated = 3,              // checked out at another commit
    Unmerged = 4,             // the gitlink is in conflict
    MissingConfiguration = 5, // a gitlink that .gitmodules does not name
    MissingGitDirectory = 6,  // a folder whose .git leads nowhere
    MissingWorkingTree = 7,   // initialised, but its folder is gone
};
enum class ZODivSubmoduleIgnoreMode { NotSet = 0, None = 1, All = 2, Dirty = 3, Untracked = 4 };
enum class ZODivSubmoduleUpdateStrategy { NotSet = 0, None = 1, Checkout = 2, Merge = 3, Rebase = 4 };
enum class ZODivSubmoduleRecurseSubmodulesOption { NotSet = 0, Never = 1, Always = 2, OnDemand = 3 };

// One submodule section, of .gitmodules or of the local configuration; absent values are not set.
struct ZODivSubmoduleConfig {
    std::optional<QString> URL;
    std::optional<QString> path; // .gitmodules only
    ZODivSubmoduleIgnoreMode statusIgnoreMode = ZODivSubmoduleIgnoreMode::NotSet;
    ZODivSubmoduleUpdateStrategy updateStrategy = ZODivSubmoduleUpdateStrategy::NotSet;
    ZODivSubmoduleRecurseSubmodulesOption recurseSubmodules = ZODivSubmoduleRecurseSubmodulesOption::NotSet;

    // The text git writes for a value; empty for NotSet.
    static QString stringValueForIgnoreMode(ZODivSubmoduleIgnoreMode mode);
    static QString stringValueForUpdateStrategy(ZODivSubmoduleUpdateStrategy strategy);
    static QString stringValueForRecurseSubmodulesOption(ZODivSubmoduleRecurseSubmodulesOption option);
    // What git reads the texts as; NotSet for a text git would refuse.
    static ZODivSubmoduleIgnoreMode ignoreModeFromString(const QString& text);
    static ZODivSubmoduleUpdateStrategy updateStrategyFromString(const QString& text);
    static ZODivSubmoduleRecurseSubmodulesOption recurseSubmodulesOptionFromString(const QString& text);
};

// A submodule of a repository as git sees it now. The effective settings are the local
// configuration's where it sets them, else those of .gitmodules.
struct ZODivSubmodule {
    QString name;
    QString path;
    QString describe;
    QString commitHash;      // checked out in its folder; empty without a checkout
    QString headBranchName;  // the branch checked out there ("main"); empty on a detached HEAD
    QString indexCommitHash; // recorded by the superproject's index
    QString URL;
    ZODivSubmoduleStatus status = ZODivSubmoduleStatus::Unknown;
    bool isDirty = false;
    quint64 numberOfDirtyChanges = 0;
    std::optional<QString> originRemoteURL;
    quint64 updatedCommitsAhead = 0;
    quint64 updatedCommitsBehind = 0;
    std::optional<ZODivSubmoduleConfig> config;      // its .gitmodules section
    std::optional<ZODivSubmoduleConfig> localConfig; // its section of the local configuration
    ZODivSubmoduleIgnoreMode statusIgnoreMode = ZODivSubmoduleIgnoreMode::NotSet;
    ZODivSubmoduleUpdateStrategy updateStrategy = ZODivSubmoduleUpdateStrategy::NotSet;
    ZODivSubmoduleRecurseSubmodulesOption recurseSubmodules = ZODivSubmoduleRecurseSubmodulesOption::NotSet;
};

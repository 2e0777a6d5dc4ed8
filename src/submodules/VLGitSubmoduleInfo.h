#pragma once

#include "ObjectID.h"
#include "VLGitEnumerations.h"
#include "VLGitRemoteConnectionOptionsInfo.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryDescriptor.h"

#include <QString>
#include <QUrl>
#include <optional>

class VLGitSubmodule;

// A submodule as it was when a command took it, for operations and actions on any thread. It
// holds no status, hashes or counts: those change under a running command.
struct VLGitSubmoduleInfo {
    ObjectID submoduleID;
    QString path;
    QUrl absoluteFileURL;
    QUrl gitDirectoryURL;
    QString name;
    // Of the submodule repository's default remote's push side; every value empty without one.
    VLGitRemoteConnectionOptionsInfo connectionOptionsInfo;
    QString defaultURL;
    QString defaultPath;
    VLGitSubmoduleIgnoreMode defaultIgnore = VLGitSubmoduleIgnoreMode::NotSet;
    VLGitSubmoduleUpdateStrategy defaultUpdateStrategy = VLGitSubmoduleUpdateStrategy::NotSet;
    VLGitSubmoduleRecurseSubmodulesOption defaultRecurseSubmodules =
        VLGitSubmoduleRecurseSubmodulesOption::NotSet;
    QString customURL;
    VLGitSubmoduleIgnoreMode customIgnore = VLGitSubmoduleIgnoreMode::NotSet;
    VLGitSubmoduleUpdateStrategy customUpdateStrategy = VLGitSubmoduleUpdateStrategy::NotSet;
    VLGitSubmoduleRecurseSubmodulesOption customRecurseSubmodules =
        VLGitSubmoduleRecurseSubmodulesOption::NotSet;
    VLGitRepositoryDescriptor repositoryDescriptor;
    VLGitRepositoryDescriptor submoduleRepositoryDescriptor;
    std::optional<VLGitRemoteInfo> defaultRemoteInfo;
    std::optional<VLGitRemoteInfo> originRemoteInfo;

    // On the thread of the record's context; the record must be linked to both repositories, as
    // every refreshed record is.
    static VLGitSubmoduleInfo submoduleInfoWithSubmodule(const VLGitSubmodule& submodule);
};

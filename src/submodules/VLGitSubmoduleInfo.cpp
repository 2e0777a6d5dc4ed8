/*
 * Copies a submodule record into a plain value, so that later work need not touch the record. The
 * record's own fields and its two configurations come first, then what its repositories tell:
 * descriptors, git directory and remotes. What is absent keeps the default of its field.
 */
#include "VLGitSubmoduleInfo.h"

#include "Assert.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"

VLGitSubmoduleInfo VLGitSubmoduleInfo::submoduleInfoWithSubmodule(const VLGitSubmodule& submodule)
{
    const auto repository = submodule.repository();
    const auto own = submodule.submoduleRepository();
    VL_ASSERT(repository && own,
              QStringLiteral("Invalid parameter not satisfying: %1")
                  .arg(QStringLiteral("submodule.repository && submodule.submoduleRepository")));
    VLGitSubmoduleInfo info;
    info.submoduleID = submodule.objectID();
    info.path = submodule.path();
    info.absoluteFileURL = submodule.absoluteFileURL();
    info.name = submodule.name();
    // Shared and custom settings are copied side by side without being merged, so a reader of the
    // info has to decide which one applies. Only the shared side has a path.
    const auto shared = submodule.defaultConfig();
    info.defaultURL = shared->url();
    info.defaultPath = shared->path();
    info.defaultIgnore = shared->ignore();
    info.defaultUpdateStrategy = shared->updateStrategy();
    info.defaultRecurseSubmodules = shared->recurseSubmodules();
    const auto custom = submodule.customConfig();
    info.customURL = custom->url();
    info.customIgnore = custom->ignore();
    info.customUpdateStrategy = custom->updateStrategy();
    info.customRecurseSubmodules = custom->recurseSubmodules();
    if (repository)
        info.repositoryDescriptor = VLGitRepositoryDescriptor::repositoryDescriptorWithRepository(repository);
    // If the assertion above lets execution go on, the info ends here with the record's fields and
    // settings, but with no git directory and no remotes.
    if (!own)
        return info;
    info.gitDirectoryURL = own->gitDirectoryURL();
    info.submoduleRepositoryDescriptor = VLGitRepositoryDescriptor::repositoryDescriptorWithRepository(own);
    // Connection options are taken from the default remote alone; without that remote, or without
    // options on it, their info stays as constructed.
    if (const auto remote = own->defaultRemote()) {
        info.defaultRemoteInfo = VLGitRemoteInfo::remoteInfoWithRemote(*remote);
        if (const auto options = remote->upstreamRemoteConnectionOptions())
            info.connectionOptionsInfo =
                VLGitRemoteConnectionOptionsInfo::remoteConnectionOptionsInfoWithRemoteConnectionOptions(
                    *options);
    }
    // Looked up apart from the default remote, which may be another one, so either can be present
    // without the other.
    if (const auto origin = own->originRemote())
        info.originRemoteInfo = VLGitRemoteInfo::remoteInfoWithRemote(*origin);
    return info;
}

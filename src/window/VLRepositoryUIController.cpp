/*
 * Turns calls such as showHistory() into notifications: a command method checks its arguments,
 * packs them into a map under the keys from the header and hands it to post(), which sends it with
 * the repository's ID through VLGitNotificationManager. Nothing here opens a view or reports an
 * outcome; VLRepositoryUICommandObserver compares the ID on the other side and calls its delegate.
 * Controllers are shared through a static registry with one entry per repository object.
 */
#include "VLRepositoryUIController.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

#include <QVariantMap>
#include <map>

VLRepositoryUIController::VLRepositoryUIController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    // post() dereferences the repository without a test, so it must be non-null from here on.
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

std::shared_ptr<VLRepositoryUIController>
VLRepositoryUIController::sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // The registry has no lock; keeping to one thread is what protects it.
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    // Keyed weakly by the record object: an entry goes with its record.
    static std::map<std::weak_ptr<VLGitRepository>, std::shared_ptr<VLRepositoryUIController>,
                    std::owner_less<std::weak_ptr<VLGitRepository>>>
        registry;
    std::erase_if(registry, [](const auto& entry) { return entry.first.expired(); });
    // Keys compare by ownership, so two shared pointers to one record find the same entry, while
    // two separate record objects get one each. A new key starts with an empty pointer, which is
    // then filled in place through the reference.
    auto& controller = registry[repository];
    if (!controller)
        controller = std::make_shared<VLRepositoryUIController>(repository);
    return controller;
}

// Every command goes through here, so the thread check and the repository ID apply to all of them;
// callers put only the command's own arguments into userInfo.
void VLRepositoryUIController::post(const char* name, const QVariantMap& userInfo) const
{
    VL_ASSERT_MAIN_THREAD();
    // Observers compare this ID with the copy they took at construction, so it has to stay the
    // same while they exist.
    VLGitNotificationManager::sharedManager().postNotificationWithName(QString::fromLatin1(name),
                                                                       m_repository->objectID(), userInfo);
}

void VLRepositoryUIController::showWorkingCopy()
{
    post(VLRepositoryUIShowWorkingCopyNotification);
}

void VLRepositoryUIController::showHistory()
{
    post(VLRepositoryUIShowHistoryNotification);
}

void VLRepositoryUIController::showStashes()
{
    post(VLRepositoryUIShowStashesNotification);
}

void VLRepositoryUIController::showReflog()
{
    post(VLRepositoryUIShowReflogNotification);
}

void VLRepositoryUIController::showRepositorySettings()
{
    post(VLRepositoryUIShowRepositorySettingsNotification);
}

void VLRepositoryUIController::showBranchWithRefName(const QString& refName)
{
    // isEmpty() refuses both a null string and "", since neither names a branch.
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    post(VLRepositoryUIShowBranchNotification, {{QString::fromLatin1(VLRepositoryUIRefNameKey), refName}});
}

void VLRepositoryUIController::showTagWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    // Branch, tag and remote branch share the ref name key; the notification name alone tells them
    // apart.
    post(VLRepositoryUIShowTagNotification, {{QString::fromLatin1(VLRepositoryUIRefNameKey), refName}});
}

void VLRepositoryUIController::showRemoteSettingsForRemoteWithName(const QString& remoteName)
{
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
    post(VLRepositoryUIShowRemoteSettingsNotification,
         {{QString::fromLatin1(VLRepositoryUIRemoteNameKey), remoteName}});
}

void VLRepositoryUIController::showRemoteBranchWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    post(VLRepositoryUIShowRemoteBranchNotification,
         {{QString::fromLatin1(VLRepositoryUIRefNameKey), refName}});
}

void VLRepositoryUIController::showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName)
{
    VL_PARAMETER_ASSERT(!submoduleName.isEmpty(), "submoduleName");
    post(VLRepositoryUIShowSubmoduleSettingsNotification,
         {{QString::fromLatin1(VLRepositoryUISubmoduleNameKey), submoduleName}});
}

namespace {

// Shared by file history, blame and raw file, which all need a real path. showTreeForFilePath()
// builds its own map because it admits an empty one.
QVariantMap fileArguments(const QString& filePath, const QString& revision)
{
    VL_PARAMETER_ASSERT(!filePath.isEmpty(), "filePath");
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    return {{QString::fromLatin1(VLRepositoryUIFilePathKey), filePath},
            {QString::fromLatin1(VLRepositoryUIRevisionKey), revision}};
}

} // namespace

void VLRepositoryUIController::showFileHistoryForFilePath(const QString& filePath, const QString& revision)
{
    post(VLRepositoryUIShowFileHistoryNotification, fileArguments(filePath, revision));
}

void VLRepositoryUIController::showBlameForFilePath(const QString& filePath, const QString& commitHash)
{
    // Receivers read the hash from the revision key; it has no key of its own.
    post(VLRepositoryUIShowBlameNotification, fileArguments(filePath, commitHash));
}

void VLRepositoryUIController::showRawFileForFilePath(const QString& filePath, const QString& revision)
{
    post(VLRepositoryUIShowRawFileNotification, fileArguments(filePath, revision));
}

void VLRepositoryUIController::showTreeForFilePath(const QString& filePath, const QString& revision)
{
    // An empty path is the root folder.
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    // The path key is present even for the root, so a receiver finds "" there and not a missing
    // key.
    post(VLRepositoryUIShowTreeNotification, {{QString::fromLatin1(VLRepositoryUIFilePathKey), filePath},
                                              {QString::fromLatin1(VLRepositoryUIRevisionKey), revision}});
}

void VLRepositoryUIController::showCommitForRevision(const QString& revision)
{
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    post(VLRepositoryUIShowCommitNotification, {{QString::fromLatin1(VLRepositoryUIRevisionKey), revision}});
}

void VLRepositoryUIController::composeCommitWithMessage(const QString& message)
{
    // Unlike the names above, "" is allowed here: isNull() refuses QString() but accepts an empty
    // string.
    VL_PARAMETER_ASSERT(!message.isNull(), "message");
    post(VLRepositoryUIComposeCommitNotification,
         {{QString::fromLatin1(VLRepositoryUICommitMessageKey), message}});
}

void VLRepositoryUIController::composeCommit()
{
    // Posts the same name as composeCommitWithMessage() but without the message key, so a receiver
    // can tell no message from an empty one.
    post(VLRepositoryUIComposeCommitNotification);
}

void VLRepositoryUIController::invokeDiffTool()
{
    post(VLRepositoryUIInvokeDiffToolNotification);
}

void VLRepositoryUIController::expandAllDiffsInChangeset()
{
    post(VLRepositoryUIExpandAllDiffsInChangesetNotification);
}

void VLRepositoryUIController::collapseAllDiffsInChangeset()
{
    post(VLRepositoryUICollapseAllDiffsInChangesetNotification);
}

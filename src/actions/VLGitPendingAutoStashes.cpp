/*
 * Keeps one list of commit hashes per repository in the user defaults, under a key built from the
 * repository's uuid. Each change reads the list, edits that copy and stores it back whole; no list
 * is cached here.
 */
#include "VLGitPendingAutoStashes.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLGitRepository.h"

namespace {

QString keyFor(const VLGitRepository& repository)
{
    return QStringLiteral("VLPendingAutoStashes/%1").arg(repository.uuid());
}

void store(const VLGitRepository& repository, const QStringList& commitHashes)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Removing the last hash removes the key too, so no empty list stays behind.
    if (commitHashes.isEmpty())
        defaults.removeObject(keyFor(repository));
    else
        defaults.setValue(keyFor(repository), commitHashes);
}

} // namespace

QStringList VLGitPendingAutoStashes::commitHashes(const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    return UserDefaults::standardUserDefaults().stringListForKey(keyFor(repository));
}

void VLGitPendingAutoStashes::addCommitHash(const VLGitRepository& repository, const QString& commitHash,
                                            std::function<void()> recorded)
{
    QStringList hashes = commitHashes(repository);
    if (!hashes.contains(commitHash))
        store(repository, hashes << commitHash);
    // Runs even when the hash was already listed and nothing was stored, so `recorded` is handed
    // on in both cases.
    UserDefaults::standardUserDefaults().synchronize(std::move(recorded));
}

void VLGitPendingAutoStashes::removeCommitHash(const VLGitRepository& repository, const QString& commitHash)
{
    QStringList hashes = commitHashes(repository);
    if (hashes.removeAll(commitHash) > 0)
        store(repository, hashes);
}

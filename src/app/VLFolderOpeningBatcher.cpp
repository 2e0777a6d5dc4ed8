#include "VLFolderOpeningBatcher.h"

#include "Assert.h"
#include "VLGitRepositoryManager.h"

namespace {

// The folders of a script come much closer together than this; a person's do not.
constexpr int QuietInterval = 10;
// A batch of a steady stream starts at the latest this long after its first folder came.
constexpr qint64 LongestWait = 50;

} // namespace

VLFolderOpeningBatcher::VLFolderOpeningBatcher(BatchHandler handler)
    : m_handler(std::move(handler))
{
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(QuietInterval);
    QObject::connect(&m_quietTimer, &QTimer::timeout, [this] { lookUpWaitingFolders(); });
}

void VLFolderOpeningBatcher::openFolder(const QUrl& folder)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_waitingFolders.isEmpty())
        m_sinceFirstWaitingFolder.start();
    m_waitingFolders.append(folder);
    // Folders that come while a batch is looked up go with the next one, which starts when it ends.
    if (m_isLookingUp)
        return;
    if (!m_quietTimer.isActive() || m_sinceFirstWaitingFolder.elapsed() < LongestWait)
        m_quietTimer.start();
}

void VLFolderOpeningBatcher::lookUpWaitingFolders()
{
    if (m_waitingFolders.isEmpty())
        return;
    m_isLookingUp = true;
    const QList<QUrl> folders = std::exchange(m_waitingFolders, {});
    VLGitRepositoryManager().fetchOrCreateRepositoryOfEachFileURL(
        folders, [this, folders](const QList<ObjectID>& repositoryIDs, const QList<ErrorPtr>& lookupErrors,
                                 const ErrorPtr& error) {
            m_handler(folders, repositoryIDs, lookupErrors, error);
            m_isLookingUp = false;
            lookUpWaitingFolders();
        });
}

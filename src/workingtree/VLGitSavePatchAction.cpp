/*
 * Saves the chosen commits as patch files by sending one request per revision to the history
 * manager and ending the action when the last answer is in. The answers are moved to the main
 * queue, where the result slots, the countdown and the failure list change one answer at a time.
 * createdPatchFileURLs() joins the slots afterwards.
 */
#include "VLGitSavePatchAction.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLGitHistoryManager.h"

QList<QUrl> VLGitSavePatchAction::createdPatchFileURLs() const
{
    QList<QUrl> urls;
    for (const QList<QUrl>& created : m_patchFileURLs)
        urls.append(created);
    return urls;
}

void VLGitSavePatchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto ending = actionEndingHandler();
    m_patchFileURLs = QList<QList<QUrl>>(m_revisions.size());
    m_remaining = m_revisions.size();
    // No request would be sent, so no answer could end the action later.
    if (m_remaining == 0)
        return ending(nullptr);
    const auto self = std::static_pointer_cast<VLGitSavePatchAction>(shared_from_this());
    const auto manager = VLGitHistoryManager::managerWithRepository(repository());
    // Goes from the oldest commit to the newest: of 3 revisions, index 2 gets number 1 and index 0
    // gets number 3.
    for (qsizetype index = m_revisions.size() - 1; index >= 0; --index) {
        const auto number = unsigned(m_revisions.size() - index);
        const QString revision = m_revisions[index];
        manager->savePatchForRevision(
            revision, m_destinationURL, number, m_options,
            [self, ending, number, revision](const QList<QUrl>& created, const ErrorPtr& error) {
                MainQueue::async([self, ending, number, revision, created, error] {
                    // The slot depends on the number, so the files keep their order even when
                    // answers come in another one.
                    self->m_patchFileURLs[number - 1] = created;
                    if (error) {
                        self->m_lastError = error;
                        self->m_failedRevisions.append(revision);
                    }
                    if (--self->m_remaining > 0)
                        return;
                    if (!self->m_lastError)
                        return ending(nullptr);
                    // Say which commits have no file; the others' files stay and are named.
                    QStringList names;
                    for (const QString& failed : self->m_failedRevisions)
                        names.append(failed.left(10));
                    // Domain, code and other details stay those of the last failure; only the
                    // reason is rewritten to name the commits.
                    QVariantMap userInfo = self->m_lastError->userInfo();
                    userInfo.insert(
                        QString::fromLatin1(ErrorFailureReasonKey),
                        QStringLiteral("No patch was saved for %1: %2")
                            .arg(names.join(QStringLiteral(", ")),
                                 userInfo.value(QString::fromLatin1(ErrorFailureReasonKey)).toString()));
                    ending(Error::make(self->m_lastError->domain(), self->m_lastError->code(), userInfo));
                });
            });
    }
}

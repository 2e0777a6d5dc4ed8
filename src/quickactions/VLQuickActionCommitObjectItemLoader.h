#pragma once

#include "VLBackgroundSession.h"
#include "VLGitCommit.h"
#include "VLQuickActionObjectItemLoader.h"

class VLGitHistoryManager;
struct VLGitLogOptions;

// Commits for the typed text: a text of 4 to 64 hexadecimal digits is looked up as a hash, and
// any text is searched in the messages of HEAD's history (at most 100). Loaded in the background; a
// newer reload drops the result of an older one, and a failed query delivers no rows.
class VLQuickActionCommitObjectItemLoader : public VLQuickActionObjectItemLoader {
public:
    VLQuickActionCommitObjectItemLoader();

    Items items() const override { return m_commitItems; }
    bool hasExpensiveSearch() const override { return true; }
    void update() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_commitItems.clear(); }

    // Whether the text is taken as a commit hash.
    static bool isCommitHash(const QString& text);

private:
    std::shared_ptr<VLGitHistoryManager> historyManager();
    // The commits whose message holds the text, after the given ones.
    void loadCommitsWithMessage(const QString& text, const QList<VLGitCommit>& hashMatches,
                                const std::shared_ptr<VLBackgroundTask>& task);
    void loaderDidLoadCommits(const QList<VLGitCommit>& commits,
                              const std::shared_ptr<VLBackgroundTask>& task);
    void makeItemsFromCommits(const QList<VLGitCommit>& commits);

    Items m_commitItems;
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    // The repository the history manager was made for.
    std::weak_ptr<VLGitRepository> m_managerRepository;
    CompletionHandler m_completionHandler;
};

#pragma once

#include "VLGitManager.h"
#include "VLGitRefLogEntry.h"

#include <QList>

// Reads reflogs of one repository on its queue. A ref is named in full ("refs/heads/main") or is
// "HEAD". Handlers run on the worker thread that ended the read.
class VLGitRefLogEntryManager : public VLGitManager {
public:
    explicit VLGitRefLogEntryManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRefLogEntryManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    struct Page {
        unsigned limit = 0; // 0: every entry
        unsigned offset = 0;
        // An extended regular expression on the messages; none when empty.
        QString searchPattern;
    };
    using EntriesCompletionHandler =
        std::function<void(const std::optional<QList<VLGitRefLogEntry>>& entries, const ErrorPtr& error)>;
    void loadRefLogEntriesForRefWithName(const QString& fullRefName, const Page& page,
                                         EntriesCompletionHandler completionHandler);
    using CountCompletionHandler = std::function<void(std::optional<qint64> count, const ErrorPtr& error)>;
    void numberOfRefLogEntriesForRefWithName(const QString& fullRefName, CountCompletionHandler completionHandler);
};

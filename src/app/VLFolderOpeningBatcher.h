#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <functional>

// Folders handed to Velto one at a time (second launches, the command-line tool) often come many
// together, from a script that opens each of its checkouts. Those that arrive while earlier ones are
// still being looked up wait, then go on as one batch: one command resolves their folders side by
// side and the handler takes them all at once, so the window switches once instead of once per
// folder. A batch starts once no folder came for a moment (or soon after its first came, in a steady
// stream), so a folder that comes alone is looked up almost at once. Main thread only.
class VLFolderOpeningBatcher {
public:
    // The folders of one batch in the order they came, with the record of each one's repository
    // (a null ID for a folder in no repository) and why git took none there; no IDs and the error
    // when the lookup failed.
    using BatchHandler = std::function<void(const QList<QUrl>& folders, const QList<ObjectID>& repositoryIDs,
                                            const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error)>;

    explicit VLFolderOpeningBatcher(BatchHandler handler);

    void openFolder(const QUrl& folder);

private:
    void lookUpWaitingFolders();

    BatchHandler m_handler;
    QList<QUrl> m_waitingFolders;
    // Started by a batch's first folder, restarted by each further one.
    QTimer m_quietTimer;
    QElapsedTimer m_sinceFirstWaitingFolder;
    bool m_isLookingUp = false;
};

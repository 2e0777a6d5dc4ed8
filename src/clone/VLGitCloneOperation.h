#pragma once

#include "KDOperation.h"
#include "VLGitRemoteConnection.h"
#include "VLProgress.h"

#include <QSet>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <optional>

class GitCancellationToken;
class VLGitCloneOperationDelegate;
struct GitRunRequest;

// One clone on the cloning queue: it runs its git commands to their end on its worker thread with
// the connection's variables, turns git's meter into its progress and ends once. A clone may wait
// in the queue for long: as it starts, the destination is checked again (a free path or an empty
// folder), and one that got files meanwhile fails with nothing run. A failed or cancelled clone
// removes what it created at the destination (the folder when it did not exist before, else the
// entries that were not there before git ran), except a repository whose clone failed only in a
// submodule: git keeps that superproject, and so does the operation, ending with git's error.
class VLGitCloneOperation : public KDOperation {
public:
    ~VLGitCloneOperation() override;

    const QString& identifier() const { return m_identifier; }
    const QString& remoteURL() const { return m_remoteURL; }
    const QUrl& destinationURL() const { return m_destinationURL; }
    const VLGitRemoteConnectionPtr& remoteConnection() const { return m_remoteConnection; }
    const QVariantMap& options() const { return m_options; }
    bool boolOption(const char* key) const { return m_options.value(QLatin1String(key)).toBool(); }
    VLProgress progress() const;
    // What git warned of in a clone that ended well, one warning a line.
    QString warningMessage() const;

    // The queue sets itself before it enqueues the operation.
    void setDelegate(VLGitCloneOperationDelegate* delegate) { m_delegate = delegate; }

    // Ends the running git's process group; the end is reported once git is gone.
    void cancel() override;

protected:
    VLGitCloneOperation(QString remoteURL, QUrl destinationURL, VLGitRemoteConnectionPtr remoteConnection,
                        QVariantMap options);

    // The commands of the clone, run in order until one fails; the first reports the progress.
    virtual QList<GitRunRequest> gitRequests() const = 0;
    // Whether the last command reports the progress instead, when the ones before it only prepare.
    virtual bool reportsProgressOfLastRequest() const { return false; }
    // Whether a failed clone keeps a repository it leaves: git removes what it made unless a
    // submodule failed, leaving a whole superproject.
    virtual bool keepsRepositoryOfFailedClone() const { return true; }
    // Why a clone whose git succeeded is no clone all the same; none for a good one.
    virtual ErrorPtr errorOfFinishedClone() const { return nullptr; }
    void execute() override;
    void operationDidFinish() override;

private:
    void updateProgress(double value, const QString& output);
    void removeCreatedFiles() const;

    const QString m_identifier;
    const QString m_remoteURL;
    const QUrl m_destinationURL;
    const VLGitRemoteConnectionPtr m_remoteConnection;
    const QVariantMap m_options;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    VLGitCloneOperationDelegate* m_delegate = nullptr;
    mutable std::mutex m_mutex;
    VLProgress m_progress;
    QString m_warningMessage;
    // The destination's entries before git ran; none when there was no folder.
    std::optional<QSet<QString>> m_entriesBeforeClone;
    // The folders above a destination that did not exist either, innermost first: git makes them.
    QStringList m_createdParentFolders;
};

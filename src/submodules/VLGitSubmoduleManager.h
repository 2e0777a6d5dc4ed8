#pragma once

#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitManager.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLGitSubmoduleConfigOperation.h"
#include "VLUpdateChangeset.h"

#include <QString>
#include <functional>
#include <optional>

class VLGitSubmodule;
struct VLGitSubmoduleInfo;

// The submodule commands of one repository (the superproject), each an operation on its queue.
// It never changes a record: the reload does, from git. Handlers run on the worker thread that
// ended the operation, after the command's notifications were queued for the main thread; each
// command keeps its manager until then.
class VLGitSubmoduleManager : public VLGitManager {
public:
    explicit VLGitSubmoduleManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitSubmoduleManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The repository reload's submodules part. Run at start, on the main thread.
    static void install();

    using ProgressHandler = std::function<void(double value, const QString& output)>;
    using ReloadCompletionHandler =
        std::function<void(const std::optional<VLUpdateChangeset>& changeset, const ErrorPtr& error)>;

    // Refreshes the submodule records; then, on the main thread, keeps the changeset (none after a
    // failure) as lastUpdateChangeset and posts the submodules-did-update notification with it.
    void reloadWithCompletionHandler(ReloadCompletionHandler completionHandler);
    // Main thread only.
    const std::optional<VLUpdateChangeset>& lastUpdateChangeset() const { return m_lastUpdateChangeset; }

    // Each command below exists synchronously (waits, posts, answers its outcome) and
    // asynchronously. `VLGitAddSubmoduleOption...` bits; posts working tree changed, then changed.
    bool addSubmoduleWithGitRemoteConnection(const VLGitRemoteConnectionPtr& remoteConnection,
                                             const QString& path, qint64 options, ErrorPtr* error);
    void addSubmoduleWithGitRemoteConnection(const VLGitRemoteConnectionPtr& remoteConnection,
                                             const QString& path, qint64 options,
                                             ProgressHandler progressHandler,
                                             CompletionHandler completionHandler);
    // Synchronously posts nothing; asynchronously changed.
    bool initSubmodule(const VLGitSubmodule& submodule, ErrorPtr* error);
    void initSubmodule(const VLGitSubmodule& submodule, CompletionHandler completionHandler);
    // `VLGitUpdateSubmoduleOption...` bits; without a connection, the submodule origin's. Synchronously
    // posts nothing; asynchronously changed, then working tree changed.
    bool updateSubmodule(const VLGitSubmoduleInfo& submoduleInfo,
                         const VLGitRemoteConnectionPtr& remoteConnection, quint64 options, ErrorPtr* error);
    void updateSubmodule(const VLGitSubmoduleInfo& submoduleInfo,
                         const VLGitRemoteConnectionPtr& remoteConnection, quint64 options,
                         ProgressHandler progressHandler, CompletionHandler completionHandler);

    // The commands below are asynchronous only. `VLGitDeleteSubmoduleOption...` bits; each path is
    // attempted. Posts changed, then working tree changed.
    // .gitmodules as the deletion found it goes into sharedFileBefore, when given.
    void deleteSubmodulesWithPaths(const QStringList& paths, quint64 options,
                                   VLGitSharedFileBefore sharedFileBefore,
                                   CompletionHandler completionHandler);
    // Posts changed, then working tree changed.
    void moveSubmoduleAtPath(const QString& path, const QString& newPath,
                             CompletionHandler completionHandler);
    // Posts changed.
    void renameSubmoduleWithName(const QString& name, const QString& newName,
                                 CompletionHandler completionHandler);
    // Posts changed; stops at the first failure.
    void synchronizeSubmodulesWithPaths(const QStringList& paths, CompletionHandler completionHandler);
    // Value 0 removes the option from that file; what the file held goes into textBefore, when
    // given. Posts changed.
    void setSubmoduleOption(const QString& name, VLGitSubmoduleConfigType configType,
                            VLGitSubmoduleOption option, qint64 value,
                            VLGitSubmoduleOptionTextBefore textBefore, CompletionHandler completionHandler);
    // The text as it stands; none removes the option from that file. Posts changed.
    void setSubmoduleOptionText(const QString& name, VLGitSubmoduleConfigType configType,
                                VLGitSubmoduleOption option, const std::optional<QString>& text,
                                CompletionHandler completionHandler);
    // None removes the URL from that file. Posts changed.
    void setSubmoduleURL(const QString& name, VLGitSubmoduleConfigType configType,
                         const std::optional<QString>& url, CompletionHandler completionHandler);
    // In the submodule's own repository, on this repository's queue. Posts changed, then working
    // tree changed.
    void checkoutRevision(const QString& revision,
                          const std::shared_ptr<VLGitRepository>& submoduleRepository,
                          CompletionHandler completionHandler);
    // A fetch of the remote in the submodule's own repository, on this repository's queue. Posts changed.
    // `VLGitFetchOption...` bits.
    void fetchSubmoduleRepository(const std::shared_ptr<VLGitRepository>& submoduleRepository,
                                  const VLGitRemoteInfo& remoteInfo, quint64 options,
                                  CompletionHandler completionHandler);
    // Posts changed, then working tree changed.
    void restoreSubmodule(const VLGitSubmodule& submodule, CompletionHandler completionHandler);

private:
    std::optional<VLUpdateChangeset> m_lastUpdateChangeset;
};

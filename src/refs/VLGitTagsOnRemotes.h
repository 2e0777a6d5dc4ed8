#pragma once

#include "Error.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class VLGitRepository;

// Which remotes keep tags, asked before they are deleted here, where a fetch would bring them back.
// Asking takes the remotes' connections, which refs cannot reach: the remotes area installs the
// finder at start.
class VLGitTagsOnRemotes {
public:
    struct RemoteAnswer {
        QString remoteName;
        // Those of the tags asked about that the remote has, in their order.
        QStringList tagNames;
        // Set when the remote could not be asked (a server down, a login refused).
        ErrorPtr error;
    };
    // One answer a remote; the completion runs on any thread, and need not run once stopped.
    using Completion = std::function<void(const QList<RemoteAnswer>& answers)>;
    using Stop = std::function<void()>;
    using Finder = std::function<Stop(const std::shared_ptr<VLGitRepository>& repository,
                                      const QStringList& tagNames, Completion completion)>;

    static void install(Finder finder);
    // Whether the repository has a remote to ask.
    static bool hasRemotesToAsk(const VLGitRepository& repository);
    static Stop findTags(const std::shared_ptr<VLGitRepository>& repository, const QStringList& tagNames,
                         Completion completion);
};

#pragma once

#include "VLGitBinary.h"

#include <QList>
#include <functional>
#include <memory>

class OperationQueue;

// Path of the git executable the user chose; not registered, so absent until the user chooses.
inline constexpr char VLUserDefaultsGitBinary[] = "VLUserDefaultsGitBinary";

// Lists the available executables and makes the user's choice the default (the Git settings and
// the dialogues that offer another git each have their own controller). Main thread only.
class VLGitBinaryController {
public:
    using CompletionHandler = std::function<void(const QList<VLGitBinaryPtr>& gitBinaries)>;

    VLGitBinaryController();
    ~VLGitBinaryController();

    // Searches in the background; the handler gets every known executable on the main thread,
    // unless the controller is gone by then.
    void loadAvailableGitBinaries(CompletionHandler completionHandler);
    void controllerDidLoadGitBinaries(const QList<VLGitBinaryPtr>& gitBinaries,
                                      const CompletionHandler& completionHandler);

    bool canSetSystemBinaryAsDefault() const;
    void setSystemGitBinaryAsDefault();
    // Only a valid executable is remembered in the user defaults, added and made the default.
    void setGitBinaryAsDefault(const VLGitBinaryPtr& binary);

private:
    OperationQueue& queue();

    std::unique_ptr<OperationQueue> m_queue;
    // Released before the queue is (members end in reverse order): a search result that arrives
    // after the controller ended finds nobody to report to.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

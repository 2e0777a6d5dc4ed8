#pragma once

#include <functional>
#include <memory>

class VLGitRepository;
class VLViewController;

// Makes the view that stands in for a repository while it is being cloned. The clone area, above
// the window and the repositories manager, fills it at start-up; without it nothing is made.
class VLCloneProgressViewFactory {
public:
    using Factory = std::function<std::unique_ptr<VLViewController>(const std::shared_ptr<VLGitRepository>&)>;

    static void setFactory(Factory factory);
    static std::unique_ptr<VLViewController>
    makeCloneProgressViewController(const std::shared_ptr<VLGitRepository>& repository);
};

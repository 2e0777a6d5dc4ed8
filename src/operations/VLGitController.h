#pragma once

#include <memory>
#include <mutex>

class ManagedObjectContext;
class VLGitRepository;

// Base of repository-bound controllers: the repository and the context it is used in, the main
// context when none was set.
class VLGitController {
public:
    explicit VLGitController(const std::shared_ptr<VLGitRepository>& repository = nullptr);
    virtual ~VLGitController();

    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const;
    void setManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<VLGitRepository> m_repository;
    mutable std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
};

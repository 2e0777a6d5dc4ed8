#pragma once

#include "KDObserver.h"
#include "ObjectID.h"
#include "VLGitRepositoryObserving.h"

#include <memory>

class VLGitRepository;

// Reports what happens inside one repository, or inside any repository when made without one, to
// its delegate, between startObserving and stopObserving. The delegate is held weakly and is called
// only while it lives; the repository record is held strongly.
//
// Notifications carry no sender; an observer of one repository takes those whose user info holds
// that record's ObjectID under VLGitNotificationUserInfoRepositoryIDKey, so records of any context
// match. Notifications without a repository ID reach only observers made without a repository.
class VLGitRepositoryObserver : public KDObserver {
public:
    // Not observing yet. The delegate must be alive; the repository may be null.
    static std::unique_ptr<VLGitRepositoryObserver>
    observerWithRepository(std::shared_ptr<VLGitRepository> repository,
                           const std::weak_ptr<VLGitRepositoryObserving>& delegate);
    static std::unique_ptr<VLGitRepositoryObserver>
    observerWithDelegate(const std::weak_ptr<VLGitRepositoryObserving>& delegate);
    VLGitRepositoryObserver(std::shared_ptr<VLGitRepository> repository,
                            std::weak_ptr<VLGitRepositoryObserving> delegate);

    std::shared_ptr<VLGitRepository> repository() const { return m_repository; }
    void setRepository(std::shared_ptr<VLGitRepository> repository);
    std::shared_ptr<VLGitRepositoryObserving> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VLGitRepositoryObserving> delegate) { m_delegate = std::move(delegate); }

protected:
    void registerObservers() override;

private:
    bool concernsObservedRepository(const Notification& notification) const;

    std::shared_ptr<VLGitRepository> m_repository;
    std::weak_ptr<VLGitRepositoryObserving> m_delegate;
    // Permanent from insert, so read once.
    ObjectID m_repositoryID;
};

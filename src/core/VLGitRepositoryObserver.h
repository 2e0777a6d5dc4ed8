#pragma once

#include "KDObserver.h"
#include "ObjectID.h"
#include "VLGitRepositoryObserving.h"

#include <memory>
#include <vector>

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

    // Observes without delivering: a view out of sight keeps what it would have heard, to catch up
    // when it shows again. One of each name is kept, the latest, in the order they last came; a
    // name that came more than once loses its changeset, so the delegate reloads all it covers.
    void holdNotifications();
    bool isHoldingNotifications() const { return m_isHolding; }
    // Delivers what was held, then each notification as it comes.
    void deliverHeldNotifications();

protected:
    void registerObservers() override;

private:
    using Method = void (VLGitRepositoryObserving::*)(const Notification&);
    struct HeldNotification {
        Method method;
        Notification notification;
    };
    bool concernsObservedRepository(const Notification& notification) const;
    void hold(Method method, const Notification& notification);

    std::shared_ptr<VLGitRepository> m_repository;
    std::weak_ptr<VLGitRepositoryObserving> m_delegate;
    // Permanent from insert, so read once.
    ObjectID m_repositoryID;
    bool m_isHolding = false;
    std::vector<HeldNotification> m_heldNotifications;
};

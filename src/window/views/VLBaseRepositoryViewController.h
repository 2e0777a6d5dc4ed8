#pragma once

#include "VLGitRepositoryObserving.h"
#include "VLViewController.h"

#include <memory>

class VLGitRepository;
class VLGitRepositoryObserver;

// Base of the pull-request views bound to one repository. Setting the repository always makes a new
// repository observer (this controller its delegate), then calls repositoryDidChange. An update
// asked for while one applies its components runs once on the next turn of the main queue, however
// often it was asked, instead of being lost. Shown, the observer delivers; hidden, it holds what it
// hears and hands it over once the view shows again. No UI-command observer: a view that takes UI
// commands makes its own.
class VLBaseRepositoryViewController : public VLViewController, public VLGitRepositoryObserving {
    Q_OBJECT
public:
    explicit VLBaseRepositoryViewController(QObject* parent = nullptr);
    ~VLBaseRepositoryViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // Even the same record again rebuilds the observer and calls repositoryDidChange.
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    VLGitRepositoryObserver* repositoryObserver() const { return m_repositoryObserver.get(); }
    // An update is already waiting for the next turn of the main queue.
    bool willUpdateNextRunLoop() const { return m_willUpdateNextRunLoop; }

    void update() override;

protected:
    // After every setRepository; empty here.
    virtual void repositoryDidChange() {}
    // Replaces the observer for the current repository; the new one starts at once only when the
    // old one was observing and the view is shown, and holds when the old one held.
    virtual void configureRepositoryObserver();
    // A destroyed repository record is let go before the view state is written.
    void prepareForUpdate() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void deliverHeldRepositoryNotifications();

    std::shared_ptr<VLGitRepository> m_repository;
    // Hands the observer a weak reference to this controller; never deletes it.
    std::shared_ptr<VLGitRepositoryObserving> m_repositoryObservingHandle;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    bool m_willUpdateNextRunLoop = false;
};

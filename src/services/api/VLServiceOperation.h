#pragma once

#include "VLOperation.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class ManagedObjectContext;

// Base of every operation that talks to a hosting service: it works in a context of the model
// (as a rule the services' background context) and waits on its worker thread for the answer of
// the API request it started, which a client delivers on a thread of its own.
class VLServiceOperation : public VLOperation {
public:
    explicit VLServiceOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext);

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const
    {
        return m_managedObjectContext;
    }
    QString title() const override;
    // The kind of work, for telling runs apart: the class name.
    virtual QString type() const;

    bool isLoaded() const;
    // Cancels the request in flight first (see cancelRequest), then the operation.
    void cancel() override;

    // How long a wait lasts without any answer before it gives up: longer than a client's own
    // time-out, which always answers first.
    static constexpr std::chrono::milliseconds MaximumWaitWithoutAnswer{45000};

protected:
    // Blocks until an answer set loaded or the operation was cancelled; woken at once by either.
    // False when the wait gave up, with the request still unanswered.
    bool waitUntilLoaded();
    // Called by an API completion: ends the wait. A further page starts with resetLoaded.
    void setLoaded();
    void resetLoaded();
    // Stops the running request; nothing in the base.
    virtual void cancelRequest();

private:
    std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    mutable std::mutex m_loadMutex;
    std::condition_variable m_loadCondition;
    bool m_loaded = false;
    std::chrono::steady_clock::time_point m_lastAnswer;
};

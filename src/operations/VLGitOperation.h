#pragma once

#include "VLOperation.h"

#include <condition_variable>
#include <memory>

class ManagedObjectContext;

// Base of operations that use the model store and the Git layer: errors of the Git layer that
// end the operation through finishWithError arrive as errors of "VLGitErrorDomain".
class VLGitOperation : public VLOperation {
public:
    explicit VLGitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext);

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const
    {
        return m_managedObjectContext;
    }

    bool isLoaded() const;
    // Set by a subclass once the result of an asynchronous call has arrived; wakes waitUntilLoaded.
    void setLoaded(bool loaded);

    // Subclasses refine the mapping (remote operations add connection details).
    virtual ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const;

protected:
    void finishWithError(ErrorPtr error) override;
    // Blocks the worker thread until loaded or cancelled; cancellation is seen within about 10 ms.
    void waitUntilLoaded();

private:
    const std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    mutable std::mutex m_loadedMutex;
    std::condition_variable m_loadedCondition;
    bool m_loaded = false;
};

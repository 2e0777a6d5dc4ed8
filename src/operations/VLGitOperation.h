#pragma once

#include "VLOperation.h"
#include "VLUpdateChangeset.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>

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

    // What the operation's saved edit changed; absent until it saved, and when it failed.
    const std::optional<VLUpdateChangeset>& changeset() const { return m_changeset; }

protected:
    // Changes records of the operation's context and fills the changeset; false (with the error)
    // when the edit cannot be completed.
    using ContextEdit =
        std::function<bool(ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* error)>;
    enum class SaveLogging { Silent, TimedStep };
    // Runs the edit inside the context's queue and saves it. A failed edit or save rolls the context
    // back, so that nothing of it stays behind; a saved edit's changeset becomes the operation's.
    // With TimedStep the save is a timed step of the detailed progress.
    bool saveContextEdit(const ContextEdit& edit, ErrorPtr* error, SaveLogging logging = SaveLogging::Silent);
    // The save of saveContextEdit, on the context's queue; subclasses may mark what it posts.
    virtual bool saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    // The changeset of an edit that found nothing to change without saving.
    void setChangeset(VLUpdateChangeset changeset) { m_changeset = std::move(changeset); }

    void finishWithError(ErrorPtr error) override;
    // Blocks the worker thread until loaded or cancelled; cancellation is seen within about 10 ms.
    void waitUntilLoaded();

private:
    const std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    mutable std::mutex m_loadedMutex;
    std::condition_variable m_loadedCondition;
    bool m_loaded = false;
    std::optional<VLUpdateChangeset> m_changeset;
};

#pragma once

#include "VLAutocompleteItem.h"

#include <QList>
#include <functional>

class VLAutocompleteItemController;

// Told on the main thread after every finished load of a provider, also one without rows.
class VLAutocompleteItemControllerDelegate {
public:
    virtual ~VLAutocompleteItemControllerDelegate() = default;
    virtual void autocompleteItemControllerDidFinishLoading(VLAutocompleteItemController& controller) = 0;
};

// A suggestion provider: the rows for its search pattern, in display order. Main thread only; a
// provider that waits for git drops the results of a load a newer one superseded.
class VLAutocompleteItemController {
public:
    using CompletionHandler = std::function<void(const QList<VLAutocompleteItemPtr>& items)>;

    virtual ~VLAutocompleteItemController() = default;

    // Starts the rows for the current pattern; once they are ready, `items` holds them and the
    // delegate is told.
    virtual void reload() = 0;
    // The same; the handler is called once with the new rows, unless a newer load supersedes this one.
    virtual void reloadWithCompletionHandler(CompletionHandler completionHandler) = 0;
    // The load in progress is dropped.
    virtual void cancel() = 0;
    // Completion ended: forget the last search.
    virtual void reset() = 0;
    // The slow searches (git, the network), started once the user paused typing.
    virtual void performRemoteSearches() {}

    virtual QList<VLAutocompleteItemPtr> items() const = 0;
    virtual QString searchPattern() const = 0;
    virtual void setSearchPattern(const QString& searchPattern) = 0;
    virtual bool isLoading() const { return false; }

    VLAutocompleteItemControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; may be none.
    void setDelegate(VLAutocompleteItemControllerDelegate* delegate) { m_delegate = delegate; }

private:
    VLAutocompleteItemControllerDelegate* m_delegate = nullptr;
};

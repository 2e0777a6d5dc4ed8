/*
 * Tells whoever owns the item controller that its rows were rebuilt.
 */
#pragma once

class VLBookmarksRepositoryItemControllerDelegate {
public:
    // Virtual, so that deleting through this interface reaches the implementing class's
    // destructor.
    virtual ~VLBookmarksRepositoryItemControllerDelegate() = default;
    // The rows were rebuilt.
    virtual void bookmarksRepositoryItemControllerDidUpdate() = 0;
};

/*
 * Receives a file diff's outcome, rows or failure, through callbacks that do nothing unless
 * overridden.
 */
#pragma once

#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLFileDiffItemController;

// Told on the main thread.
class VLFileDiffItemControllerDelegate {
public:
    virtual ~VLFileDiffItemControllerDelegate() = default;
    // Also sent when a reload clears old rows, so the items may be empty.
    virtual void fileDiffItemControllerDidReloadItems(VLFileDiffItemController*) {}
    virtual void fileDiffItemControllerDidFailReloadingWithError(VLFileDiffItemController*, const ErrorPtr&)
    {
    }
};

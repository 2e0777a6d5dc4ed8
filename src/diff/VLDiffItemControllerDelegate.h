#pragma once

#include <QList>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLDiffItemController;

// Told on the main thread: one did-reload, or a bracket of will-change, did-delete, did-insert
// and did-change with the rows' indexes.
class VLDiffItemControllerDelegate {
public:
    virtual ~VLDiffItemControllerDelegate() = default;
    virtual void diffItemControllerDidReloadItems(VLDiffItemController*) {}
    virtual void diffItemControllerWillChangeItems(VLDiffItemController*) {}
    virtual void diffItemControllerDidDeleteItemsAtIndexes(VLDiffItemController*, const QList<qsizetype>&) {}
    virtual void diffItemControllerDidInsertItemsAtIndexes(VLDiffItemController*, const QList<qsizetype>&) {}
    virtual void diffItemControllerDidChangeItems(VLDiffItemController*) {}
    virtual void diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr&) {}
};

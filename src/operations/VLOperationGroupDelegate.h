#pragma once

#include "KDOperation.h"

class VLOperationGroup;

// Told of a batch's progress on the batch's callback queue. Both methods are optional.
class VLOperationGroupDelegate {
public:
    virtual ~VLOperationGroupDelegate() = default;
    virtual void operationGroupOperationDidFinish(VLOperationGroup& group, const KDOperationPtr& operation);
    virtual void operationGroupDidFinish(VLOperationGroup& group);
};

#pragma once

#include "KDCoreDataStore.h"

// An error of StoreErrorDomain with the registered texts of its code.
ErrorPtr storeError(StoreErrorCode code, const QString& reason, const QString& filePath = {},
                    const ErrorPtr& underlying = {});

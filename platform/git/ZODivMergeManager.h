#pragma once

#include "ZODivMergeState.h"
#include "ZODivRepository.h"

#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Reads what is in progress in a repository's working tree. Takes no lock.
class ZODivMergeManager {
public:
    static ZODivMergeManager mergeManagerWithRepository(const ZODivRepository& repository);

    // Mode 0 when nothing is in progress; an error only when git cannot name the state files.
    std::optional<ZODivMergeState> mergeState(ErrorPtr* error) const;

private:
    explicit ZODivMergeManager(ZODivRepository repository);

    ZODivRepository m_repository;
};

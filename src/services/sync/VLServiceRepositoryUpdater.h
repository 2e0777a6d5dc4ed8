#pragma once

class VLServiceRepository;
class VLServiceRepositoryAdapter;

// Copies one fetched repository onto its record; never saves. A value the service leaves out
// never clears a stored one, numbers and flags always follow the service, a fork's origin is
// kept once known, and what compares equal is not written.
class VLServiceRepositoryUpdater {
public:
    static void updateServiceRepository(VLServiceRepository& serviceRepository,
                                        const VLServiceRepositoryAdapter& fetchedServiceRepository);
};

#pragma once

#include "KDObserver.h"

// Told of the shared repository finder's phases, on the main thread.
class VLGitRepositoryFinderObserving {
public:
    virtual ~VLGitRepositoryFinderObserving() = default;
    virtual void repositoryFinderDidStartGathering() {}
    virtual void repositoryFinderDidStartProcessing() {}
    virtual void repositoryFinderDidStopProcessing() {}
};

// Hands the finder's phase notifications to its party between startObserving and stopObserving.
class VLGitRepositoryFinderObserver : public KDObserver {
public:
    explicit VLGitRepositoryFinderObserver(VLGitRepositoryFinderObserving& observing);

protected:
    void registerObservers() override;

private:
    VLGitRepositoryFinderObserving& m_observing;
};

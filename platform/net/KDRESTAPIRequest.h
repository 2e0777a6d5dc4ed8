#pragma once

#include <atomic>

// One running request of the REST client; cancel may come from any thread and ends the request
// within the client's polling interval.
class KDRESTAPIRequest {
public:
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    std::atomic<bool> m_cancelled{false};
};

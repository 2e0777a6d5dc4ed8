#pragma once

#include "Error.h"
#include "HostingAPIClient.h"
#include "MainQueue.h"

#include <functional>
#include <memory>
#include <optional>

// The frame of the controllers behind the account dialogues: they prove typed credentials with one
// request, one check at a time, and store nothing. The answer is handed to the main thread, where
// the controller's step runs, unless the controller went or the check was cancelled meanwhile; the
// check's completion is then called once. Main thread.
class VLServicesAPIController {
public:
    // None: the service accepted the credentials; else why not, as a service error.
    using Completion = std::function<void(const ErrorPtr& error)>;

    VLServicesAPIController();
    virtual ~VLServicesAPIController();
    VLServicesAPIController(const VLServicesAPIController&) = delete;
    VLServicesAPIController& operator=(const VLServicesAPIController&) = delete;

    // True from the start of a check until its completion (or cancel).
    bool isLoading() const { return m_request != nullptr; }
    // Stops the check in flight: idle at once, and its completion is never called. Nothing when idle.
    void cancel();

protected:
    // Takes the check's completion; false, and nothing kept, while a check runs.
    bool beginCheck(Completion completion);
    // Starts the check's (next) request; its answer reaches `handle` on the main thread. A request
    // that ends without an answer ends the check silently.
    template <class Result>
    void startRequest(
        const std::function<std::shared_ptr<HostingAPIRequest>(HostingAPIClient::Completion<Result>)>& start,
        std::function<void(const HostingAPIResponse<Result>& response)> handle);
    // Idle again, then the check's completion with the outcome.
    void finishCheck(const ErrorPtr& error);
    // What the check in progress dropped when it ended without completion.
    virtual void checkDidEnd() {}
    // A host that answered "not found" (14) or not as the API does (12) is no server of the
    // service: the host-validation error (5). Any other error as it is.
    static ErrorPtr withHostValidation(const ErrorPtr& mappedError);

private:
    void setRequest(std::shared_ptr<HostingAPIRequest> request);

    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    std::shared_ptr<HostingAPIRequest> m_request;
    // Which request's answer is awaited; any other one's is dropped.
    quint64 m_generation = 0;
    Completion m_completion;
};

template <class Result>
void VLServicesAPIController::startRequest(
    const std::function<std::shared_ptr<HostingAPIRequest>(HostingAPIClient::Completion<Result>)>& start,
    std::function<void(const HostingAPIResponse<Result>& response)> handle)
{
    const quint64 generation = ++m_generation;
    const std::weak_ptr<bool> lifetime = m_lifetime;
    auto request = start(
        [this, lifetime, generation, handle = std::move(handle)](const HostingAPIResponse<Result>* response) {
            std::optional<HostingAPIResponse<Result>> answer;
            if (response)
                answer = *response;
            MainQueue::async([this, lifetime, generation, handle, answer = std::move(answer)] {
                // The controller is destroyed on the main thread only, so it cannot go after this test.
                if (lifetime.expired() || generation != m_generation)
                    return;
                if (!answer) {
                    setRequest(nullptr);
                    m_completion = nullptr;
                    checkDidEnd();
                    return;
                }
                handle(*answer);
            });
        });
    setRequest(std::move(request));
}

#pragma once

#include "HostingAPIResponse.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccountOperation.h"

#include <memory>

class VLServiceAccount;
class VLServiceAccountAdapter;

// Fetches an account's profile from its service and merges it into the record: unforced only
// when the last update is older than the interval. A success clears the invalid and offline marks.
// One member per service family makes the request.
class VLServiceUpdateAccountOperation : public VLServiceAccountOperation {
public:
    // The member for the account's service type; none for a type without a profile to fetch.
    static std::shared_ptr<VLServiceUpdateAccountOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount);

    using VLServiceAccountOperation::VLServiceAccountOperation;

    QString title() const override;
    double updateTimeInterval() const { return m_updateTimeInterval; }
    // 0 or less: always.
    void setUpdateTimeInterval(double seconds) { m_updateTimeInterval = seconds; }

protected:
    void execute() override;
    void operationDidExecute() override;
    // Starts the request and waits for its answer, which sets the fetched account or the
    // response error.
    virtual void performFetchRequest() = 0;
    void setFetchedAccount(std::shared_ptr<const VLServiceAccountAdapter> account);
    // The answer to a request for one account: its error through the service's mapper, else the
    // account read through Adapter; the request has ended either way.
    template <class Adapter, class Result>
    void takeAccountResponse(const HostingAPIResponse<Result>* response,
                             const VLServiceAPIErrorMapper& errors);

private:
    bool validateUpdateServiceAccount() const;
    bool updateWithFetchedServiceAccount(const VLServiceAccountAdapter& fetched, ErrorPtr* error);

    double m_updateTimeInterval = 0;
    bool m_skipped = false;
    mutable std::mutex m_fetchedMutex;
    std::shared_ptr<const VLServiceAccountAdapter> m_fetchedAccount;
};

template <class Adapter, class Result>
void VLServiceUpdateAccountOperation::takeAccountResponse(const HostingAPIResponse<Result>* response,
                                                          const VLServiceAPIErrorMapper& errors)
{
    if (response && response->hasError()) {
        setResponseError(errors.mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<Adapter>(response->result));
    }
    setLoaded();
}

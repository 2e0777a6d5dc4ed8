#pragma once

#include "BeanstalkAPICredentials.h"
#include "BeanstalkAPIRepository.h"
#include "BeanstalkAPIUser.h"
#include "HostingAPIClient.h"

#include <QList>

inline constexpr char BeanstalkAPIErrorDomain[] = "BeanstalkAPIErrorDomain";

// The calls Velto makes of an account's API: the current user and the account's repositories,
// each in one request.
class BeanstalkAPIClient {
public:
    using UserCompletion = HostingAPIClient::Completion<BeanstalkAPIUser>;
    using RepositoriesCompletion = HostingAPIClient::Completion<QList<BeanstalkAPIRepository>>;

    explicit BeanstalkAPIClient(const BeanstalkAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();
    // The service's time stamps, "2024/01/02 03:04:05 +0000"; invalid when the text is none.
    static QDateTime dateFromString(const QString& text);

    const BeanstalkAPICredentials& credentials() const { return m_credentials; }

    std::shared_ptr<HostingAPIRequest> fetchCurrentUser(UserCompletion completion) const;
    std::shared_ptr<HostingAPIRequest>
    fetchAllRepositoriesForCurrentUser(RepositoriesCompletion completion) const;

    // For calls made in files of their own: a call below the API's base URL (a resource's last
    // segment with ".json"), sent with the client's authentication, its answer read with its
    // dialect.
    static KDRESTAPICall call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query = {});
    template <class Result>
    std::shared_ptr<HostingAPIRequest> start(KDRESTAPICall call, HostingAPIClient::Decoder<Result> decode,
                                             HostingAPIClient::Completion<Result> completion) const
    {
        return m_client.start<Result>(std::move(call), std::move(decode), std::move(completion));
    }

private:
    BeanstalkAPICredentials m_credentials;
    HostingAPIClient m_client;
};

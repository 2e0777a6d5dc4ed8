#pragma once

#include "CustomServiceAPICredentials.h"
#include "HostingAPIClient.h"

inline constexpr char CustomServiceAPIErrorDomain[] = "CustomServiceAPIErrorDomain";

// A server of no known kind: Velto knows no API of it and only asks whether the address answers
// the credentials.
class CustomServiceAPIClient {
public:
    // The answer's body when it is JSON; a body of any other kind is code 3 over the answer's status.
    using DocumentCompletion = HostingAPIClient::Completion<QJsonDocument>;

    explicit CustomServiceAPIClient(const CustomServiceAPICredentials& credentials);
    static HostingAPIErrorDomain errorDomain();

    const CustomServiceAPICredentials& credentials() const { return m_credentials; }

    // A GET of the address itself with the credentials.
    std::shared_ptr<HostingAPIRequest> fetchServerAddress(DocumentCompletion completion) const;

private:
    CustomServiceAPICredentials m_credentials;
    HostingAPIClient m_client;
};

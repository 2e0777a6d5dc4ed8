#pragma once

#include "Error.h"
#include "HostingAPIErrors.h"

#include <QHash>
#include <QString>

// Turns a hosting-API client's error into a service error: its code through the service's table
// (a code not in it becomes 1), its request and response details under the service domain's keys,
// the client's error as the underlying error. Secret header values are masked at every depth
// before anything leaves the mapper; a failure of the secure connection reads as code 3 whatever
// the table says.
class VLServiceAPIErrorMapper {
public:
    static VLServiceAPIErrorMapper gitHubAPIErrorMapper();
    static VLServiceAPIErrorMapper gitLabAPIErrorMapper();
    static VLServiceAPIErrorMapper bitbucketAPIErrorMapper();
    static VLServiceAPIErrorMapper stashAPIErrorMapper();
    static VLServiceAPIErrorMapper azureDevOpsAPIErrorMapper();
    // 401 is 7, no answer 2, everything else 1.
    static VLServiceAPIErrorMapper beanstalkAPIErrorMapper();
    // A server of no known kind: the common statuses.
    static VLServiceAPIErrorMapper customServiceAPIErrorMapper();

    VLServiceAPIErrorMapper(HostingAPIErrorDomain errorDomain, const QHash<int, int>& errorCodeMapping);

    // An error of another domain becomes code 1 over it. The extra user info wins.
    ErrorPtr mapAPIError(const ErrorPtr& error, const QVariantMap& userInfo = {}) const;
    int mapErrorCodeWithAPIError(const ErrorPtr& error) const;
    // The error with every header dictionary in its user info masked, at any depth.
    static ErrorPtr obfuscateAPIError(const ErrorPtr& error);

private:
    HostingAPIErrorDomain m_errorDomain;
    const QHash<int, int>& m_errorCodeMapping;
};

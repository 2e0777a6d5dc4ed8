#pragma once

#include "GitLabAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceAccountOperation.h"

#include <QList>

class VLServiceAccount;

// Finds the API version a self-hosted GitLab server speaks: asks for the current user in each
// version the service type supports, newest first, and keeps the first that answers in the
// service record. Any error moves on to the next version; the last one's error is the outcome.
class VLServiceProbeGitLabServerAPIVersionOperation : public VLServiceAccountOperation {
public:
    // None unless the account's service speaks several versions.
    static std::shared_ptr<VLServiceProbeGitLabServerAPIVersionOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount);

    using VLServiceAccountOperation::VLServiceAccountOperation;

    QString title() const override;
    // 0 until a version answered.
    quint64 detectedAPIVersion() const { return m_detectedAPIVersion; }

protected:
    void execute() override;

private:
    bool validateProbeServerAPIVersion();
    void startFetchRequestWithAPIVersion(quint64 version);
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitLabAPIUser>* response);
    bool updateServiceWithServerAPIVersion(quint64 version, ErrorPtr* error);

    QList<quint64> m_apiVersions;
    qsizetype m_currentAPIVersionIndex = 0;
    std::atomic<quint64> m_detectedAPIVersion{0};
};

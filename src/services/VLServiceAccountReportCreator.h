#pragma once

#include <QVariantMap>

class ManagedObjectContext;

// {"serviceAccounts": the configured user accounts, and organisations whose parent user is
// configured, in their report form}; never a secret. On the context's thread.
class VLServiceAccountReportCreator {
public:
    static QVariantMap createReport(ManagedObjectContext& context);
};

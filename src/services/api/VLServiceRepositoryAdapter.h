#pragma once

#include "VLServiceEnumerations.h"
#include "VLServiceURLSpelling.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <memory>

class VLServiceAccountAdapter;

// A fetched repository, whatever service it came from.
class VLServiceRepositoryAdapter {
public:
    virtual ~VLServiceRepositoryAdapter() = default;
    virtual QString serviceRepositoryID() const = 0;
    virtual QString serviceRepositoryParentRepositoryID() const { return {}; }
    // The name in paths and URLs: the key of a repository under its owner.
    virtual QString serviceRepositoryName() const = 0;
    virtual QString serviceRepositoryTitle() const = 0;
    virtual QString serviceRepositoryDescription() const { return {}; }
    virtual QDateTime serviceRepositoryLastCommitDate() const { return {}; }
    virtual QDateTime serviceRepositoryCreationDate() const { return {}; }
    virtual QDateTime serviceRepositoryUpdatedDate() const { return {}; }
    virtual QUrl serviceRepositoryCloneURL() const = 0;
    virtual QUrl serviceRepositoryForkURL() const { return {}; }
    virtual QUrl serviceRepositoryWebURL() const { return {}; }
    // The clone and web addresses in the spelling a record keeps; a member that holds the
    // service's text answers it without making a URL.
    virtual QString serviceRepositoryCloneURLString() const
    {
        return VLServiceURLSpelling::storedSpelling(serviceRepositoryCloneURL());
    }
    virtual QString serviceRepositoryWebURLString() const
    {
        return VLServiceURLSpelling::storedSpelling(serviceRepositoryWebURL());
    }
    virtual QString serviceRepositorySSHURL() const { return {}; }
    virtual qint64 serviceRepositoryForks() const { return 0; }
    virtual qint64 serviceRepositoryWatchers() const { return 0; }
    virtual bool isServiceRepositoryForked() const { return false; }
    virtual VLServiceRepositoryAccessType serviceRepositoryAccessType() const
    {
        return VLServiceRepositoryAccessType::Private;
    }
    virtual VLServiceRepositorySCMType serviceRepositorySCMType() const
    {
        return VLServiceRepositorySCMType::Git;
    }
    // The owning user or organisation (an organisation also answers the organisation adapter);
    // null when the service names none.
    virtual std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const { return nullptr; }
};

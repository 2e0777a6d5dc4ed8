#pragma once

#include <QStringList>
#include <memory>

class QWidget;
class VLServiceRepository;

// What the services window asks of cloning, which lies above it: the clone dialogue for a
// service repository, a clone without dialogue into the default clone folder, opening the clone
// there, and the names of the clones that folder holds now. The application fills it at start; without
// it the rows offer no clone commands.
class VLServiceRepositoryCloning {
public:
    virtual ~VLServiceRepositoryCloning() = default;

    static VLServiceRepositoryCloning* sharedCloning();
    static void setSharedCloning(std::unique_ptr<VLServiceRepositoryCloning> cloning);

    virtual void cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                        QWidget* window) = 0;
    virtual void quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                             QWidget* window) = 0;
    virtual void openClonedServiceRepository(const std::shared_ptr<VLServiceRepository>& repository) = 0;
    // Read afresh from the disk: the folders there that hold a repository.
    virtual QStringList cloneDirectoryFolderNames() = 0;
};

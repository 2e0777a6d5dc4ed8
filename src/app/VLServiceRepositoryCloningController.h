#pragma once

#include "VLServiceRepositoryCloning.h"

// The services window's clone commands, carried out by the clone area and the application.
class VLServiceRepositoryCloningController : public VLServiceRepositoryCloning {
public:
    void cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                QWidget* window) override;
    void quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                     QWidget* window) override;
    void openClonedServiceRepository(const std::shared_ptr<VLServiceRepository>& repository) override;
    QStringList cloneDirectoryFolderNames() override;
};

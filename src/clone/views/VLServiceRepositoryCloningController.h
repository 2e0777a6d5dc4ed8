#pragma once

#include "VLServiceRepositoryCloning.h"

#include <functional>

class QUrl;

// The services window's clone commands, carried out by the clone area; a cloned repository's
// folder opens through the application's folder opener.
class VLServiceRepositoryCloningController : public VLServiceRepositoryCloning {
public:
    // Opens a folder as the application opens one it is given; installed at start-up.
    using FolderOpener = std::function<void(const QUrl& folder)>;
    static void setFolderOpener(FolderOpener opener);

    void cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                QWidget* window) override;
    void quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                     QWidget* window) override;
    void openClonedServiceRepository(const std::shared_ptr<VLServiceRepository>& repository) override;
    QStringList cloneDirectoryFolderNames() override;
};

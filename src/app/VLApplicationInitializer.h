#pragma once

#include "Error.h"
#include "VLApplicationInitializing.h"

#include <memory>
#include <vector>

class VLBookmarksInitializer;
class VLCoreDataInitializer;
class VLServicesInitializer;

// Runs the start-up steps once, in their fixed order, on the main thread, and undoes them in reverse
// order at quit. A failing step only records its error; the next step runs regardless. The steps
// that the first window does not show (`laterInitializers`) run once it has painted, after the others.
class VLApplicationInitializer {
public:
    explicit VLApplicationInitializer(std::vector<std::shared_ptr<VLApplicationInitializing>> initializers,
                                      std::vector<std::shared_ptr<VLApplicationInitializing>> laterInitializers = {});
    // The application's own chain, the model store first.
    static std::unique_ptr<VLApplicationInitializer>
    standardInitializer(const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer,
                        const std::shared_ptr<VLBookmarksInitializer>& bookmarksInitializer,
                        const std::shared_ptr<VLServicesInitializer>& servicesInitializer);
    // The hosting-services step of that chain, which restores the accounts after a rebuilt store.
    static std::shared_ptr<VLServicesInitializer>
    standardServicesInitializer(const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer);

    void initialize();
    // The later steps, once, and only after initialize.
    void initializeLater();
    void uninitialize();
    bool isInitialized() const { return m_initialized; }
    // The error of the last step that failed.
    ErrorPtr error() const { return m_error; }

private:
    void runSteps(const std::vector<std::shared_ptr<VLApplicationInitializing>>& initializers);

    std::vector<std::shared_ptr<VLApplicationInitializing>> m_initializers;
    std::vector<std::shared_ptr<VLApplicationInitializing>> m_laterInitializers;
    bool m_initialized = false;
    bool m_initializedLater = false;
    ErrorPtr m_error;
};

#pragma once

#include "Error.h"
#include "VLApplicationInitializing.h"

#include <memory>
#include <vector>

class VLBookmarksInitializer;
class VLCoreDataInitializer;

// Runs the start-up steps once, in their fixed order, on the main thread, and undoes them in reverse
// order at quit. A failing step only records its error; the next step runs regardless.
class VLApplicationInitializer {
public:
    explicit VLApplicationInitializer(std::vector<std::shared_ptr<VLApplicationInitializing>> initializers);
    // The application's own chain, the model store first.
    static std::unique_ptr<VLApplicationInitializer>
    standardInitializer(const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer,
                        const std::shared_ptr<VLBookmarksInitializer>& bookmarksInitializer);

    void initialize();
    void uninitialize();
    bool isInitialized() const { return m_initialized; }
    // The error of the last step that failed.
    ErrorPtr error() const { return m_error; }

private:
    std::vector<std::shared_ptr<VLApplicationInitializing>> m_initializers;
    bool m_initialized = false;
    ErrorPtr m_error;
};

#pragma once

#include "Error.h"
#include "OperationQueue.h"

#include <functional>
#include <memory>

class VLGPGBinary;

// Finds the gpg executables and makes the default the one git signs with: "gpg.program" of the
// global configuration (a bare name through PATH), else "gpg" on PATH. A default that is missing
// or too old is none, and signing features then say why (VLGPGInstallationValidator). The probes
// run on a serial queue of the controller; the manager changes on the main thread.
class VLGPGBinaryController {
public:
    using CompletionHandler =
        std::function<void(const std::shared_ptr<VLGPGBinary>& defaultBinary, const ErrorPtr& error)>;
    static VLGPGBinaryController& sharedController();

    // The handler (optional) runs on the main queue once the manager holds the result; the error
    // says why there is no default.
    void updateDefaultGPGBinary(CompletionHandler completionHandler = {});
    // gpg runs only once something needs keys or signing: the first call (or update) finds the
    // default, whose arrival reloads the key records; later calls do nothing.
    void loadDefaultGPGBinaryIfNeeded();
    bool hasLoadedDefaultGPGBinary() const { return m_hasLoadedDefault; }
    // Runs VLGPGInstallationValidator on the controller's queue; the handler (main queue) gets its
    // validation error, or none when signing can work.
    void validateInstallation(std::function<void(const ErrorPtr& error)> completionHandler);
    // Writes the program to the global configuration when it differs, then updates the default.
    void setGPGBinaryProgramPath(const QString& programPath, CompletionHandler completionHandler = {});

private:
    VLGPGBinaryController();
    OperationQueue m_queue;
    bool m_hasLoadedDefault = false;
};

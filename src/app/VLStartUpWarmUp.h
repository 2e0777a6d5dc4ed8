#pragma once

#include <thread>

// Work a start needs soon but the main thread need not do itself, each on a thread of its own from
// the moment the process is the running instance, so that the main thread goes on meanwhile:
// - Qt's font database: reading the font configuration and listing the installed fonts is a quarter
//   of a returning start's work before the first paint. The database is shared by every thread and
//   locked while it fills, so a main thread that measures text sooner waits for the filling rather
//   than doing it again.
// - The global Git configuration: the start-up step that reads it waits for its `git config
//   --global` run, which it now shares (`ZODivConfig::globalConfig`) while the files and the git that
//   reads them are the same; a chosen git or environment other than the default runs it anew.
class VLStartUpWarmUp {
public:
    // Needs the application object: the font database comes from its platform.
    VLStartUpWarmUp();
    // Waits for both, which must not outlive the application object.
    ~VLStartUpWarmUp();

    VLStartUpWarmUp(const VLStartUpWarmUp&) = delete;
    VLStartUpWarmUp& operator=(const VLStartUpWarmUp&) = delete;

private:
    std::thread m_fontDatabase;
    std::thread m_globalGitConfig;
};

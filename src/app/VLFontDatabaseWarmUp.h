#pragma once

#include <thread>

// Fills Qt's font database on a thread of its own while the main thread goes on with the start.
// Reading the font configuration and listing the installed fonts is a quarter of a returning start's
// work before the first paint, and the main thread needs them only when it first measures text. The
// database is shared by every thread and locked while it fills, so a main thread that asks sooner
// waits for the filling rather than doing it twice.
class VLFontDatabaseWarmUp {
public:
    // Needs the application object: the database comes from its platform.
    VLFontDatabaseWarmUp();
    // Waits for the filling, which must not outlive the application object.
    ~VLFontDatabaseWarmUp();

    VLFontDatabaseWarmUp(const VLFontDatabaseWarmUp&) = delete;
    VLFontDatabaseWarmUp& operator=(const VLFontDatabaseWarmUp&) = delete;

private:
    std::thread m_thread;
};

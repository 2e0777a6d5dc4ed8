#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Work a start needs soon but the main thread need not do itself, each on a thread of its own, so
// that the main thread goes on meanwhile:
// - The global Git configuration: the start-up step that reads it waits for its `git config
//   --global` run, which it shares (`ZODivConfig::globalConfig`) while the files and the git that
//   reads them are the same; a chosen git or environment other than the default runs it anew. A
//   launch that only hands its items over has it too, and waits for it.
// - The store's schema of the app's model (`StoreSchema::of`), which the store's open takes, or
//   waits for while it is being built; it needs nothing but the model.
// - Qt's font database: reading the font configuration and listing the installed fonts is a quarter
//   of a returning start's work before the first paint. The database is shared by every thread and
//   locked while it fills, so a main thread that measures text sooner waits for the filling rather
//   than doing it again. Most of that filling is the font configuration's own load (its files and
//   font caches), which needs no application object: it starts with the other two, as the
//   application object is made, and the same thread fills the database once asked to.
class VLStartUpWarmUp {
public:
    // Starts the global configuration's read, the schema's build and the font configuration's load;
    // none needs the application object.
    VLStartUpWarmUp();
    // Waits for them all, which must not outlive the application object.
    ~VLStartUpWarmUp();

    VLStartUpWarmUp(const VLStartUpWarmUp&) = delete;
    VLStartUpWarmUp& operator=(const VLStartUpWarmUp&) = delete;

    // Once the process is the running instance; needs the application object, whose platform gives
    // the font database.
    void fillFontDatabase();
    // Before the main thread's first text. A main thread that measured text while the font
    // configuration still loaded here would load a configuration of its own beside it (Qt's database
    // is locked only once its filling starts), 12-15 ms of the main thread at a high load, where
    // waiting for the rest of this load and filling takes less.
    void waitForFontDatabase();

private:
    enum class FontDatabaseFill { Undecided, Asked, Declined };

    void loadFonts();
    void decideFontDatabaseFill(FontDatabaseFill fill);

    std::mutex m_fillMutex;
    std::condition_variable m_fillDecided;
    FontDatabaseFill m_fill = FontDatabaseFill::Undecided;
    std::thread m_globalGitConfig;
    std::thread m_storeSchema;
    std::thread m_fonts;
};

#pragma once

#include <QString>

// Points the shared settings at a file of the test's own for as long as it lives, then back at the
// run's own file, once what was set meanwhile is written: a setting made as the test ends (a
// window saving its frame as it goes) lands before the test's folder is removed, never in a folder
// being removed or gone. Declared after the folder it writes into, so that it goes first.
class ScopedUserDefaultsStorage {
public:
    explicit ScopedUserDefaultsStorage(const QString& filePath);
    ~ScopedUserDefaultsStorage();
    ScopedUserDefaultsStorage(const ScopedUserDefaultsStorage&) = delete;
    ScopedUserDefaultsStorage& operator=(const ScopedUserDefaultsStorage&) = delete;
};

#pragma once

#include <QTemporaryDir>
#include <memory>

class VLCoreDataInitializer;

// The model store as the application opens it, in a temporary folder that also holds the
// benchmark's own settings and data folders, so that no run touches the user's.
class BenchStore {
public:
    BenchStore();
    ~BenchStore();

    // Opens the store; prints the reason and answers false when it cannot.
    bool open();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};

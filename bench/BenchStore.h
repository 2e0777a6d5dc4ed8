#pragma once

#include <QTemporaryDir>
#include <memory>

class QApplication;
class VLCoreDataInitializer;

// The model store as the application opens it, in a temporary folder that also holds the
// benchmark's own settings and data folders, so that no run touches the user's.
class BenchStore {
public:
    BenchStore();
    // For a bench that shows widgets: prints its figures line by line and makes the application,
    // on the offscreen platform, before the store (and lets it go after).
    BenchStore(int& argc, char** argv);
    ~BenchStore();

    // Opens the store; prints the reason and answers false when it cannot.
    bool open();

private:
    std::unique_ptr<QApplication> m_application;
    QTemporaryDir m_folder;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};

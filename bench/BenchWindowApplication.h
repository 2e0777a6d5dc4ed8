#pragma once

#include "BenchStore.h"

// For a bench that opens the application's windows: the offscreen application and the model store
// of BenchStore, with the application's style, the areas installed and the application's defaults
// registered, as a start has them before its first window.
class BenchWindowApplication {
public:
    BenchWindowApplication(int& argc, char** argv);

    // Prints the reason and answers false when the store cannot be opened.
    bool open();
    // The rounds VELTO_BENCH_ROUNDS asks for, else 5.
    static int rounds();

private:
    BenchStore m_store;
};

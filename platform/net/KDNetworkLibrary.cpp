/*
 * Opens the network library at the first shared() call, asks its entry point for the instance and
 * keeps that or the loader's message. call_once lets load() run a single time, so later calls get
 * the same answer, a failure included.
 */
#include "KDNetworkLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace {

struct Loaded {
    KDNetworkLibrary* library = nullptr;
    QString failure;
};

Loaded load()
{
    void* handle = ::dlopen(KDNetworkLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
    const auto entryPoint = handle ? reinterpret_cast<KDNetworkLibrary* (*)()>(
                                         ::dlsym(handle, KDNetworkLibrary::EntryPoint))
                                   : nullptr;
    if (!entryPoint)
        return {nullptr, QStringLiteral("Velto's network library cannot be loaded: %1")
                             .arg(QString::fromLocal8Bit(::dlerror()))};
    return {entryPoint(), QString()};
}

} // namespace

KDNetworkLibrary* KDNetworkLibrary::shared(QString* failure)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.library && failure)
        *failure = loaded.failure;
    return loaded.library;
}

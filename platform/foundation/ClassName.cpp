#include "ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

QString demangledClassName(const std::type_info& type)
{
    // An operation's name goes into each of its reports (accepted, started, finished), and reading
    // the compiler's name was most of taking such a report; a process has a few hundred classes.
    static std::mutex mutex;
    static auto& names = *new std::unordered_map<std::type_index, QString>;
    const std::lock_guard lock(mutex);
    const auto [known, isNew] = names.try_emplace(std::type_index(type));
    if (isNew) {
        const char* mangled = type.name();
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
        known->second = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    }
    return known->second;
}

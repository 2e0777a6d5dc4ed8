#include "ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

QString demangledClassName(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

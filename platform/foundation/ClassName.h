#pragma once

#include <QString>
#include <typeinfo>

// The readable name of a type ("VLGitReloadRepositoryAction", "Outer::Inner"), as logs and
// signposts show the dynamic class of an object; the compiler's own name when it cannot be read.
QString demangledClassName(const std::type_info& type);

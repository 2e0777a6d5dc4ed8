#pragma once

#include "ZODivTag.h"

#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

namespace ZODivTagCommands {

// Every tag in ref-name order.
std::optional<QList<ZODivTag>> allTags(const ZODivRepository& repository, ErrorPtr* error);

} // namespace ZODivTagCommands

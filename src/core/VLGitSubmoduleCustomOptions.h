#pragma once

#include "VLGitSubmoduleOptions.h"

// The submodule's section of the repository's own configuration.
class VLGitSubmoduleCustomOptions : public VLGitSubmoduleOptions {
public:
    static QString entityName() { return QStringLiteral("VLGitSubmoduleCustomOptions"); }
};

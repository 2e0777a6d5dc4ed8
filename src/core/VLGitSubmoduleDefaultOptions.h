#pragma once

#include "VLGitSubmoduleOptions.h"

// The submodule's section of .gitmodules, shared with everyone who clones the repository.
class VLGitSubmoduleDefaultOptions : public VLGitSubmoduleOptions {
public:
    static QString entityName() { return QStringLiteral("VLGitSubmoduleDefaultOptions"); }
    QString path() const { return stringValue(QStringLiteral("path")); }
    void setPath(const QString& path) { setValue(QStringLiteral("path"), path); }
};

#pragma once

#include "Error.h"

#include <QString>
#include <QUrl>
#include <optional>

// Accepts an executable file that runs as git and, when a minimum is set, is no older than it.
class VLGitBinaryValidator {
public:
    std::optional<QString> minimumRequiredVersion() const { return m_minimumRequiredVersion; }
    void setMinimumRequiredVersion(const std::optional<QString>& version)
    {
        m_minimumRequiredVersion = version;
    }

    // VLGitErrorDomain code 3 for a file that is no executable or reports no version, code 4 for
    // one that is too old; both carry the path and the minimum, code 4 the version found too.
    bool validateGitBinaryAtURL(const QUrl& fileURL, ErrorPtr* error) const;

private:
    std::optional<QString> m_minimumRequiredVersion;
};

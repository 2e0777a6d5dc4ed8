#pragma once

#include <QString>

// Opens help articles, made anew for each use.
class VLHelpController {
public:
    void showHelpWithPath(const QString& path) const;
};

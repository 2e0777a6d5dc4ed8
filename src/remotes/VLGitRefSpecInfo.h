#pragma once

#include <QString>

class VLGitRefSpec;

// A copy of a refspec record.
struct VLGitRefSpecInfo {
    bool allowsNonFastForwards = false;
    QString localRefName;
    QString remoteRefName;
    QString refSpecString;

    static VLGitRefSpecInfo refSpecInfoWithRefSpec(const VLGitRefSpec& refSpec);
    // The values a refspec text reads as (the rules of VLGitRefSpec), for text typed by the user.
    static VLGitRefSpecInfo refSpecInfoWithString(const QString& refSpec);
};

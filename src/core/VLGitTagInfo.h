#pragma once

#include <QString>

class VLGitTag;
struct ZODivTag;

// A value snapshot of a tag for commands and undo steps. It keeps the tag object of an annotated
// tag, so that a deleted signed tag comes back as the same signed object.
struct VLGitTagInfo {
    QString name;
    QString commitHash;
    // Empty for a lightweight tag.
    QString objectHash;
    QString message;

    static VLGitTagInfo tagInfoWithTag(const VLGitTag& tag);
    static VLGitTagInfo tagInfoWithGitTag(const ZODivTag& tag);
    QString fullRefName() const;
    ZODivTag gitTag() const;
    bool operator==(const VLGitTagInfo&) const = default;
};

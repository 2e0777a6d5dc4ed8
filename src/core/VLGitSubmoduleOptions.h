/*
 * Base record for a submodule's settings, with values read and written by key through
 * ManagedObject. Enumerations are stored as integers and cast back on reading.
 */
#pragma once

#include "ManagedObject.h"
#include "VLGitEnumerations.h"

class VLGitSubmodule;

// A submodule's section of one configuration file; a value 0 (or an empty URL) is not set there.
class VLGitSubmoduleOptions : public ManagedObject {
public:
    // Static, so a subclass hides this name rather than overriding it: the class named in the call
    // decides the result, not the object.
    static QString entityName() { return QStringLiteral("VLGitSubmoduleOptions"); }
    QString url() const { return stringValue(QStringLiteral("url")); }
    void setUrl(const QString& url) { setValue(QStringLiteral("url"), url); }
    VLGitSubmoduleIgnoreMode ignore() const
    {
        // The cast checks no range, so renumbering the enumerators would change the meaning of
        // numbers already stored.
        return VLGitSubmoduleIgnoreMode(integerValue(QStringLiteral("ignore")));
    }
    void setIgnore(VLGitSubmoduleIgnoreMode mode) { setValue(QStringLiteral("ignore"), qint64(mode)); }
    VLGitSubmoduleUpdateStrategy updateStrategy() const
    {
        return VLGitSubmoduleUpdateStrategy(integerValue(QStringLiteral("updateStrategy")));
    }
    void setUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy)
    {
        setValue(QStringLiteral("updateStrategy"), qint64(strategy));
    }
    VLGitSubmoduleRecurseSubmodulesOption recurseSubmodules() const
    {
        return VLGitSubmoduleRecurseSubmodulesOption(integerValue(QStringLiteral("recurseSubmodules")));
    }
    void setRecurseSubmodules(VLGitSubmoduleRecurseSubmodulesOption option)
    {
        setValue(QStringLiteral("recurseSubmodules"), qint64(option));
    }
    std::shared_ptr<VLGitSubmodule> submodule() const;
};

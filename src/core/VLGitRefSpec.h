#pragma once

#include "ManagedObject.h"

#include <QList>

class VLGitRemote;

// The five refspec lists of a remote, each a multi-valued key of its configuration section.
enum class VLGitRefSpecType { Fetch = 0, Push = 1, SVNFetch = 2, SVNBranches = 3, SVNTags = 4 };

// One refspec of one of a remote's lists, kept as git's text reads it: "+src:dst".
class VLGitRefSpec : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRefSpec"); }
    static QList<VLGitRefSpecType> allTypes();
    // The remote's list of that type ("fetchRefSpecs") and the refspec's side of it ("downstreamRemote").
    static QString remoteListKey(VLGitRefSpecType type);
    static QString remoteKey(VLGitRefSpecType type);

    bool allowsNonFastForwards() const { return boolValue(QStringLiteral("allowsNonFastForwards")); }
    // Absent parts are null strings.
    QString localRefName() const { return stringValue(QStringLiteral("localRefName")); }
    QString remoteRefName() const { return stringValue(QStringLiteral("remoteRefName")); }
    // Place in its list; the lists are read in this order.
    qint64 position() const { return integerValue(QStringLiteral("position")); }
    void setPosition(qint64 position) { setValue(QStringLiteral("position"), position); }

    // A leading "+" allows non-fast-forwards; the rest splits at ":" into source and destination,
    // parts after a second colon dropped. Without a colon the destination is left as it was.
    void setValuesFromRefSpecString(const QString& refSpec);
    // The text the values were read from (up to a second colon).
    using ManagedObject::stringValue;
    QString stringValue() const;
    static QString stringValue(bool allowsNonFastForwards, const QString& localRefName,
                               const QString& remoteRefName);

    // The remote whose list holds it.
    std::shared_ptr<VLGitRemote> remote() const;
};

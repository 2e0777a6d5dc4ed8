#pragma once

#include <QString>

// A person as git records one in a commit: the name and e-mail after the mailmap.
struct ZODivActor {
    QString name;
    QString email;

    // One person whatever the letter case of the address; the name when there is no address.
    QString identifier() const;
    // "Name <email>", or whichever of the two is given.
    QString displayName() const { return displayNameWithName(name, email); }
    static QString displayNameWithName(const QString& name, const QString& email);
};

#pragma once

#include <QString>

// A tag as git lists it.
struct ZODivTag {
    QString fullRefName;
    QString refName;
    // The commit the tag names, peeled through an annotated tag object.
    QString commitHash;
    // The annotated tag object; empty for a lightweight tag.
    QString objectHash;
    // The annotation without its signature; empty for a lightweight tag.
    QString message;
    // Whether the annotated tag object carries a signature.
    bool hasSignature = false;

    bool isAnnotated() const { return !objectHash.isEmpty(); }
};

#pragma once

#include "ZODivEnumerations.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The stored bytes of an unmerged file's index stages: 1 the common ancestor, 2 ours (HEAD), 3
// theirs; a stage the conflict lacks (a side deleted or never had the file) has none.
struct ZODivConflictVersions {
    std::optional<QByteArray> ancestor;
    std::optional<QByteArray> ours;
    std::optional<QByteArray> theirs;
    // The stages' object hashes, empty for a stage the conflict lacks.
    QString ancestorHash;
    QString oursHash;
    QString theirsHash;
    // The stages' modes, None for a stage the conflict lacks: a side may have changed the
    // executable bit beside its edit.
    ZODivFileMode ancestorMode = ZODivFileMode::None;
    ZODivFileMode oursMode = ZODivFileMode::None;
    ZODivFileMode theirsMode = ZODivFileMode::None;
    // Whether a stage is a submodule's commit; read with the contents, as is the commit checked out
    // in the submodule (none when it is not checked out).
    bool isSubmodule = false;
    std::optional<QByteArray> checkedOutSubmodule;
};

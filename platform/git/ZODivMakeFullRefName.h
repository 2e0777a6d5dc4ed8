#pragma once

#include <QString>

enum class ZODivRefType { Branch = 1, Tag = 2, RemoteBranch = 3 };

// The full ref name of a short one of the type: "main" as a branch gives "refs/heads/main".
QString ZODivMakeFullRefName(const QString& refName, ZODivRefType type);

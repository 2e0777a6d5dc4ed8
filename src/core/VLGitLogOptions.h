#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum VLGitLogSortOption : unsigned {
    VLGitLogSortByDate = 1,
    VLGitLogSortTopological = 2,
    VLGitLogSortReverse = 4,
};
using VLGitLogSortOptions = unsigned;

// The options of one history query; a default value has no limits, no patterns and no flags.
struct VLGitLogOptions {
    VLGitLogSortOptions sortOptions = 0;
    std::optional<QStringList> searchPatterns;
    std::optional<QStringList> authorSearchPatterns;
    std::optional<QStringList> committerSearchPatterns;
    std::optional<QStringList> contentSearchPatterns;
    std::optional<QDateTime> sinceDate;
    std::optional<QDateTime> untilDate;
    unsigned limit = 0;  // 0: no limit
    unsigned offset = 0; // commits to skip
    bool drawsGraph = false;
    bool showsFirstParentOnly = false;
    bool followsRenames = false;
    bool verifiesGPGSignatures = false;
    // The commits come without their refs, read faster where refs are many.
    bool omitsRefNames = false;
    // Of a symmetric range "left...right", only the right side's commits whose change the left
    // side has no copy of (a cherry-picked commit is left out).
    bool showsRightSideWithoutCopies = false;

    // A digest of every option: equal options give equal identifiers.
    QString identifier() const;
};

#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

// What one history query asks of `git log`; absent values are left out of the command.
struct ZODivLogOptions {
    bool firstParent = false;
    bool sortByDate = false;
    bool sortByTopoOrder = false;
    bool reverseOrder = false;
    std::optional<unsigned> limit;
    std::optional<unsigned> offset;
    std::optional<QStringList> searchPatterns;
    std::optional<QStringList> searchAuthorPatterns;
    std::optional<QStringList> searchCommitterPatterns;
    std::optional<QStringList> searchContentPatterns;
    std::optional<QDateTime> sinceDate;
    std::optional<QDateTime> untilDate;
    bool extendedRegexSyntax = false;
    bool followRenames = false;
    bool verifiesGPGSignatures = false;
    // No ref names on the commits: git then reads no refs, which costs more than the query itself
    // in a repository of thousands of loose refs.
    bool omitsRefNames = false;
    // Of a symmetric range, the right side's commits without those whose patch the left side has.
    bool rightSideWithoutCopies = false;
    // The revisions given and none of their ancestors, newest first.
    bool listsGivenCommitsOnly = false;

    friend bool operator==(const ZODivLogOptions&, const ZODivLogOptions&) = default;
};

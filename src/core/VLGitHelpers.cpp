/*
 * Translates between the Git layer's plain numbers and options and the application's enumerations,
 * and turns those into letters or texts. Numbers from Git are checked before they become
 * enumerators, and one that is not recognised ends as None or 0 instead of raising an error. The
 * remaining helpers test hashes and paths, and find a repository's root, the one conversion that
 * reports failure through an error. The functions keep no state between calls.
 */
#include "VLGitHelpers.h"

#include "Assert.h"
#include "VLGitChangesetEntry.h"
#include "VLGitErrors.h"
#include "VLGitLogOptions.h"
#include "ZODivHash.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// One row serves both directions, status to letter and letter to status, so each status and each
// letter should occur once; the searches stop at the first match.
struct StatusLetter {
    VLGitFileStatus status;
    const char* letter;
};

// The letters of Git's short status format.
constexpr StatusLetter statusLetters[] = {
    {VLGitFileStatus::Untracked, "?"}, {VLGitFileStatus::Ignored, "!"},     {VLGitFileStatus::Unchanged, " "},
    {VLGitFileStatus::Added, "A"},     {VLGitFileStatus::Copied, "C"},      {VLGitFileStatus::Modified, "M"},
    {VLGitFileStatus::Renamed, "R"},   {VLGitFileStatus::TypeChanged, "T"}, {VLGitFileStatus::Deleted, "D"},
    {VLGitFileStatus::Unmerged, "U"},
};

// Octal, as Git writes modes. It is translated by hand in both directions, while the other modes
// pass with their number unchanged.
constexpr unsigned gitExecutableFileMode = 0100755;

} // namespace

bool VLGitHelpers::isObjectHash(const QString& hash)
{
    // The same rule as a commit hash: every object name has the repository's hash length.
    return ZODivValidateCommitHash(hash);
}

// Strings of up to seven characters, the empty one included, come back as they are; only longer
// ones are shortened.
QString VLGitHelpers::makeShortObjectHash(const QString& hash)
{
    return hash.size() > 7 ? ZODivShortenHash(hash) : hash;
}

bool VLGitHelpers::isValidCommitHash(const QString& hash)
{
    return ZODivValidateCommitHash(hash);
}

// Forty zeros whatever hash length the repository uses, so compare with this function's result
// rather than with a length of your own.
QString VLGitHelpers::workingTreeRevision()
{
    return QString(40, QLatin1Char('0'));
}

// The cast relies on both sides numbering the types 1 to 4 alike; 0 or 5 gives None.
VLGitObjectType VLGitHelpers::objectTypeFromGitObjectType(unsigned gitObjectType)
{
    return gitObjectType >= 1 && gitObjectType <= 4 ? VLGitObjectType(gitObjectType) : VLGitObjectType::None;
}

// Same scheme as the object types, with 1 to 10 accepted. The range check must come first, because
// the cast itself would let 11 through unnoticed.
VLGitFileStatus VLGitHelpers::fileStatusFromGitFileStatus(unsigned gitFileStatus)
{
    return gitFileStatus >= 1 && gitFileStatus <= 10 ? VLGitFileStatus(gitFileStatus) : VLGitFileStatus::None;
}

VLGitMergeMode VLGitHelpers::mergeModeFromGitMergeMode(unsigned gitMergeMode)
{
    // Without a default label, a number that matches no enumerator leaves the switch and reaches
    // the final return, and compilers can warn when a new enumerator is not handled.
    switch (VLGitMergeMode(gitMergeMode)) {
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
    case VLGitMergeMode::VLGitMergeModeRebase:
    case VLGitMergeMode::VLGitMergeModeCherryPick:
    case VLGitMergeMode::VLGitMergeModeRevert:
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return VLGitMergeMode(gitMergeMode);
    // Known to the application but not accepted from Git's number: it is reported as None.
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
    case VLGitMergeMode::None:
        break;
    }
    return VLGitMergeMode::None;
}

VLGitFileMode VLGitHelpers::fileModeFromGitFileMode(unsigned gitFileMode)
{
    // Comes before the switch so that 0100755 is recognised whatever number the enumerator has;
    // the enumerator's own number is accepted below as well.
    if (gitFileMode == gitExecutableFileMode)
        return VLGitFileMode::ExecutableFile;
    switch (VLGitFileMode(gitFileMode)) {
    case VLGitFileMode::Directory:
    case VLGitFileMode::RegularFile:
    case VLGitFileMode::ExecutableFile:
    case VLGitFileMode::SymbolicLink:
    case VLGitFileMode::Submodule:
        return VLGitFileMode(gitFileMode);
    case VLGitFileMode::None:
        break;
    }
    return VLGitFileMode::None;
}

unsigned VLGitHelpers::gitFileModeFromFileMode(VLGitFileMode fileMode)
{
    return fileMode == VLGitFileMode::ExecutableFile ? gitExecutableFileMode
                                                     : static_cast<unsigned>(fileMode);
}

unsigned VLGitHelpers::resetModeFromGitResetMode(unsigned gitResetMode)
{
    // The two sides number the modes with 1 and 2 exchanged, and 3 and 4 too. Index 3 gives 4;
    // anything above 4 gives 0, as 0 itself does.
    static constexpr unsigned swapped[] = {0, 2, 1, 4, 3};
    return gitResetMode <= 4 ? swapped[gitResetMode] : 0;
}

unsigned VLGitHelpers::gitResetModeFromResetMode(unsigned resetMode)
{
    // The exchange is its own inverse: 3 becomes 4, and 4 becomes 3 again. A change to the table
    // that breaks this symmetry would need a separate table here.
    return resetModeFromGitResetMode(resetMode);
}

ZODivLogOptions VLGitHelpers::gitLogOptionsFromLogOptions(const VLGitLogOptions& options)
{
    ZODivLogOptions gitOptions;
    gitOptions.firstParent = options.showsFirstParentOnly;
    // The sort options are bits, so several can be set at once: date and reverse together turn on
    // both fields.
    gitOptions.sortByDate = options.sortOptions & VLGitLogSortByDate;
    gitOptions.sortByTopoOrder = options.sortOptions & VLGitLogSortTopological;
    gitOptions.reverseOrder = options.sortOptions & VLGitLogSortReverse;
    // Zero means "not given" for limit and offset alike; the field then keeps the default of
    // ZODivLogOptions. A limit of 0 therefore does not ask for an empty log.
    if (options.limit != 0)
        gitOptions.limit = options.limit;
    if (options.offset != 0)
        gitOptions.offset = options.offset;
    gitOptions.searchPatterns = options.searchPatterns;
    gitOptions.searchAuthorPatterns = options.authorSearchPatterns;
    gitOptions.searchCommitterPatterns = options.committerSearchPatterns;
    gitOptions.searchContentPatterns = options.contentSearchPatterns;
    gitOptions.sinceDate = options.sinceDate;
    gitOptions.untilDate = options.untilDate;
    // Set for every log, so search patterns are read as extended regular expressions: "fix|bug"
    // finds either word, and a literal bar or parenthesis has to be escaped.
    gitOptions.extendedRegexSyntax = true;
    gitOptions.followRenames = options.followsRenames;
    gitOptions.verifiesGPGSignatures = options.verifiesGPGSignatures;
    gitOptions.omitsRefNames = options.omitsRefNames;
    gitOptions.rightSideWithoutCopies = options.showsRightSideWithoutCopies;
    return gitOptions;
}

QString VLGitHelpers::shortStringRepresentationForFileStatus(VLGitFileStatus status)
{
    // Not in the table, so it is answered here. It shares its letter with Modified, and reading
    // "M" back gives Modified.
    if (status == VLGitFileStatus::DirtySubmodule)
        return QStringLiteral("M");
    for (const StatusLetter& entry : statusLetters) {
        if (entry.status == status)
            return QLatin1String(entry.letter);
    }
    return {};
}

VLGitFileStatus VLGitHelpers::fileStatusFromShortStringRepresentation(const QString& letter)
{
    // Accepted on input only; the opposite function never produces "*".
    if (letter == QLatin1String("*"))
        return VLGitFileStatus::DirtySubmodule;
    // Compares the whole string: "MM" or an empty string matches nothing and gives None. Unchanged
    // is a single space, so input must not be trimmed beforehand.
    for (const StatusLetter& entry : statusLetters) {
        if (letter == QLatin1String(entry.letter))
            return entry.status;
    }
    return VLGitFileStatus::None;
}

QString VLGitHelpers::stringRepresentationForFileStatus(VLGitFileStatus status)
{
    switch (status) {
    case VLGitFileStatus::Untracked:
        return QStringLiteral("Untracked");
    case VLGitFileStatus::Ignored:
        return QStringLiteral("Ignored");
    case VLGitFileStatus::Unchanged:
        return QStringLiteral("Unchanged");
    case VLGitFileStatus::Added:
        return QStringLiteral("Added");
    case VLGitFileStatus::Copied:
        return QStringLiteral("Copied");
    case VLGitFileStatus::Modified:
        return QStringLiteral("Modified");
    case VLGitFileStatus::Renamed:
        return QStringLiteral("Renamed");
    case VLGitFileStatus::TypeChanged:
        return QStringLiteral("TypeChanged");
    case VLGitFileStatus::Deleted:
        return QStringLiteral("Deleted");
    case VLGitFileStatus::Unmerged:
        return QStringLiteral("Unmerged");
    case VLGitFileStatus::DirtySubmodule:
        return QStringLiteral("Dirty (Submodule working tree contains local changes)");
    // None has no text and yields a null string, unlike the merge modes, whose fallback is
    // "(None)".
    case VLGitFileStatus::None:
        break;
    }
    return {};
}

QString VLGitHelpers::stringRepresentationForMergeMode(VLGitMergeMode mode)
{
    switch (mode) {
    case VLGitMergeMode::VLGitMergeModeMerge:
        return QStringLiteral("VLGitMergeModeMerge");
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
        return QStringLiteral("VLGitMergeModeMergeSquash");
    case VLGitMergeMode::VLGitMergeModeRebase:
        return QStringLiteral("VLGitMergeModeRebase");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return QStringLiteral("VLGitMergeModeCherryPick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return QStringLiteral("VLGitMergeModeRevert");
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return QStringLiteral("VLGitMergeModeApplyPatches");
    // Shares the fallback text with None, so the two cannot be told apart in the result.
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
    case VLGitMergeMode::None:
        break;
    }
    return QStringLiteral("(None)");
}

std::optional<QString> VLGitHelpers::stringRepresentationForPullRequestAvailability(int availability)
{
    // The position is the availability's number, so the order must follow that numbering: 0 is
    // "None" and 7 is "Configured".
    static const char* const texts[] = {
        "None",           "ServiceRepositoryMissing", "ServiceUnsupported", "AccountUnconfigured",
        "AccountInvalid", "AccountOffline",           "NoAccount",          "Configured"};
    // With eight texts, -1 and 8 give no value, which differs from the text "None" for 0. The size
    // is cast to int to keep the comparison signed.
    if (availability < 0 || availability >= int(std::size(texts)))
        return std::nullopt;
    return QString::fromLatin1(texts[availability]);
}

bool VLGitHelpers::filePathRepresentsImageType(const QString& path)
{
    static const char* const imageTypes[] = {"image/heic", "image/heif", "image/bmp", "image/tiff",
                                             "image/jp2",  "image/jpeg", "image/png", "image/gif"};
    // Judges by the name alone, so the file need not exist and its contents are not read. "a.png"
    // counts as an image, while "a.svg" has a type outside the list and does not.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return std::any_of(std::begin(imageTypes), std::end(imageTypes),
                       [&](const char* imageType) { return type.name() == QLatin1String(imageType); });
}

bool VLGitHelpers::changesetEntryRepresentsImageType(const VLGitChangesetEntry& entry)
{
    // Needs no file on disk, so an entry for a deleted image is recognised too.
    return filePathRepresentsImageType(entry.filePath);
}

bool VLGitHelpers::itemAtPathIsAliasOrSymlink(const QString& path)
{
    // Asks about the item itself and not its target, so a dangling link still counts.
    return QFileInfo(path).isSymLink();
}

// True for a plain directory as well; combine it with itemAtPathIsAliasOrSymlink() to know that a
// link is involved.
bool VLGitHelpers::itemAtPathIsDirectoryAlias(const QString& path)
{
    // Follows a symbolic link to what it names; a dangling link is no directory.
    return QFileInfo(path).isDir();
}

std::optional<QUrl> VLGitHelpers::rootURLForGitRepositoryAtURL(const QUrl& fileURL, ErrorPtr* error)
{
    // The path is taken with toLocalFile(), which yields an empty string for a URL that is not
    // local.
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(fileURL.toLocalFile());
    if (!repository.isValid()) {
        // The error is written on this path only; after success the caller's pointer holds what it
        // held before.
        setError(error, VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitInvalidRepositoryError));
        return std::nullopt;
    }
    // A bare repository has no working tree, so its Git directory stands as the root.
    return QUrl::fromLocalFile(repository.isBare() ? repository.gitDirectoryPath()
                                                   : repository.workingTreeDirectoryPath());
}

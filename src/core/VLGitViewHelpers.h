#pragma once

#include <QDateTime>

#include "VLGitEnumerations.h"

#include <QString>
#include <QStringList>
#include <optional>

class VLGitBranch;
class VLGitRef;
class VLGitRemoteActivity;
class VLGitRepository;
enum class VLGitRemoteOperationType;

// Texts, colours and icon names that views show for Git values. Colours are "#rrggbb" texts and
// icons resource names, so that this stays free of view code. Main thread for the record titles.
inline constexpr char VLUserDefaultsDateFormat[] = "VLUserDefaultsDateFormat";
inline constexpr char VLUserDefaultsDateFormatAbsolute[] = "VLUserDefaultsDateFormatAbsolute";
inline constexpr char VLUserDefaultsDateFormatRelative[] = "VLUserDefaultsDateFormatRelative";

class VLGitViewHelpers {
public:
    enum class DateFormatStyle { Absolute, Relative };
    // The short date in the user's locale (and the time of day when asked), or how long ago it was.
    static QString localizedStringValueFromDate(const QDateTime& date, DateFormatStyle style,
                                                bool includesTime,
                                                const QDateTime& now = QDateTime::currentDateTime());
    // The style the user chose under Preferences ▸ General ▸ Dates.
    static DateFormatStyle userDateFormatStyle();

    // The bookmark's name when it has one, else the repository's own name.
    static QString displayTitleForRepository(const VLGitRepository& repository);
    // The end of the folder's path, from its parent down, that no other of these folders ends with:
    // what tells apart repositories shown under one name ("work/app" and "old/app"). Empty when
    // no other folder is given.
    static QString distinguishingFolder(const QString& folder, const QStringList& otherFolders);
    // The distinguishing folder among the other bookmarked repositories of the same display title;
    // empty when no other bookmark shares it.
    static QString distinguishingFolderForRepository(const VLGitRepository& repository);
    // The display title followed by the HEAD branch's title in parentheses.
    static QString navigationBarTitleForRepository(const VLGitRepository& repository);
    static QString displayTitleForRef(const VLGitRef& ref);
    // "<short hash> (detached)" for a detached HEAD, else the branch's name.
    static QString displayTitleForBranch(const VLGitBranch& branch);
    // "rebasing <branch>" while a rebase of that branch holds HEAD detached, as git's status says;
    // else the HEAD branch's title. Empty without a HEAD branch.
    static QString displayTitleForHEADOfRepository(const VLGitRepository& repository);
    // "rebasing <branch>" while a rebase of that branch holds HEAD detached; empty otherwise.
    static QString rebasingTitleForRepository(const VLGitRepository& repository);
    static QString shortCommitHashFromCommitHash(const QString& commitHash);
    // A name that opens a sentence, marked so that the sentence still reads left to right when the
    // name is in a right-to-left script (the name keeps its own direction); any other name as it is.
    static QString nameOpeningSentence(const QString& name);

    // The lower-case word of the status, translated; empty for a dirty submodule and unknown values.
    static QString displayTitleForFileStatus(VLGitFileStatus status);

    static std::optional<QString> iconForRemoteActivityOperationType(VLGitRemoteOperationType type);
    // A refspec's refs by the names the user knows them by: "main" for "refs/heads/main" or
    // "refs/heads/main:refs/heads/main", "topic:release" where the sides differ, "+" kept.
    static QString displayTitleForRefSpec(const QString& refSpec);
    // The action, the remote's name, the refspec and "cancelled" or "failed" ("partly refused" for a
    // failed run that still went through in part), joined by spaces; the refspec by its display title.
    static QString titleForRemoteActivity(const VLGitRemoteActivity& activity,
                                          bool wentPartlyThrough = false);
    // The same with the refspec as git was given it.
    static QString fullTitleForRemoteActivity(const VLGitRemoteActivity& activity,
                                              bool wentPartlyThrough = false);
};

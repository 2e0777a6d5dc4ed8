/*
 * Declares the names under which the finder's progress is announced and the static functions that
 * post them. Search, gathering and processing each have a start and a stop, and a separate event
 * reports results. Observers register with the same constants, so a name and its posting function
 * must stay in step.
 */
#pragma once

#include <QList>
#include <QUrl>
#include <optional>

inline constexpr char VLGitRepositoryFinderDidStartSearchingNotification[] =
    "VLGitRepositoryFinderDidStartSearchingNotification";
inline constexpr char VLGitRepositoryFinderDidStopSearchingNotification[] =
    "VLGitRepositoryFinderDidStopSearchingNotification";
// This event and the start and stop of processing are the ones VLGitRepositoryFinderObserver
// passes on.
inline constexpr char VLGitRepositoryFinderDidStartGatheringNotification[] =
    "VLGitRepositoryFinderDidStartGatheringNotification";
inline constexpr char VLGitRepositoryFinderDidStopGatheringNotification[] =
    "VLGitRepositoryFinderDidStopGatheringNotification";
inline constexpr char VLGitRepositoryFinderDidStartProcessingNotification[] =
    "VLGitRepositoryFinderDidStartProcessingNotification";
// The one event here whose user info can hold data, under the key below.
inline constexpr char VLGitRepositoryFinderDidUpdateResultsNotification[] =
    "VLGitRepositoryFinderDidUpdateResultsNotification";
inline constexpr char VLGitRepositoryFinderDidStopProcessingNotification[] =
    "VLGitRepositoryFinderDidStopProcessingNotification";
// The URLs one batch found, as a list of QUrl values.
inline constexpr char VLGitRepositoryFinderNotificationUserInfoRepositoryURLsKey[] =
    "VLGitRepositoryFinderNotificationUserInfoRepositoryURLsKey";

// Posts the finder's notifications on the default centre without a sender, on the calling thread.
class VLGitRepositoryFinderNotificationManager {
public:
    static void postDidStartSearchingNotification();
    static void postDidStopSearchingNotification();
    static void postDidStartGatheringNotification();
    static void postDidStopGatheringNotification();
    static void postDidStartProcessingNotification();
    // Without a value the event is posted with empty user info, so a receiver must cope with a
    // missing key.
    static void postDidUpdateResultsNotificationWithRepositoryURLs(const std::optional<QList<QUrl>>& repositoryURLs);
    static void postDidStopProcessingNotification();
};

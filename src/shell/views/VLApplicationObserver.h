#pragma once

#include "KDObserver.h"
#include "VLApplicationObserving.h"

#include <memory>

// Application notifications on the default center. The observer itself posts those the GUI
// application reports (activation, hiding, screens, termination); the application shell posts the
// launching ones from its start-up, and update passes are posted by whoever drives them.
inline constexpr char VLApplicationDidBecomeActiveNotification[] = "VLApplicationDidBecomeActiveNotification";
inline constexpr char VLApplicationDidHideNotification[] = "VLApplicationDidHideNotification";
inline constexpr char VLApplicationDidFinishLaunchingNotification[] =
    "VLApplicationDidFinishLaunchingNotification";
inline constexpr char VLApplicationDidResignActiveNotification[] = "VLApplicationDidResignActiveNotification";
inline constexpr char VLApplicationDidUnhideNotification[] = "VLApplicationDidUnhideNotification";
inline constexpr char VLApplicationDidUpdateNotification[] = "VLApplicationDidUpdateNotification";
inline constexpr char VLApplicationWillBecomeActiveNotification[] =
    "VLApplicationWillBecomeActiveNotification";
inline constexpr char VLApplicationWillHideNotification[] = "VLApplicationWillHideNotification";
inline constexpr char VLApplicationWillFinishLaunchingNotification[] =
    "VLApplicationWillFinishLaunchingNotification";
inline constexpr char VLApplicationWillResignActiveNotification[] =
    "VLApplicationWillResignActiveNotification";
inline constexpr char VLApplicationWillUnhideNotification[] = "VLApplicationWillUnhideNotification";
inline constexpr char VLApplicationWillUpdateNotification[] = "VLApplicationWillUpdateNotification";
inline constexpr char VLApplicationWillTerminateNotification[] = "VLApplicationWillTerminateNotification";
inline constexpr char VLApplicationDidChangeScreenParametersNotification[] =
    "VLApplicationDidChangeScreenParametersNotification";

// Hands the application notifications to its delegate (held weakly) between startObserving and
// stopObserving.
class VLApplicationObserver : public KDObserver {
public:
    static std::unique_ptr<VLApplicationObserver>
    observerWithDelegate(const std::weak_ptr<VLApplicationObserving>& delegate);
    explicit VLApplicationObserver(std::weak_ptr<VLApplicationObserving> delegate);

    std::shared_ptr<VLApplicationObserving> delegate() const { return m_delegate.lock(); }

protected:
    void registerObservers() override;

private:
    std::weak_ptr<VLApplicationObserving> m_delegate;
};

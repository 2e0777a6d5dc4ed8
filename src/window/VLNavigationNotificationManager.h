/*
 * Names the two navigation notices and declares the shared object that posts them, so poster and
 * observer build their strings from the same constants.
 */
#pragma once

class VLNavigationController;

// Posted with the navigation controller as sender, without user info.
inline constexpr char VLNavigationURLDidChangeNotification[] = "VLNavigationURLDidChangeNotification";
inline constexpr char VLNavigationPathComponentsDidChangeNotification[] =
    "VLNavigationPathComponentsDidChangeNotification";

class VLNavigationNotificationManager {
public:
    static VLNavigationNotificationManager& sharedManager();
    // The address of the reference becomes the sender.
    void postNavigationURLDidChangeNotification(const VLNavigationController& navigationController);
    void
    postNavigationPathComponentsDidChangeNotification(const VLNavigationController& navigationController);
};

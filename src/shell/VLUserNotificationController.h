#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

inline constexpr char VLUserNotificationTypeKey[] = "VLUserNotificationTypeKey";
inline constexpr char VLCloneFinishedUserNotificationIdentifier[] =
    "VLCloneFinishedUserNotificationIdentifier";

// Posts desktop notifications through the session bus's notification service
// (org.freedesktop.Notifications). Delivery is asynchronous and failures are not reported.
class VLUserNotificationController {
public:
    static VLUserNotificationController& sharedController();

    // The subtitle and the informative text make the body, one line each. The type under
    // VLUserNotificationTypeKey becomes the notification's category.
    void postUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                       const QString& informativeText = {}, const QVariantMap& userInfo = {});
    // git's warning of the clone, when it gave one, follows the text: it may mean nothing was
    // checked out.
    void postCloneFinishedUserNotificationRemoteURL(const QUrl& remoteURL, const QUrl& repositoryURL,
                                                    const QString& gitWarning = {});

private:
    VLUserNotificationController() = default;
};

#pragma once

#include <QString>
#include <QVariantMap>

// Receives the user notifications that actions raise; the repository controller adopts it.
class VLActionNotificationDelegate {
public:
    virtual ~VLActionNotificationDelegate() = default;
    virtual void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                                  const QString& informativeText,
                                                  const QVariantMap& userInfo) = 0;
};

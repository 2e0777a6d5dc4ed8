#pragma once

#include <QString>
#include <QUrl>

// Opens the navigation URLs of one navigation controller: the main window controller.
class VLNavigationHandler {
public:
    virtual ~VLNavigationHandler() = default;
    virtual void openNavigationURL(const QUrl& URL) = 0;
    virtual QString navigationIdentifier() const = 0;
};

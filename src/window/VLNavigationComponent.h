#pragma once

#include "VLNavigationPathComponent.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// A navigable view: its kind ("mainView.Repository.History"), where it is and how that place shows
// as a path. The navigation controller holds a component weakly, through its handle.
class VLNavigationComponent {
public:
    virtual ~VLNavigationComponent() = default;

    virtual QString navigationIdentifier() const = 0;
    // Empty while the view lacks what its URL needs.
    virtual QUrl navigationURL() const = 0;
    virtual std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const = 0;

    std::weak_ptr<VLNavigationComponent* const> navigationComponentHandle() const { return m_handle; }

private:
    const std::shared_ptr<VLNavigationComponent* const> m_handle =
        std::make_shared<VLNavigationComponent* const>(this);
};

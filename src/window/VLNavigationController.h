#pragma once

#include "VLNavigationPathComponent.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class VLNavigationComponent;
class VLNavigationControllerDelegate;
class VLNavigationHandler;

// A window's navigation: the view on screen (its component), its URL and path, and the back and
// forward list of the URLs shown. Opening goes through the handler (the window controller). Main
// thread only.
class VLNavigationController {
public:
    // A new controller under a new UUID, registered with the shared manager.
    static std::shared_ptr<VLNavigationController> navigationController();
    VLNavigationController();

    const QString& identifier() const { return m_identifier; }
    VLNavigationHandler* navigationHandler() const { return m_navigationHandler; }
    void setNavigationHandler(VLNavigationHandler* handler) { m_navigationHandler = handler; }
    VLNavigationControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLNavigationControllerDelegate* delegate) { m_delegate = delegate; }

    const QUrl& navigationURL() const { return m_navigationURL; }
    VLNavigationComponent* navigationComponent() const;
    const std::optional<QList<VLNavigationPathComponent>>& currentPathComponents() const
    {
        return m_currentPathComponents;
    }
    // The component's path, none when it reports none or an empty one.
    std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const;
    const QList<QUrl>& navigationURLs() const { return m_navigationURLs; }
    qsizetype navigationIndex() const { return m_navigationIndex; }
    bool isBackForwardEvent() const { return m_backForwardEvent; }
    bool canNavigateBack() const;
    bool canNavigateForward() const;

    // A view calls this each time it has been shown. One without a URL gives only its path, and
    // one without either is ignored.
    void registerNavigationComponent(VLNavigationComponent& component);
    // A view of the registered kind whose URL or path may have changed; false for another kind.
    bool reload(VLNavigationComponent& component);
    void update();
    void openNavigationURL(const QUrl& URL);
    void openPreviousNavigationURL();
    void openNextNavigationURL();

private:
    void updateNavigationURL(VLNavigationComponent& component);
    void updatePathComponents();
    bool pathComponentsChanged() const;
    void openNavigationURLAtIndex(qsizetype index);

    QString m_identifier;
    VLNavigationHandler* m_navigationHandler = nullptr;
    VLNavigationControllerDelegate* m_delegate = nullptr;
    QUrl m_navigationURL;
    std::weak_ptr<VLNavigationComponent* const> m_navigationComponent;
    std::optional<QList<VLNavigationPathComponent>> m_currentPathComponents;
    QUrl m_lastNavigationURL;
    QList<QUrl> m_navigationURLs;
    qsizetype m_navigationIndex = 0;
    bool m_backForwardEvent = false;
};

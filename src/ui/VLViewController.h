#pragma once

#include "KDViewController.h"
#include "VLKeyEventObserving.h"
#include "VLStateManager.h"
#include "VLUserDefaultsKeyObserving.h"
#include "VLWindowObserving.h"

#include <memory>

class UserDefaults;
class VLKeyEventObserver;
class VLKeyPathObserver;
class VLUserDefaultsKeyObserver;
class VLWindowObserver;

inline constexpr char VLViewStateViewAppearedKey[] = "viewAppeared";
// The repository's uuid, in the view state of the views and selectors bound to one repository.
inline constexpr char VLViewStateRepositoryKey[] = "repository";
// The window property under which a window controller names its navigation controller.
inline constexpr char VLWindowNavigationIdentifierProperty[] = "VLNavigationIdentifier";

// Base of our view controllers. update runs the view-state cycle: prepareForUpdate, then
// updateViewState writes the new values into the view state; only when that has changes is it
// locked, updateViewComponents applies the changed keys, and it is unlocked and committed before
// viewDidUpdate. Subclasses extend the hooks, calling the base first.
//
// The controller is the party of its own observers, each made on first use and started and stopped
// by the subclass; all of them stop when the controller goes.
class VLViewController : public KDViewController,
                         public VLUserDefaultsKeyObserving,
                         public VLWindowObserving,
                         public VLKeyEventObserving {
    Q_OBJECT
public:
    explicit VLViewController(QObject* parent = nullptr);
    ~VLViewController() override;

    // The class name unless another identifier was set.
    QString identifier() const;
    void setIdentifier(const QString& identifier);

    // The object the controller presents, set by its opener (a badge gives its popover the item's).
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    VLStateManager& viewState() { return m_viewState; }
    // Between viewDidAppear and viewWillDisappear, with the view in a window.
    bool isViewAppeared() const;
    UserDefaults& userDefaults() const;
    // The identifier of the navigation controller the controller belongs to: the one set, else the
    // one its window names (then kept); empty before either exists.
    QString navigationControllerIdentifier();
    void setNavigationControllerIdentifier(const QString& identifier)
    {
        m_navigationControllerIdentifier = identifier;
    }

    // Observes the controller's own properties.
    VLKeyPathObserver& keyPathObserver();
    // Calls userDefaultsDidChangeKey for the keys it is given.
    VLUserDefaultsKeyObserver& userDefaultsObserver();
    // Of the view's window: null until the view has appeared, dropped when it has disappeared.
    VLWindowObserver* windowObserver();
    VLKeyEventObserver& keyEventObserver();

    void update() override;

protected:
    virtual void prepareForUpdate() {}
    // The base writes "viewAppeared".
    virtual void updateViewState();
    virtual void updateViewComponents() {}
    virtual void viewDidUpdate() {}
    // Runs once, as the view loads (a constructor cannot reach the subclass), so that handlers
    // registered here on keyPathObserver see every later change; empty in the base.
    virtual void registerKeyPathObservers() {}

    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

private:
    // The observers hold their party weakly; this never owns the controller.
    std::shared_ptr<VLViewController> m_observingSelf;
    std::unique_ptr<VLKeyPathObserver> m_keyPathObserver;
    std::unique_ptr<VLUserDefaultsKeyObserver> m_userDefaultsObserver;
    std::unique_ptr<VLWindowObserver> m_windowObserver;
    std::unique_ptr<VLKeyEventObserver> m_keyEventObserver;
    bool m_registeredKeyPathObservers = false;
    VLStateManager m_viewState;
    QString m_identifier;
    QString m_navigationControllerIdentifier;
    QVariant m_representedObject;
    bool m_viewAppeared = false;
};

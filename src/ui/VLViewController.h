#pragma once

#include "KDViewController.h"
#include "VLStateManager.h"

class UserDefaults;

inline constexpr char VLViewStateViewAppearedKey[] = "viewAppeared";

// Base of our view controllers. update runs the view-state cycle: prepareForUpdate, then
// updateViewState writes the new values into the view state; only when that has changes is it
// locked, updateViewComponents applies the changed keys, and it is unlocked and committed before
// viewDidUpdate. Subclasses extend the hooks, calling the base first.
class VLViewController : public KDViewController {
    Q_OBJECT
public:
    explicit VLViewController(QObject* parent = nullptr);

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

    void update() override;

protected:
    virtual void prepareForUpdate() {}
    // The base writes "viewAppeared".
    virtual void updateViewState();
    virtual void updateViewComponents() {}
    virtual void viewDidUpdate() {}

    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    VLStateManager m_viewState;
    QString m_identifier;
    QVariant m_representedObject;
    bool m_viewAppeared = false;
};

#pragma once

#include "KDResponder.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// Owns one view (a QWidget made on first use by loadView) and runs its life cycle: load, then
// appear and disappear as the view is shown and hidden. The view is deleted with the controller
// unless a parent widget took it over. A view controller is a responder of its view's window.
class KDViewController : public QObject, public KDResponder {
    Q_OBJECT
public:
    explicit KDViewController(QObject* parent = nullptr);
    ~KDViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    void loadViewIfNeeded();
    QWidget* window() const;
    // The controller whose view the widget is, or null.
    static KDViewController* viewControllerForView(const QWidget* widget);

    bool needsUpdate() const { return m_needsUpdate; }
    // Marks the controller for update; one queued updateIfNeeded coalesces many marks.
    void setNeedsUpdate(bool needsUpdate);
    void updateIfNeeded();
    // Subclasses extend; the base clears needsUpdate.
    virtual void update();

protected:
    // Makes the view; the base makes a plain widget.
    virtual QWidget* loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    bool m_needsUpdate = false;
    bool m_updateScheduled = false;
    bool m_appeared = false;
};

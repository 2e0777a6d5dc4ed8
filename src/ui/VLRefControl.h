#pragma once

#include "VLStateManager.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QMenu;
class QToolButton;
class VLRefControlDividerView;

// A ref and, beside it, the ref it tracks: a button with the ref's name, a chevron, and a button
// with the tracking ref's name, each with an optional menu and tooltip. Inputs apply on `update`,
// which touches only the parts whose inputs changed; the parts are laid out again only when a
// name changed. When space is short the tracking button is squeezed first.
class VLRefControl : public QWidget {
    Q_OBJECT
public:
    explicit VLRefControl(QWidget* parent = nullptr);
    ~VLRefControl() override;

    // None keeps what the ref button shows.
    void setRefName(const std::optional<QString>& refName) { m_refName = refName; }
    void setRefMenu(QMenu* menu);
    void setRefToolTip(const QString& toolTip) { m_refToolTip = toolTip; }
    // None hides the chevron and the tracking button.
    void setTrackingRefName(const std::optional<QString>& trackingRefName) { m_trackingRefName = trackingRefName; }
    void setTrackingRefMenu(QMenu* menu);
    void setTrackingRefToolTip(const QString& toolTip) { m_trackingRefToolTip = toolTip; }
    void update();

    QToolButton* refButton();
    QToolButton* trackingRefButton();
    VLRefControlDividerView* dividerView();
    bool showsRefButton() const;
    bool showsTrackingRefButton() const;
    bool showsButtonMenus() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    static void updateButton(QToolButton* button, const QString& name, QMenu* menu, const QString& toolTip);
    void applyTrackingRefButtonColor();
    void rebuildSubviews();

    std::optional<QString> m_refName;
    QPointer<QMenu> m_refMenu;
    QString m_refToolTip;
    std::optional<QString> m_trackingRefName;
    QPointer<QMenu> m_trackingRefMenu;
    QString m_trackingRefToolTip;
    QToolButton* m_refButton = nullptr;
    QToolButton* m_trackingRefButton = nullptr;
    VLRefControlDividerView* m_dividerView = nullptr;
    QHBoxLayout* m_layout = nullptr;
    VLStateManager m_viewState;
};

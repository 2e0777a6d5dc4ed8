#pragma once

#include <QPointer>
#include <QWidget>

class VLActionBarView;
class VLSeparator;

// The bar at the top of a repository's detail views: a one-point border along its foot and, where
// the view allows it, an action bar that shows while the pointer is over the header of the active
// window. The view that holds the header lays out its contents and connects the action bar.
class VLRepositoryHeaderView : public QWidget {
public:
    explicit VLRepositoryHeaderView(QWidget* parent = nullptr);

    bool drawsBottomBorder() const { return m_drawsBottomBorder; }
    // Turning it off removes the border for good; turning it on again does not bring it back.
    void setDrawsBottomBorder(bool drawsBottomBorder);
    bool canShowActionBar() const { return m_canShowActionBar; }
    // Off hides the action bar at once.
    void setCanShowActionBar(bool canShowActionBar);
    // The bar keeps its place in the layout while hidden, so the header's other contents never shift.
    void setActionBarView(VLActionBarView* actionBarView);
    // Off gives the hidden bar's place to the other contents; the shown bar takes it back from them.
    void setKeepsActionBarRoomWhileHidden(bool keepsRoom);

    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void hideActionBarAtOnce();
    void updateActionBarRoom();

    bool m_drawsBottomBorder = true;
    bool m_canShowActionBar = false;
    bool m_keepsActionBarRoomWhileHidden = true;
    QPointer<VLActionBarView> m_actionBarView;
    VLSeparator* m_bottomBorderView = nullptr;
};

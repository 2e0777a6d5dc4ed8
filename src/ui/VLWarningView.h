#pragma once

#include "NotificationCenter.h"
#include "VLWarningAction.h"

#include <QIcon>
#include <QWidget>
#include <memory>

class QBoxLayout;
class QLabel;
class VLActionBarView;

// A bar with an icon, a message and the actions as buttons. It is at least 33 points high while
// it has a message and is not hidden, else 0, so that it can sit in a layout at all times; a
// message wider than the space beside the buttons wraps, and the bar grows to show all its lines;
// where a word of it would not fit beside them, or it would take more lines there than alone in its
// row, the buttons go below it.
class VLWarningView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 33;

    explicit VLWarningView(QWidget* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    QList<std::shared_ptr<VLWarningAction>> actions() const { return m_actions; }
    void setActions(const QList<std::shared_ptr<VLWarningAction>>& actions) { m_actions = actions; }
    // None shows the general warning image.
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    bool drawsTopBorder() const { return m_drawsTopBorder; }
    void setDrawsTopBorder(bool draws);
    bool drawsBottomBorder() const { return m_drawsBottomBorder; }
    void setDrawsBottomBorder(bool draws);

    void updateWithMessage(const QString& message, const QList<std::shared_ptr<VLWarningAction>>& actions,
                           const QIcon& icon = {});
    // Rebuilds the bar from message, actions and icon.
    void update();
    // Clears message, actions and icon.
    void reset();
    void show();
    void hide();

    VLActionBarView* actionBar() const { return m_actionBar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int currentHeight() const;
    int actionsWidth() const;
    bool needsActionsBelowMessage() const;
    void placeActions();
    // The message's colour and the image are the appearance's: a new one takes them again.
    void applyViewStyles();

    QString m_message;
    QList<std::shared_ptr<VLWarningAction>> m_actions;
    QIcon m_icon;
    bool m_drawsTopBorder = false;
    bool m_drawsBottomBorder = false;
    bool m_hidden = false;
    bool m_actionsBelowMessage = false;

    QBoxLayout* m_layout = nullptr;
    QBoxLayout* m_rowLayout = nullptr;
    QLabel* m_iconLabel;
    QLabel* m_messageLabel;
    VLActionBarView* m_actionBar;
    ObserverToken m_viewStylesObserver;
};

#pragma once

#include <QWidget>

class QAction;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QPropertyAnimation;
class VLHistoryCommitActionButton;

// The strip of commit action buttons under a commit's header: segments side by side, centred,
// only the outer ends rounded. Each button triggers its action; it fades in and out with the
// pointer over the detail.
class VLHistoryCommitActionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 22;
    static constexpr int fadeDuration = 150; // milliseconds

    explicit VLHistoryCommitActionView(QWidget* parent = nullptr);

    void removeAllActionButtons();
    // The button follows the action's enabled state.
    VLHistoryCommitActionButton* addActionButtonWithTitle(const QString& title, QAction* action);
    QList<VLHistoryCommitActionButton*> actionButtons() const;
    void showActionButtons();
    void hideActionButtons();
    qreal opacity() const;

private:
    void updateButtonStyles();
    void fadeTo(qreal opacity);

    QHBoxLayout* m_itemsLayout = nullptr;
    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
    QPropertyAnimation* m_fade = nullptr;
};

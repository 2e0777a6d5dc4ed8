#pragma once

#include <QToolButton>

class VLAvatarImageView;

// A borderless button showing an avatar; a click pops its menu up just below the image. With the
// keyboard on it, a ring goes round a slightly smaller avatar, as the image covers the whole button.
class VLAvatarImageButton : public QToolButton {
    Q_OBJECT
public:
    explicit VLAvatarImageButton(QWidget* parent = nullptr);

    VLAvatarImageView* avatarView() const { return m_avatarView; }
    void setAvatarName(const QString& name);
    void setGravatarEmailAddress(const QString& address);
    void update();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutAvatarView();

    VLAvatarImageView* m_avatarView;
};

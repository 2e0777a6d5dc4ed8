#pragma once

#include <QToolButton>

class VLAvatarImageView;

// A borderless button showing an avatar; a click pops its menu up just below the image.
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

private:
    VLAvatarImageView* m_avatarView;
};

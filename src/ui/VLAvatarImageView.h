#pragma once

#include <QImage>
#include <QRectF>
#include <QUrl>
#include <QWidget>

class QPainter;

// A person's avatar: the picture from a custom address or looked up by e-mail address (when the
// user allows the lookup), loaded in the background; until then, or without one, the placeholder
// image when one is set, else the initials of the avatar name on a round placeholder.
class VLAvatarImageView : public QWidget {
    Q_OBJECT
public:
    explicit VLAvatarImageView(QWidget* parent = nullptr);

    QString avatarName() const { return m_avatarName; }
    void setAvatarName(const QString& name);
    QString gravatarEmailAddress() const { return m_gravatarEmailAddress; }
    void setGravatarEmailAddress(const QString& address);
    QUrl customAvatarImageURL() const { return m_customAvatarImageURL; }
    void setCustomAvatarImageURL(const QUrl& url);
    QSize preferredMaxLayoutSize() const { return m_preferredMaxLayoutSize; }
    void setPreferredMaxLayoutSize(const QSize& size);
    QImage image() const { return m_image; }
    QImage placeholderImage() const { return m_placeholderImage; }
    void setPlaceholderImage(const QImage& image);
    // Shown as the tool tip instead of the name and address (empty: those), by a view that says
    // whose avatar it is.
    void setToolTipText(const QString& text) { m_toolTipText = text; }

    // Applies the values; does nothing while the view is not shown (it updates when it shows).
    void update();

    QSize sizeHint() const override;
    // Up to two letters: the first of the first and of the last word.
    static QString initialsForName(const QString& name);
    // The image in a circle, or without one the initials of the name on a round placeholder; for
    // rows that paint their avatars themselves.
    static void paintAvatar(QPainter& painter, const QRectF& circle, const QImage& image,
                            const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadImage();

    QString m_avatarName;
    QString m_gravatarEmailAddress;
    QUrl m_customAvatarImageURL;
    QSize m_preferredMaxLayoutSize{32, 32};
    QImage m_image;
    QImage m_placeholderImage;
    QString m_toolTipText;
    QUrl m_loadedURL;
    bool m_hasLoadedURL = false;
};

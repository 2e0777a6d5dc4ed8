#pragma once

#include "KDOwnedWidget.h"
#include "NotificationCenter.h"
#include "VLEmptyViewButton.h"
#include "VLViewController.h"

#include <QIcon>
#include <vector>

class QLabel;
class QHBoxLayout;
class VLEmptyView;

// A placeholder: an icon, a title, a description and buttons in a row under them, centred.
class VLEmptyViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLEmptyViewController(QObject* parent = nullptr);

    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text);
    QString descriptionText() const { return m_descriptionText; }
    void setDescriptionText(const QString& text);
    QIcon iconImage() const { return m_iconImage; }
    // A null icon shows no icon.
    void setIconImage(const QIcon& icon);
    // Replaces the buttons; none shows none.
    void setButtons(std::vector<std::unique_ptr<VLEmptyViewButton>> buttons);
    QList<VLEmptyViewButton*> buttons() const;
    // Gives a pane's own label the look of this placeholder's title (the current appearance's).
    static void styleAsTitle(QLabel* label);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void applyViewStyles();

    QString m_titleText;
    QString m_descriptionText;
    QIcon m_iconImage;
    std::vector<KDOwnedWidget<VLEmptyViewButton>> m_buttons;
    int m_buttonsGeneration = 0;

    VLEmptyView* m_emptyView = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QHBoxLayout* m_buttonsLayout = nullptr;
    ObserverToken m_viewStylesObserver;
};

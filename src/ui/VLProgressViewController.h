/*
 * Keeps the inputs of a progress panel as plain values beside pointers to the widgets that present
 * them. The setters take the inputs, the overridden view methods belong to the base class's
 * loading and updating cycle, and a cancel is reported through the delegate.
 */
#pragma once

#include "VLProgressViewControllerDelegate.h"
#include "VLViewController.h"

#include <QIcon>

class QLabel;
class QProgressBar;
class QPushButton;

// A progress panel: icon, title, a progress indicator, a message and a Cancel button. A progress
// value of 0 shows the indicator as indeterminate.
class VLProgressViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLProgressViewController(QObject* parent = nullptr);

    void setTitleText(const QString& text);
    void setIconImage(const QIcon& icon);
    void setMinProgressValue(double value);
    void setMaxProgressValue(double value);
    void setProgressValue(double value);
    void setProgressMessage(const QString& message);
    void setDelegate(VLProgressViewControllerDelegate* delegate) { m_delegate = delegate; }

    QProgressBar* progressIndicator();
    QPushButton* cancelButton();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    // Kept as a plain pointer that `setDelegate` stores without taking ownership, so the delegate
    // must outlive its use here.
    VLProgressViewControllerDelegate* m_delegate = nullptr;
    QString m_titleText;
    QIcon m_iconImage;
    // The range is in doubles while QProgressBar counts in ints: cut to an int, 0.5 of the default
    // 0 to 1 would become 0, so values need scaling first.
    double m_minProgressValue = 0;
    double m_maxProgressValue = 1;
    double m_progressValue = 0;
    QString m_progressMessage;

    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QProgressBar* m_progressIndicator = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

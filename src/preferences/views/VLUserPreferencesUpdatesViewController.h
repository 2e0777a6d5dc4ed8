#pragma once

#include "VLViewController.h"

#include <QPointer>

class QComboBox;
class QLabel;

// The Updates pane: the release channel, the interval of the automatic checks and when the last
// check ran, read anew each time the pane shows or its window becomes active.
class VLUserPreferencesUpdatesViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLUserPreferencesUpdatesViewController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void windowDidBecomeMain(const Notification& notification) override;

private:
    void loadReleaseChannels();
    void loadUpdateIntervals();
    void loadLastUpdatedValue();

    QPointer<QComboBox> m_releaseChannelPopUp;
    QPointer<QComboBox> m_updateIntervalPopUp;
    QPointer<QLabel> m_lastUpdateCheckDateLabel;
};

#pragma once

#include "VLViewController.h"

class VLAutocompleteStatusBarView;

// The status strip of a suggestion popup: what it is waiting for, or how many suggestions it has.
class VLAutocompleteStatusBarViewController : public VLViewController {
    Q_OBJECT
public:
    static constexpr int statusBarHeight = 24;

    explicit VLAutocompleteStatusBarViewController(QObject* parent = nullptr);

    VLAutocompleteStatusBarView* statusBar();
    QString statusText();
    void setStatusText(const QString& text);
    bool showsSpinningIndicator();
    // Shown, 16 wide and moving; or hidden and still.
    void setShowsSpinningIndicator(bool shows);

protected:
    QWidget* loadView() override;

private:
    VLAutocompleteStatusBarView* m_statusBar = nullptr;
};

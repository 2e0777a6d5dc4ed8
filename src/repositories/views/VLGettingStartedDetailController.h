#pragma once

#include "VLViewController.h"

// A page of the getting-started window: a headline over the page's own content. Next asks the
// page to keep what the user entered before the following page shows.
class VLGettingStartedDetailController : public VLViewController {
    Q_OBJECT
public:
    explicit VLGettingStartedDetailController(const QString& headline, QObject* parent = nullptr);

    const QString& headline() const { return m_headline; }
    virtual void didTriggeredNext() {}
    // Getting started ended, through to the end or by closing the window: the page hands on what
    // it kept.
    virtual void gettingStartedDidEnd() {}

Q_SIGNALS:
    // The page has something the user must read, such as a failed write: the window shows it again.
    void needsAttention();

protected:
    QWidget* loadView() override;
    // The page below the headline.
    virtual QWidget* loadContentView() = 0;

private:
    QString m_headline;
};

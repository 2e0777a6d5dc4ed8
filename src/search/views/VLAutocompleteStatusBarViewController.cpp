/*
 * Builds the strip on first use and passes text and busy state on to its widgets. The getters load
 * the view as well, so callers need no set-up order.
 */
#include "VLAutocompleteStatusBarViewController.h"

#include "VLAutocompleteStatusBarView.h"

#include <QLabel>
#include <QProgressBar>

namespace {

constexpr int SpinningIndicatorWidth = 16;

} // namespace

VLAutocompleteStatusBarViewController::VLAutocompleteStatusBarViewController(QObject* parent)
    : VLViewController(parent)
{
}

QWidget* VLAutocompleteStatusBarViewController::loadView()
{
    m_statusBar = new VLAutocompleteStatusBarView;
    m_statusBar->setFixedHeight(statusBarHeight);
    return m_statusBar;
}

VLAutocompleteStatusBarView* VLAutocompleteStatusBarViewController::statusBar()
{
    // The pointer is null until loadView() has run.
    loadViewIfNeeded();
    return m_statusBar;
}

QString VLAutocompleteStatusBarViewController::statusText()
{
    return statusBar()->statusTextField()->text();
}

void VLAutocompleteStatusBarViewController::setStatusText(const QString& text)
{
    statusBar()->statusTextField()->setText(text);
}

bool VLAutocompleteStatusBarViewController::showsSpinningIndicator()
{
    // Asks for the widget's own hidden flag, because isVisible() is also false while the popup
    // around it is not shown.
    return !statusBar()->spinningIndicator()->isHidden();
}

void VLAutocompleteStatusBarViewController::setShowsSpinningIndicator(bool shows)
{
    QProgressBar* indicator = statusBar()->spinningIndicator();
    // A busy bar moves while its range is empty.
    indicator->setRange(0, shows ? 0 : 1);
    // The width goes to zero together with the hiding.
    indicator->setFixedWidth(shows ? SpinningIndicatorWidth : 0);
    indicator->setVisible(shows);
}

/*
 * Shows an icon, a title, a progress bar with a message and a Cancel button. Setters only store a
 * value and mark the view as needing an update; updateViewState then condenses the values into the
 * view state, and updateViewComponents touches just the widgets whose entry changed. The widgets
 * exist only once loadView has run, so the accessors load the view first.
 */
#include "VLProgressViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both update methods use these keys: a value stored under one key and checked under another would
// not reach its widget.
constexpr char TitleTextKey[] = "titleText";
constexpr char IconImageKey[] = "iconImage";
constexpr char ProgressKey[] = "progress";
constexpr char ProgressMessageKey[] = "progressMessage";

constexpr int IconSize = 48;
// Progress is kept in whole thousandths, so a smaller step forward does not count as a change and
// leaves the bar alone.
constexpr int ProgressSteps = 1000;

} // namespace

VLProgressViewController::VLProgressViewController(QObject* parent)
    : VLViewController(parent)
{
}

void VLProgressViewController::setTitleText(const QString& text)
{
    m_titleText = text;
    setNeedsUpdate(true);
}

void VLProgressViewController::setIconImage(const QIcon& icon)
{
    m_iconImage = icon;
    setNeedsUpdate(true);
}

void VLProgressViewController::setMinProgressValue(double value)
{
    m_minProgressValue = value;
    setNeedsUpdate(true);
}

void VLProgressViewController::setMaxProgressValue(double value)
{
    m_maxProgressValue = value;
    setNeedsUpdate(true);
}

void VLProgressViewController::setProgressValue(double value)
{
    m_progressValue = value;
    setNeedsUpdate(true);
}

void VLProgressViewController::setProgressMessage(const QString& message)
{
    m_progressMessage = message;
    setNeedsUpdate(true);
}

QProgressBar* VLProgressViewController::progressIndicator()
{
    // The pointer is set in loadView, so without this a caller asking early would not get the bar.
    loadViewIfNeeded();
    return m_progressIndicator;
}

QPushButton* VLProgressViewController::cancelButton()
{
    loadViewIfNeeded();
    return m_cancelButton;
}

QWidget* VLProgressViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QHBoxLayout(view);
    m_iconLabel = new QLabel(view);
    m_iconLabel->setFixedSize(IconSize, IconSize);
    layout->addWidget(m_iconLabel, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    m_titleLabel = new QLabel(view);
    // Plain text, as a label left to detect the format could take a title or message containing
    // tags for rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_progressIndicator = new QProgressBar(view);
    m_progressIndicator->setTextVisible(false);
    m_messageLabel = new QLabel(view);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    column->addWidget(m_titleLabel);
    column->addWidget(m_progressIndicator);
    column->addWidget(m_messageLabel);
    layout->addLayout(column, 1);
    m_cancelButton = new QPushButton(tr("Cancel"), view);
    layout->addWidget(m_cancelButton, 0, Qt::AlignBottom);
    // The delegate is looked up at each click, so it may be set or cleared after the view was
    // loaded.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->progressViewControllerDidCancelAction(*this);
    });
    return view;
}

void VLProgressViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // Values may have been set before there were widgets to show them; this brings them in.
    update();
}

void VLProgressViewController::updateViewState()
{
    VLViewController::updateViewState();
    // An empty or inverted range has no fraction to show; it is indeterminate like a value of 0.
    const double range = m_maxProgressValue - m_minProgressValue;
    // -1 stands for indeterminate. From 0 to 50, a value of 20 gives 400, and 60 is held at 1000.
    // A value of exactly 0 gives -1 even where 0 lies inside the range, as from -10 to 10.
    const int steps =
        m_progressValue == 0 || range <= 0
            ? -1
            : int(std::clamp((m_progressValue - m_minProgressValue) / range, 0.0, 1.0) * ProgressSteps);
    viewState().setObject(TitleTextKey, m_titleText);
    // The key stands in for the icon when changes are looked for; updateViewComponents draws from
    // m_iconImage itself.
    viewState().setObject(IconImageKey, m_iconImage.cacheKey());
    viewState().setInteger(ProgressKey, steps);
    viewState().setObject(ProgressMessageKey, m_progressMessage);
}

void VLProgressViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    // Relies on updateViewState having stored the current values, since a widget is skipped when
    // its key shows no change.
    const VLStateManager& state = viewState();
    if (state.hasChangedValueForKey(TitleTextKey))
        m_titleLabel->setText(m_titleText);
    if (state.hasChangedValueForKey(IconImageKey))
        m_iconLabel->setPixmap(m_iconImage.isNull() ? QPixmap() : m_iconImage.pixmap(IconSize, IconSize));
    if (state.hasChangedValueForKey(ProgressKey)) {
        const qint64 steps = state.integerForKey(ProgressKey);
        // A range of 0 to 0 makes QProgressBar show itself as busy. The first real fraction brings
        // back 0 to 1000 before its value is set.
        m_progressIndicator->setRange(0, steps < 0 ? 0 : ProgressSteps);
        if (steps >= 0)
            m_progressIndicator->setValue(int(steps));
    }
    if (state.hasChangedValueForKey(ProgressMessageKey))
        m_messageLabel->setText(m_progressMessage);
}

#include "VLRefControl.h"

#include "KDMenu.h"
#include "VLElidingToolButton.h"
#include "VLRefControlDividerView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
constexpr int ButtonMinimumWidth = 50;
// The tracked branch is squeezed first, but a short name such as "No Tracking" stays whole while the
// checked-out branch's name, cut in its middle, gives way.
constexpr int TrackingRefButtonWholeWidth = 120;

QToolButton* makeButton(QWidget* parent, const char* objectName)
{
    // A long branch name is cut in its middle, not clipped at both ends.
    auto* button = new VLElidingToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(ButtonMinimumWidth);
    button->hide();
    return button;
}
} // namespace

VLRefControl::VLRefControl(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

VLRefControl::~VLRefControl() = default;

void VLRefControl::setRefMenu(QMenu* menu)
{
    m_refMenu = menu;
}

void VLRefControl::setTrackingRefMenu(QMenu* menu)
{
    m_trackingRefMenu = menu;
}

bool VLRefControl::showsButtonMenus() const
{
    return m_refMenu && m_trackingRefMenu;
}

QToolButton* VLRefControl::refButton()
{
    if (!m_refButton) {
        m_refButton = makeButton(this, "refControlRefButton");
        // The tracking button gives way first.
        m_refButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    return m_refButton;
}

QToolButton* VLRefControl::trackingRefButton()
{
    if (!m_trackingRefButton) {
        m_trackingRefButton = makeButton(this, "refControlTrackingRefButton");
        m_trackingRefButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        applyTrackingRefButtonColor();
    }
    return m_trackingRefButton;
}

void VLRefControl::applyTrackingRefButtonColor()
{
    // Only its text's role is its own; the rest follows the control's palette.
    QPalette palette;
    palette.setColor(QPalette::ButtonText, this->palette().color(QPalette::PlaceholderText));
    m_trackingRefButton->setPalette(palette);
}

// The tracking button's text colour is set, so a new palette (a dark appearance chosen while the
// control shows) would leave it the old one.
void VLRefControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && m_trackingRefButton)
        applyTrackingRefButtonColor();
    QWidget::changeEvent(event);
}

VLRefControlDividerView* VLRefControl::dividerView()
{
    if (!m_dividerView) {
        m_dividerView = new VLRefControlDividerView(this);
        m_dividerView->setObjectName(QStringLiteral("refControlDivider"));
        m_dividerView->hide();
    }
    return m_dividerView;
}

bool VLRefControl::showsRefButton() const
{
    return m_refButton && m_layout->indexOf(m_refButton) >= 0;
}

bool VLRefControl::showsTrackingRefButton() const
{
    return m_trackingRefButton && m_layout->indexOf(m_trackingRefButton) >= 0;
}

void VLRefControl::update()
{
    m_viewState.setObject(QStringLiteral("refName"), m_refName ? QVariant(*m_refName) : QVariant());
    m_viewState.setObject(QStringLiteral("trackingRefName"),
                          m_trackingRefName ? QVariant(*m_trackingRefName) : QVariant());
    m_viewState.setBool(QStringLiteral("showsRefMenu"), m_refMenu != nullptr);
    m_viewState.setBool(QStringLiteral("showsTrackingRefMenu"), m_trackingRefMenu != nullptr);
    m_viewState.setObject(QStringLiteral("refToolTip"), m_refToolTip);
    m_viewState.setObject(QStringLiteral("trackingRefToolTip"), m_trackingRefToolTip);
    // A menu object may change while its presence does not: the buttons take it each time.
    if (m_refName)
        updateButton(refButton(), *m_refName, m_refMenu, m_refToolTip);
    if (m_trackingRefName) {
        updateButton(trackingRefButton(), *m_trackingRefName, m_trackingRefMenu, m_trackingRefToolTip);
        m_trackingRefButton->setEnabled(m_trackingRefMenu != nullptr);
        m_trackingRefButton->setMinimumWidth(
            std::max(ButtonMinimumWidth,
                     std::min(m_trackingRefButton->sizeHint().width(), TrackingRefButtonWholeWidth)));
    }
    if (m_viewState.hasChangedValuesForKeys(
            {QStringLiteral("showsRefMenu"), QStringLiteral("showsTrackingRefMenu")})) {
        const int side = showsButtonMenus() ? 3 : 6;
        dividerView()->setDividerIconInsets(QMargins(side, 2, side, 2));
    }
    if (m_viewState.hasChangedValuesForKeys({QStringLiteral("refName"), QStringLiteral("trackingRefName")}))
        rebuildSubviews();
    m_viewState.commit();
}

void VLRefControl::updateButton(QToolButton* button, const QString& name, QMenu* menu, const QString& toolTip)
{
    // A branch's '&' is text, not the mark of a shortcut letter.
    button->setText(KDMenuItemTitle(name));
    button->setToolTip(toolTip);
    button->setMenu(menu);
    // With a menu the button shows its border under the mouse and opens the menu on a click;
    // without one it reads as a label.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setFocusPolicy(menu ? Qt::TabFocus : Qt::NoFocus);
    button->setAttribute(Qt::WA_TransparentForMouseEvents, menu == nullptr);
}

void VLRefControl::rebuildSubviews()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    for (QWidget* part : {static_cast<QWidget*>(m_refButton), static_cast<QWidget*>(m_dividerView),
                          static_cast<QWidget*>(m_trackingRefButton)})
        if (part)
            part->hide();
    m_layout->addWidget(refButton());
    m_refButton->show();
    if (m_trackingRefName) {
        m_layout->addWidget(dividerView());
        // It takes the room beside the ref before the trailing stretch does; squeezed first when short.
        m_layout->addWidget(trackingRefButton(), 1);
        m_dividerView->show();
        m_trackingRefButton->show();
    }
    m_layout->addStretch(0);
    updateGeometry();
}

QSize VLRefControl::sizeHint() const
{
    int width = 0;
    int height = 0;
    if (showsRefButton()) {
        const QSize button = m_refButton->sizeHint();
        width += std::max(button.width(), 0);
        height = std::max(height, button.height());
        // The chevron's room counts whenever the ref shows, so the control keeps its width.
        if (m_dividerView) {
            const QSize divider = m_dividerView->sizeHint();
            width += std::max(divider.width(), 0);
            height = std::max(height, divider.height());
        }
    }
    if (showsTrackingRefButton()) {
        const QSize button = m_trackingRefButton->sizeHint();
        width += std::max(button.width(), 0);
        height = std::max(height, button.height());
    }
    return {width > 0 ? width : -1, height > 0 ? height : -1};
}

QSize VLRefControl::minimumSizeHint() const
{
    if (!showsRefButton())
        return {-1, -1};
    int width = ButtonMinimumWidth;
    if (showsTrackingRefButton())
        width += m_dividerView->sizeHint().width() + m_trackingRefButton->minimumWidth();
    return {width, sizeHint().height()};
}

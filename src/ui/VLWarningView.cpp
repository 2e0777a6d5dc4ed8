#include "VLWarningView.h"

#include "VLActionBarView.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int IconSize = 16;
// Above and below a message of several lines.
constexpr int VerticalPadding = 8;

} // namespace

VLWarningView::VLWarningView(QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_messageLabel(new QLabel(this))
    , m_actionBar(new VLActionBarView(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 4, 0);
    layout->setSpacing(8);
    m_iconLabel->setFixedSize(IconSize, IconSize);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    // The message takes the width the buttons leave and never widens the bar; its height follows
    // from that width (see eventFilter).
    m_messageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_messageLabel->installEventFilter(this);
    m_actionBar->setAlignment(VLActionBarView::Trailing);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_messageLabel, 1);
    layout->addWidget(m_actionBar);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    update();
}

void VLWarningView::setDrawsTopBorder(bool draws)
{
    m_drawsTopBorder = draws;
    QWidget::update();
}

void VLWarningView::setDrawsBottomBorder(bool draws)
{
    m_drawsBottomBorder = draws;
    QWidget::update();
}

void VLWarningView::updateWithMessage(const QString& message,
                                      const QList<std::shared_ptr<VLWarningAction>>& actions,
                                      const QIcon& icon)
{
    m_message = message;
    m_actions = actions;
    m_icon = icon;
    update();
}

void VLWarningView::update()
{
    const VLGeneralViewStyles& styles = VLViewStyles::general();
    const QIcon icon = m_icon.isNull() ? styles.warningImage : m_icon;
    m_iconLabel->setPixmap(icon.pixmap(IconSize, IconSize));
    m_messageLabel->setText(m_message);
    m_messageLabel->setToolTip(m_message);
    QPalette palette = m_messageLabel->palette();
    palette.setColor(QPalette::WindowText, styles.warningTextColor);
    m_messageLabel->setPalette(palette);

    QList<std::shared_ptr<VLActionBarItem>> items;
    for (const std::shared_ptr<VLWarningAction>& action : m_actions) {
        items << VLActionBarAction::actionWithTitle(action->title(), [action](VLActionBarAction&) {
            if (action->block())
                action->block()();
        });
    }
    m_actionBar->updateWithItems(items);
    setFixedHeight(currentHeight());
    QWidget::update();
}

void VLWarningView::reset()
{
    m_message.clear();
    m_actions.clear();
    m_icon = QIcon();
    update();
}

void VLWarningView::show()
{
    m_hidden = false;
    QWidget::show();
    update();
}

void VLWarningView::hide()
{
    m_hidden = true;
    QWidget::hide();
    update();
}

int VLWarningView::currentHeight() const
{
    if (m_hidden || m_message.isEmpty())
        return 0;
    const int width = m_messageLabel->width();
    return width > 0 ? std::max(Height, m_messageLabel->heightForWidth(width) + 2 * VerticalPadding) : Height;
}

bool VLWarningView::eventFilter(QObject* watched, QEvent* event)
{
    // The label learns its width from the layout only after the bar's own resize.
    if (watched == m_messageLabel && event->type() == QEvent::Resize && height() != currentHeight())
        setFixedHeight(currentHeight());
    return QWidget::eventFilter(watched, event);
}

QSize VLWarningView::sizeHint() const
{
    return {QWidget::sizeHint().width(), currentHeight()};
}

void VLWarningView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const VLGeneralViewStyles& styles = VLViewStyles::general();
    painter.fillRect(rect(), styles.warningBackgroundColor);
    if (m_drawsTopBorder)
        painter.fillRect(QRect(0, 0, width(), 1), styles.separatorColor);
    if (m_drawsBottomBorder)
        painter.fillRect(QRect(0, height() - 1, width(), 1), styles.separatorColor);
}

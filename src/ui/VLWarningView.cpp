#include "VLWarningView.h"

#include "VLActionBarView.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int IconSize = 16;
// Above and below a message of several lines.
constexpr int VerticalPadding = 8;
constexpr int LeadingMargin = 12;
constexpr int TrailingMargin = 4;
constexpr int Spacing = 8;

} // namespace

VLWarningView::VLWarningView(QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_messageLabel(new QLabel(this))
    , m_actionBar(new VLActionBarView(this))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(LeadingMargin, 0, TrailingMargin, 0);
    m_layout->setSpacing(0);
    m_rowLayout = new QHBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(Spacing);
    m_layout->addLayout(m_rowLayout, 1);
    m_iconLabel->setFixedSize(IconSize, IconSize);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    // The message takes the width the buttons leave and never widens the bar; its height follows
    // from that width (see eventFilter).
    m_messageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_messageLabel->installEventFilter(this);
    m_actionBar->setAlignment(VLActionBarView::Trailing);
    m_rowLayout->addWidget(m_iconLabel);
    m_rowLayout->addWidget(m_messageLabel, 1);
    m_rowLayout->addWidget(m_actionBar);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            applyViewStyles();
            QWidget::update();
        });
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
    applyViewStyles();
    m_messageLabel->setText(m_message);
    m_messageLabel->setToolTip(m_message);

    QList<std::shared_ptr<VLActionBarItem>> items;
    for (const std::shared_ptr<VLWarningAction>& action : m_actions) {
        items << VLActionBarAction::actionWithTitle(action->title(), [action](VLActionBarAction&) {
            if (action->block())
                action->block()();
        });
    }
    m_actionBar->updateWithItems(items);
    placeActions();
    setFixedHeight(currentHeight());
    QWidget::update();
}

void VLWarningView::applyViewStyles()
{
    const VLGeneralViewStyles& styles = VLViewStyles::general();
    const QIcon icon = m_icon.isNull() ? styles.warningImage : m_icon;
    m_iconLabel->setPixmap(icon.pixmap(IconSize, IconSize));
    QPalette palette = m_messageLabel->palette();
    palette.setColor(QPalette::WindowText, styles.warningTextColor);
    m_messageLabel->setPalette(palette);
}

bool VLWarningView::needsActionsBelowMessage() const
{
    // A bar narrower than its buttons alone gains nothing from a second row.
    const int actionsWidth = this->actionsWidth();
    if (m_actions.isEmpty() || width() - LeadingMargin - TrailingMargin < actionsWidth)
        return false;
    const int alone = width() - LeadingMargin - TrailingMargin - IconSize - Spacing;
    const int besideActions = alone - Spacing - actionsWidth;
    const QFontMetrics metrics = m_messageLabel->fontMetrics();
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList words = m_message.split(whitespace, Qt::SkipEmptyParts);
    if (std::any_of(words.cbegin(), words.cend(),
                    [&](const QString& word) { return metrics.horizontalAdvance(word) > besideActions; }))
        return true;
    // Nor should the message take more lines beside them than alone in its row: squeezed beside a
    // wide button in the 320 points of the pull-request list, it read two words a line.
    const auto heightAt = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, m_message).height();
    };
    return heightAt(besideActions) > heightAt(alone);
}

int VLWarningView::actionsWidth() const
{
    // From the buttons in the bar's layout: the bar's own size leaves out buttons made on this turn
    // of the event loop, which Qt shows on the next.
    const QLayout* layout = m_actionBar->layout();
    if (!layout)
        return 0;
    const QMargins margins = layout->contentsMargins();
    int width = margins.left() + margins.right();
    int count = 0;
    for (int index = 0; index < layout->count(); ++index) {
        if (const QWidget* button = layout->itemAt(index)->widget()) {
            width += button->sizeHint().width();
            ++count;
        }
    }
    return width + std::max(0, count - 1) * std::max(0, layout->spacing());
}

void VLWarningView::placeActions()
{
    // Beside the message while it fits there as well as alone; below it in a narrow bar, where a word
    // cut off by the buttons could not be read, or the message would wrap into more lines.
    const bool below = needsActionsBelowMessage();
    if (below == m_actionsBelowMessage)
        return;
    m_actionsBelowMessage = below;
    if (below) {
        m_rowLayout->removeWidget(m_actionBar);
        m_layout->addWidget(m_actionBar, 0, Qt::AlignRight);
        m_layout->setContentsMargins(LeadingMargin, 0, TrailingMargin, VerticalPadding);
    } else {
        m_layout->removeWidget(m_actionBar);
        m_rowLayout->addWidget(m_actionBar);
        m_layout->setContentsMargins(LeadingMargin, 0, TrailingMargin, 0);
    }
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
    const int messageHeight =
        width > 0 ? std::max(Height, m_messageLabel->heightForWidth(width) + 2 * VerticalPadding) : Height;
    return m_actionsBelowMessage ? messageHeight + m_actionBar->sizeHint().height() + VerticalPadding
                                 : messageHeight;
}

void VLWarningView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // After the layout pass that resized the bar: moving the buttons within it would start another.
    if (needsActionsBelowMessage() != m_actionsBelowMessage)
        QMetaObject::invokeMethod(
            this,
            [this] {
                placeActions();
                setFixedHeight(currentHeight());
            },
            Qt::QueuedConnection);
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

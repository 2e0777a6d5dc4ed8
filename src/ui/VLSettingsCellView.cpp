#include "VLSettingsCellView.h"

#include "KDResponder.h"
#include "KDResponderChain.h"
#include "KDViewController.h"
#include "VLAvatarImageButton.h"
#include "VLElidingLabel.h"
#include "VLGeneralViewStyles.h"
#include "VLImages.h"
#include "VLSettingsCheckboxValueCellView.h"
#include "VLSettingsCheckboxValueItem.h"
#include "VLSettingsGitLFSTrackingEntryItem.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsIgnorePatternItem.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsMultiValueItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsViewStyles.h"
#include "VLSettingsWarningItem.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <utility>

namespace {

QString valueText(const VLSettingsItem& item)
{
    if (const auto* text = dynamic_cast<const VLSettingsTextValueItem*>(&item))
        return text->stringValue();
    if (const auto* location = dynamic_cast<const VLSettingsURLItem*>(&item))
        return location->displayName().isEmpty() ? VLSettingsCellView::displayNameForURL(location->url())
                                                 : location->displayName();
    if (const auto* warning = dynamic_cast<const VLSettingsWarningItem*>(&item))
        return warning->text();
    if (const auto* pattern = dynamic_cast<const VLSettingsIgnorePatternItem*>(&item))
        return pattern->ignorePattern();
    if (const auto* entry = dynamic_cast<const VLSettingsGitLFSTrackingEntryItem*>(&item))
        return entry->pattern();
    if (const auto* user = dynamic_cast<const VLSettingsGitUserItem*>(&item)) {
        if (user->userEmailAddress().isEmpty())
            return user->userName();
        return QStringLiteral("%1 <%2>").arg(user->userName(), user->userEmailAddress());
    }
    return {};
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

VLSettingsCellView::VLSettingsCellView(std::shared_ptr<VLSettingsItem> item, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
{
}

VLSettingsCellView::~VLSettingsCellView() = default;

VLSettingsCellView* VLSettingsCellView::makeCellForItem(std::shared_ptr<VLSettingsItem> item,
                                                        bool hasLabelColumn, QWidget* parent)
{
    VLSettingsCellView* cell = nullptr;
    if (dynamic_cast<const VLSettingsCheckboxValueItem*>(item.get()))
        cell = new VLSettingsCheckboxValueCellView(std::move(item), parent);
    else if (dynamic_cast<const VLSettingsMultiValueItem*>(item.get()))
        cell = new VLSettingsMultiValueCellView(std::move(item), parent);
    else
        cell = new VLSettingsCellView(std::move(item), parent);
    // After construction, so that the subclass makes its own value view.
    cell->layoutCell(hasLabelColumn);
    return cell;
}

void VLSettingsCellView::layoutCell(bool hasLabelColumn)
{
    const VLSettingsViewStyles& styles = VLViewStyles::settings();
    setObjectName(m_item->type());
    setProperty("rowViewIdentifier", m_item->rowViewIdentifier());
    setMinimumHeight(int(m_item->viewHeight()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    const bool isGroup = dynamic_cast<const VLSettingsGroupItem*>(m_item.get()) != nullptr;
    const bool isWarning = dynamic_cast<const VLSettingsWarningItem*>(m_item.get()) != nullptr;
    if (isWarning)
        layout->setContentsMargins(8, 4, 8, 4);
    if (!m_item->title().isEmpty() || isGroup) {
        auto* title = new QLabel(m_item->title(), this);
        title->setObjectName(QStringLiteral("title"));
        if (isGroup) {
            QFont font = styles.groupCellDefaultTextFont;
            font.setBold(true);
            title->setFont(font);
            title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            setTextColor(title, styles.groupCellDefaultTextColor);
        } else {
            title->setFont(styles.labelTextFont);
            title->setFixedWidth(int(styles.labelWidth));
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            title->setContentsMargins(0, 0, int(styles.labelRightPadding), 0);
            setTextColor(title, styles.labelTextColor);
            m_labelColumn = title;
        }
        layout->addWidget(title, isGroup ? 1 : 0);
    } else if (hasLabelColumn && !isWarning && m_item->image().isNull()) {
        // A widget, not a spacer: the layout puts its spacing after widgets only, and a row
        // without a title must line up with the titled ones. A row led by its icon (a key of a
        // list under a group heading) starts at the heading instead.
        auto* space = new QWidget(this);
        space->setObjectName(QStringLiteral("titleSpace"));
        space->setFixedWidth(int(styles.labelWidth));
        layout->addWidget(space);
        m_labelColumn = space;
    }
    if (!isGroup) {
        if (const QIcon image = m_item->image(); !image.isNull()) {
            auto* imageView = new QLabel(this);
            imageView->setObjectName(QStringLiteral("image"));
            imageView->setPixmap(image.pixmap(QSize(24, 24)));
            layout->addWidget(imageView);
        }
        if (QWidget* value = makeValueView()) {
            layout->addWidget(value, 1);
            if (qobject_cast<VLElidingLabel*>(value) || value->findChild<VLElidingLabel*>())
                m_textValue = value;
        }
    }
    addActionButtons();
}

int VLSettingsCellView::labelWidth() const
{
    return m_labelColumn ? m_labelColumn->minimumWidth() : -1;
}

void VLSettingsCellView::setLabelWidth(int width)
{
    if (m_labelColumn && m_labelColumn->minimumWidth() != width)
        m_labelColumn->setFixedWidth(width);
}

int VLSettingsCellView::minimumLabelWidth() const
{
    const auto* title = qobject_cast<const QLabel*>(m_labelColumn.data());
    if (!title)
        return 0;
    return title->fontMetrics().horizontalAdvance(title->text()) + title->contentsMargins().left() +
           title->contentsMargins().right();
}

bool VLSettingsCellView::automaticallyHidesActions() const
{
    return m_item->automaticallyHidesActions() && !m_item->actions().isEmpty();
}

bool VLSettingsCellView::canOpenURL(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).isDir();
    // Any other scheme could start a program of the system's choosing.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString VLSettingsCellView::displayNameForURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return url.toString();
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QWidget* VLSettingsCellView::makeValueView()
{
    const VLSettingsViewStyles& styles = VLViewStyles::settings();
    const bool isWarning = dynamic_cast<const VLSettingsWarningItem*>(m_item.get()) != nullptr;
    // A value wider than its room is cut with an ellipsis and shown whole in its tool tip, a path in
    // its middle; a warning wraps instead.
    auto* value = isWarning ? new QLabel(this) : new VLElidingLabel(this);
    value->setText(valueText(*m_item));
    value->setObjectName(QStringLiteral("value"));
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setEnabled(m_item->isEnabled());
    if (isWarning) {
        value->setWordWrap(true);
        setTextColor(value, VLViewStyles::general().warningTextColor);
    } else if (dynamic_cast<const VLSettingsIgnorePatternItem*>(m_item.get()) ||
               dynamic_cast<const VLSettingsGitLFSTrackingEntryItem*>(m_item.get())) {
        value->setFont(styles.ignorePatternTextFont);
        setTextColor(value, styles.ignorePatternTextColor);
        if (const auto* entry = dynamic_cast<const VLSettingsGitLFSTrackingEntryItem*>(m_item.get()))
            value->setToolTip(entry->fileName());
    } else {
        value->setFont(styles.valueTextFont);
        setTextColor(value, styles.valueTextColor);
    }
    if (const auto* user = dynamic_cast<const VLSettingsGitUserItem*>(m_item.get()))
        return makeGitUserView(*user, value);
    if (const auto* location = dynamic_cast<const VLSettingsURLItem*>(m_item.get())) {
        static_cast<VLElidingLabel*>(value)->setElideMode(Qt::ElideMiddle);
        value->setToolTip(location->url().isLocalFile() ? location->url().toLocalFile()
                                                        : location->url().toString());
        if (canOpenURL(location->url())) {
            value->setCursor(Qt::PointingHandCursor);
            value->setProperty("canOpenURL", true);
            // A small button beside the value, apart from the row's own buttons.
            auto* open = new QToolButton(this);
            open->setObjectName(QStringLiteral("openURL:"));
            open->setAutoRaise(true);
            const bool isFolder = location->url().isLocalFile();
            // The style's open folder comes at 16 pixels only, blurred on a screen at twice the scale.
            open->setIcon(isFolder ? VLImages::folderIcon() : style()->standardIcon(QStyle::SP_ArrowForward));
            open->setToolTip(isFolder ? tr("Show in File Manager") : tr("Open in Browser"));
            open->setAccessibleName(open->toolTip());
            connect(open, &QToolButton::clicked, this, &VLSettingsCellView::openURL);
            auto* box = new QWidget(this);
            auto* boxLayout = new QHBoxLayout(box);
            boxLayout->setContentsMargins(0, 0, 0, 0);
            boxLayout->addWidget(value, 1);
            boxLayout->addWidget(open);
            return box;
        }
    }
    return value;
}

QWidget* VLSettingsCellView::makeGitUserView(const VLSettingsGitUserItem& user, QLabel* value)
{
    auto* box = new QWidget(this);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* avatar = new VLAvatarImageButton(box);
    avatar->setObjectName(QStringLiteral("userImageButton"));
    avatar->setFixedSize(40, 40);
    avatar->setAvatarName(user.userName());
    avatar->setGravatarEmailAddress(user.userEmailAddress());
    avatar->update();
    if (VLSettingsGitUserItem::userProfilesMenuProvider()) {
        avatar->setToolTip(tr("User Profiles"));
        avatar->setAccessibleName(avatar->toolTip());
        auto* menu = new QMenu(avatar);
        menu->setObjectName(QStringLiteral("userProfilesMenu"));
        avatar->setMenu(menu);
        // The item, not the row: a menu that opens after a rebuild still names this identity.
        const std::shared_ptr<VLSettingsItem> item = m_item;
        connect(menu, &QMenu::aboutToShow, this, [this, menu, item] {
            if (const auto& fill = VLSettingsGitUserItem::userProfilesMenuProvider())
                fill(*menu, static_cast<const VLSettingsGitUserItem&>(*item), window());
        });
    }
    // Neither the repository nor the user's global configuration names anyone: say so, or the row
    // reads as nothing at all.
    if (value->text().isEmpty()) {
        value->setText(tr("No committer identity"));
        setTextColor(value, palette().color(QPalette::PlaceholderText));
    }
    boxLayout->addWidget(avatar);
    boxLayout->addWidget(value, 1);
    return box;
}

void VLSettingsCellView::addActionButtons()
{
    if (m_item->actions().isEmpty())
        return;
    m_actionButtons = new QWidget(this);
    m_actionButtons->setObjectName(QStringLiteral("actionButtonsControl"));
    auto* layout = new QHBoxLayout(m_actionButtons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int index = 0; index < m_item->actions().size(); ++index) {
        const VLSettingsItem::Action& action = m_item->actions().at(index);
        auto* button = new QPushButton(action.title, m_actionButtons);
        button->setObjectName(action.selector);
        button->setProperty("representedObject", m_item->representedObject());
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, index, button] { actionButtonPressed(index, button); });
        // A push button asks its parent's layout again when its posted polish request arrives,
        // which comes after the row's first paint and lays out and paints the whole page a second
        // time: handled now, before the row is first laid out, it changes nothing later.
        QCoreApplication::sendPostedEvents(button, QEvent::PolishRequest);
        layout->addWidget(button);
    }
    this->layout()->addWidget(m_actionButtons);
    if (automaticallyHidesActions()) {
        // Hidden buttons keep their room, so that the value does not move under the pointer.
        QSizePolicy policy = m_actionButtons->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_actionButtons->setSizePolicy(policy);
        m_actionButtons->hide();
        m_actionButtons->installEventFilter(this);
        setAttribute(Qt::WA_Hover);
        // Hidden buttons take no focus: the row stands in the Tab order for them, and watches
        // its controls to tell when the keyboard leaves.
        setFocusPolicy(Qt::TabFocus);
        for (QWidget* control : findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus)
                control->installEventFilter(this);
    }
}

void VLSettingsCellView::actionButtonPressed(int index, QObject* sender)
{
    if (index < 0 || index >= m_item->actions().size())
        return;
    const VLSettingsItem::Action action = m_item->actions().at(index);
    if (action.target) {
        action.target->performAction(action.selector, sender);
        return;
    }
    // From the button up through the views' controllers, then the window's chain.
    for (const QWidget* view = this; view; view = view->parentWidget()) {
        KDViewController* controller = KDViewController::viewControllerForView(view);
        if (controller && controller->respondsToAction(action.selector)) {
            controller->performAction(action.selector, sender);
            return;
        }
    }
    KDResponderChain::sendAction(action.selector, sender, window());
}

void VLSettingsCellView::openURL()
{
    const auto* location = dynamic_cast<const VLSettingsURLItem*>(m_item.get());
    if (location && canOpenURL(location->url()))
        QDesktopServices::openUrl(location->url());
}

void VLSettingsCellView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!automaticallyHidesActions() || !m_actionButtons)
        return;
    auto* effect = new QGraphicsOpacityEffect(m_actionButtons);
    m_actionButtons->setGraphicsEffect(effect);
    m_actionButtons->show();
    if (m_fadeIn)
        m_fadeIn->stop();
    m_fadeIn = new QPropertyAnimation(effect, "opacity", m_actionButtons);
    m_fadeIn->setDuration(int(VLViewStyles::settings().actionButtonsAnimationDuration * 1000));
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeIn->setEasingCurve(QEasingCurve::InQuad);
    // The effect goes at the end: an opacity effect renders offscreen and blurs text while it stays.
    connect(m_fadeIn, &QPropertyAnimation::finished, m_actionButtons,
            [buttons = m_actionButtons] { buttons->setGraphicsEffect(nullptr); });
    m_fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void VLSettingsCellView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!automaticallyHidesActions() || !m_actionButtons || hasFocusInRow())
        return;
    if (m_fadeIn)
        m_fadeIn->stop();
    m_actionButtons->hide();
}

bool VLSettingsCellView::hasFocusInRow() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void VLSettingsCellView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!automaticallyHidesActions() || !m_actionButtons)
        return;
    if (std::exchange(m_isBacktabbingOut, false)) {
        if (!underMouse())
            m_actionButtons->hide();
        focusNextPrevChild(false);
        return;
    }
    m_actionButtons->show();
    // Forwards the row's controls follow it in the Tab order, a URL's open button before the
    // buttons; backwards the last button comes first.
    if (event->reason() != Qt::BacktabFocusReason) {
        focusNextPrevChild(true);
        return;
    }
    if (const QList<QPushButton*> buttons = m_actionButtons->findChildren<QPushButton*>(); !buttons.isEmpty())
        buttons.last()->setFocus(event->reason());
}

// Hidden buttons keep their room, so that nothing moves when they come; meanwhile the value's text
// runs on into that room, which at a narrow width had cut a remote's URL to "h…" beside a blank.
void VLSettingsCellView::runValueIntoHiddenActionButtons()
{
    if (!m_textValue || !m_actionButtons || !m_actionButtons->isHidden() || !automaticallyHidesActions())
        return;
    QRect value = m_textValue->geometry();
    value.setRight(m_actionButtons->geometry().right());
    m_textValue->setGeometry(value);
}

bool VLSettingsCellView::event(QEvent* event)
{
    // The layout has placed the value by now.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        runValueIntoHiddenActionButtons();
    return handled;
}

void VLSettingsCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    runValueIntoHiddenActionButtons();
}

bool VLSettingsCellView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_actionButtons && m_textValue) {
        if (event->type() == QEvent::Hide) {
            runValueIntoHiddenActionButtons();
        } else if (event->type() == QEvent::Show) {
            // Back to where the layout puts it, beside the buttons.
            layout()->invalidate();
            layout()->activate();
        }
        return false;
    }
    // Qt names the widget that takes the focus before it tells the one that loses it.
    if (event->type() == QEvent::FocusOut && m_actionButtons) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (QApplication::focusWidget() == this)
            m_isBacktabbingOut = reason == Qt::BacktabFocusReason;
        else if (!hasFocusInRow() && !underMouse())
            m_actionButtons->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void VLSettingsCellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_item->rowViewIdentifier() == QLatin1String("VLSettingsWarningRowView"))
        painter.fillRect(rect(), VLViewStyles::general().warningBackgroundColor);
    else
        painter.fillRect(rect(), VLViewStyles::settings().rowBackgroundColor);
    painter.setPen(VLViewStyles::general().gridColor);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

#include "VLDialogueViewController.h"

#include "Assert.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char IconKey[] = "icon";
constexpr char MessageTitleKey[] = "messageTitle";
constexpr char MessageTextKey[] = "messageText";
constexpr char SubmitButtonTitleKey[] = "submitButtonTitle";
constexpr char CancelButtonTitleKey[] = "cancelButtonTitle";
constexpr char AlternateButtonTitleKey[] = "alternateButtonTitle";
constexpr char ShowsCancelButtonKey[] = "showsCancelButton";
constexpr char ShowsAlternateButtonKey[] = "showsAlternateButton";
constexpr char ShowsContentViewKey[] = "showsContentView";
constexpr char ErrorMessageKey[] = "errorMessage";
constexpr char ProgressMessageKey[] = "progressMessage";
constexpr char SubmitEnabledKey[] = "submitEnabled";

constexpr int IconSize = 64;

QLabel* makeWrappingLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

VLDialogueViewController::VLDialogueViewController(QObject* parent)
    : VLViewController(parent)
    , m_icon(QApplication::windowIcon())
    , m_submitButtonTitle(tr("OK"))
    , m_cancelButtonTitle(tr("Cancel"))
{
}

void VLDialogueViewController::setIcon(const QIcon& icon)
{
    m_icon = icon;
    propertyDidChange();
}

void VLDialogueViewController::setMessageTitle(const QString& title)
{
    m_messageTitle = title;
    propertyDidChange();
}

void VLDialogueViewController::setMessageText(const QString& text)
{
    m_messageText = text;
    propertyDidChange();
}

void VLDialogueViewController::setSubmitButtonTitle(const QString& title)
{
    m_submitButtonTitle = title;
    propertyDidChange();
}

void VLDialogueViewController::setCancelButtonTitle(const QString& title)
{
    m_cancelButtonTitle = title;
    propertyDidChange();
}

void VLDialogueViewController::setAlternateButtonTitle(const QString& title)
{
    m_alternateButtonTitle = title;
    propertyDidChange();
}

void VLDialogueViewController::setShowsCancelButton(bool shows)
{
    m_showsCancelButton = shows;
    propertyDidChange();
}

void VLDialogueViewController::setShowsAlternateButton(bool shows)
{
    m_showsAlternateButton = shows;
    propertyDidChange();
}

void VLDialogueViewController::setShowsContentView(bool shows)
{
    m_showsContentView = shows;
    propertyDidChange();
}

void VLDialogueViewController::setHelpPath(const QString& helpPath)
{
    m_helpPath = helpPath;
}

void VLDialogueViewController::setErrorMessage(const QString& message)
{
    m_errorMessage = message;
    propertyDidChange();
}

void VLDialogueViewController::setProgressMessage(const QString& message)
{
    m_progressMessage = message;
    propertyDidChange();
}

QWidget* VLDialogueViewController::contentView()
{
    loadViewIfNeeded();
    return m_contentView;
}

void VLDialogueViewController::submit()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_submitting || !validatesSubmitButton())
        return;
    m_submitting = true;
    propertyDidChange();
    ErrorPtr error;
    const bool submitted = submitDialogue(&error);
    m_submitting = false;
    propertyDidChange();
    if (!submitted) {
        handleError(error);
        return;
    }
    if (m_delegate)
        m_delegate->dialogueDidSubmit(*this);
}

void VLDialogueViewController::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    if (!cancelDialogue(&error)) {
        handleError(error);
        return;
    }
    if (m_delegate)
        m_delegate->dialogueDidCancel(*this);
}

void VLDialogueViewController::alternateAction()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    if (!submitDialogueWithAlternateAction(&error)) {
        handleError(error);
        return;
    }
    if (m_delegate)
        m_delegate->dialogueDidSubmitWithAlternateAction(*this);
}

void VLDialogueViewController::handleError(const ErrorPtr& error)
{
    if (!error)
        return;
    QString text = error->userInfo().value(ErrorDescriptionKey).toString();
    if (text.isEmpty())
        text = error->localizedFailureReason();
    if (text.isEmpty())
        text = error->localizedDescription();
    // A text that already is a sentence keeps its own full stop.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    setErrorMessage(text);
}

void VLDialogueViewController::validatesSubmitButtonDidChange()
{
    propertyDidChange();
}

QWidget* VLDialogueViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    m_iconLabel = new QLabel(view);
    m_iconLabel->setFixedSize(IconSize, IconSize);
    header->addWidget(m_iconLabel, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    m_titleLabel = makeWrappingLabel(view, "messageTitle");
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_messageLabel = makeWrappingLabel(view, "messageText");
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_messageLabel);
    texts->addStretch();
    header->addLayout(texts, 1);
    layout->addLayout(header);

    m_contentView = loadContentView();
    if (m_contentView)
        layout->addWidget(m_contentView, 1);

    m_errorLabel = makeWrappingLabel(view, "errorMessage");
    m_progressLabel = makeWrappingLabel(view, "progressMessage");
    layout->addWidget(m_errorLabel);
    layout->addWidget(m_progressLabel);

    auto* buttons = new QHBoxLayout;
    m_alternateButton = new QPushButton(view);
    m_cancelButton = new QPushButton(view);
    m_submitButton = new QPushButton(view);
    // Return always means submit, whichever button has the focus.
    m_alternateButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_submitButton->setDefault(true);
    buttons->addWidget(m_alternateButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_submitButton);
    layout->addLayout(buttons);

    connect(m_submitButton, &QPushButton::clicked, this, &VLDialogueViewController::submit);
    connect(m_cancelButton, &QPushButton::clicked, this, &VLDialogueViewController::cancel);
    connect(m_alternateButton, &QPushButton::clicked, this, &VLDialogueViewController::alternateAction);
    return view;
}

void VLDialogueViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    update();
}

void VLDialogueViewController::updateViewState()
{
    VLViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(IconKey, m_icon.cacheKey());
    state.setObject(MessageTitleKey, m_messageTitle);
    state.setObject(MessageTextKey, m_messageText);
    state.setObject(SubmitButtonTitleKey, m_submitButtonTitle);
    state.setObject(CancelButtonTitleKey, m_cancelButtonTitle);
    state.setObject(AlternateButtonTitleKey, m_alternateButtonTitle);
    state.setBool(ShowsCancelButtonKey, m_showsCancelButton);
    state.setBool(ShowsAlternateButtonKey, m_showsAlternateButton);
    state.setBool(ShowsContentViewKey, m_showsContentView);
    state.setObject(ErrorMessageKey, m_errorMessage);
    state.setObject(ProgressMessageKey, m_progressMessage);
    state.setBool(SubmitEnabledKey, validatesSubmitButton() && !m_submitting);
}

void VLDialogueViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    if (state.hasChangedValueForKey(IconKey))
        m_iconLabel->setPixmap(m_icon.pixmap(IconSize, IconSize));
    if (state.hasChangedValueForKey(MessageTitleKey)) {
        m_titleLabel->setText(m_messageTitle);
        view()->setWindowTitle(m_messageTitle);
    }
    if (state.hasChangedValueForKey(MessageTextKey)) {
        m_messageLabel->setText(m_messageText);
        m_messageLabel->setHidden(m_messageText.isEmpty());
    }
    if (state.hasChangedValueForKey(SubmitButtonTitleKey))
        m_submitButton->setText(m_submitButtonTitle);
    if (state.hasChangedValueForKey(CancelButtonTitleKey))
        m_cancelButton->setText(m_cancelButtonTitle);
    if (state.hasChangedValueForKey(AlternateButtonTitleKey))
        m_alternateButton->setText(m_alternateButtonTitle);
    if (state.hasChangedValueForKey(ShowsCancelButtonKey))
        m_cancelButton->setVisible(m_showsCancelButton);
    if (state.hasChangedValueForKey(ShowsAlternateButtonKey))
        m_alternateButton->setVisible(m_showsAlternateButton);
    if (state.hasChangedValueForKey(ShowsContentViewKey) && m_contentView)
        m_contentView->setVisible(m_showsContentView);
    if (state.hasChangedValueForKey(ErrorMessageKey)) {
        m_errorLabel->setText(m_errorMessage);
        m_errorLabel->setHidden(m_errorMessage.isEmpty());
    }
    if (state.hasChangedValueForKey(ProgressMessageKey)) {
        m_progressLabel->setText(m_progressMessage);
        m_progressLabel->setHidden(m_progressMessage.isEmpty());
    }
    if (state.hasChangedValueForKey(SubmitEnabledKey))
        m_submitButton->setEnabled(state.boolForKey(SubmitEnabledKey));
}

void VLDialogueViewController::propertyDidChange()
{
    // Applied at once so that a sheet never shows a stale button state.
    if (isViewLoaded())
        update();
}

/*
 * Runs a dialogue with an icon, texts, a form, collapsible options and error areas, a progress
 * line and a row of buttons. Property setters store their value and call propertyDidChange, which
 * updates a loaded view at once: updateViewState records the values under keys, and
 * updateViewComponents touches the widgets whose keys changed. The buttons lead to submit, cancel
 * and alternateAction; each runs its operation, then either tells the delegate or shows the error
 * in the dialogue. The accessors for the form, the options and the error area load the view on
 * first use.
 */
#include "VLDialogueViewController.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLCollapsableView.h"
#include "VLComboBoxCompletionKeyFilter.h"
#include "VLImages.h"
#include "VLProductWebsiteController.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each key is written in updateViewState and tested in updateViewComponents. A new displayed
// property needs both, or its setter changes nothing on screen.
constexpr char IconKey[] = "icon";
constexpr char MessageTitleKey[] = "messageTitle";
constexpr char MessageTextKey[] = "messageText";
constexpr char SubmitButtonTitleKey[] = "submitButtonTitle";
constexpr char CancelButtonTitleKey[] = "cancelButtonTitle";
constexpr char AlternateButtonTitleKey[] = "alternateButtonTitle";
constexpr char ShowsCancelButtonKey[] = "showsCancelButton";
constexpr char ShowsAlternateButtonKey[] = "showsAlternateButton";
constexpr char ShowsContentViewKey[] = "showsContentView";
constexpr char OptionsTextKey[] = "optionsText";
constexpr char ExpandedOptionsViewKey[] = "expandedOptionsView";
constexpr char ErrorMessageKey[] = "errorMessage";
constexpr char ProgressMessageKey[] = "progressMessage";
constexpr char SubmitEnabledKey[] = "submitEnabled";
constexpr char HelpPathKey[] = "helpPath";

constexpr int IconSize = 64;

// Every dialogue constructed, in order of construction. The list owns none of them: an entry turns
// null when its dialogue is destroyed, and the next constructor call removes it.
QList<QPointer<VLDialogueViewController>>& allDialogues()
{
    static QList<QPointer<VLDialogueViewController>> dialogues;
    return dialogues;
}

// Plain text keeps a message that contains something like <name> from being read as markup. The
// parent may be null when the label is handed to an owner afterwards, as the error label is.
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
    // The application's icon itself: the windows get theirs only once the first has painted, and a
    // dialogue of the launch (a clone link's) is made before that.
    , m_icon(VLImages::applicationIcon())
    , m_submitButtonTitle(tr("OK"))
    , m_cancelButtonTitle(tr("Cancel"))
    , m_optionsText(tr("Options"))
{
    allDialogues().removeAll(nullptr);
    allDialogues().append(this);
}

// The result holds plain pointers, which do not turn null when a dialogue is destroyed, so use
// them at once rather than keep them.
QList<VLDialogueViewController*> VLDialogueViewController::shownDialogues()
{
    VL_ASSERT_MAIN_THREAD();
    QList<VLDialogueViewController*> shown;
    for (const QPointer<VLDialogueViewController>& dialogue : allDialogues())
        if (dialogue && dialogue->isViewLoaded() && dialogue->view()->isVisible())
            shown.append(dialogue);
    return shown;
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
    propertyDidChange();
}

void VLDialogueViewController::showHelp()
{
    VLProductWebsiteController().openHelpWebsiteWithPath(m_helpPath);
}

void VLDialogueViewController::setOptionsText(const QString& text)
{
    m_optionsText = text;
    propertyDidChange();
}

// Also the slot of the options button's toggled signal. After a click the button already has the
// new state, so setChecked in the update emits nothing. After a call from code setChecked does
// emit, and this runs once more with the same value, which ends the round.
void VLDialogueViewController::setExpandedOptionsView(bool expanded)
{
    m_expandedOptionsView = expanded;
    propertyDidChange();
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

void VLDialogueViewController::setContentViewEnabled(bool enabled)
{
    QWidget* form = contentView();
    if (!form)
        return;
    // The focus has to be noted before setEnabled(false) moves it away. Each disabling notes it
    // afresh; if the focus is outside the form, or on the form itself, the note is cleared and
    // enabling moves no focus.
    if (!enabled) {
        QWidget* focused = QApplication::focusWidget();
        m_fieldFocusedBeforeDisabling = focused && form->isAncestorOf(focused) ? focused : nullptr;
    }
    form->setEnabled(enabled);
    // Disabling the form took the keyboard from it: a user whose input was refused types again
    // where they were.
    if (enabled && m_fieldFocusedBeforeDisabling && m_fieldFocusedBeforeDisabling->isEnabled())
        m_fieldFocusedBeforeDisabling->setFocus(Qt::OtherFocusReason);
}

// Null when loadContentView supplied no form, so callers must check.
QWidget* VLDialogueViewController::contentView()
{
    loadViewIfNeeded();
    return m_contentView;
}

QWidget* VLDialogueViewController::optionsView()
{
    loadViewIfNeeded();
    return m_optionsArea ? m_optionsArea->contentView() : nullptr;
}

VLCollapsableView* VLDialogueViewController::errorView()
{
    loadViewIfNeeded();
    return m_errorArea;
}

// While submitDialogue runs, m_submitting turns away a second submit, and the first
// propertyDidChange disables the button. The flag is cleared before the outcome is handled, so
// after an error the user can correct the input and submit again. The delegate is told last, and
// no member is read after that call.
void VLDialogueViewController::submit()
{
    VL_ASSERT_MAIN_THREAD();
    // Validity is asked here as well as for the button's state, since submit can be called without
    // the button.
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

// Does not look at m_submitting. When cancelDialogue returns false the delegate hears nothing, so
// the dialogue is not reported as cancelled.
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

// Unlike submit, this neither asks validatesSubmitButton nor sets m_submitting, so it can run
// while the form does not yet allow submitting.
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
    // An operation may fail without giving an error; the delegate is then not told, and the
    // message area stays as it was.
    if (!error)
        return;
    // A validation error's description only names its kind; what the user must fix is its reason.
    const bool isValidationError =
        error->is(VLApplicationErrorDomain, int(VLApplicationErrorCode::VLApplicationValidationError));
    // Reading the user info directly leaves the text empty when no description was set, so the
    // failure reason is tried next and localizedDescription comes last.
    QString text = isValidationError ? error->localizedFailureReason()
                                     : error->userInfo().value(ErrorDescriptionKey).toString();
    if (text.isEmpty())
        text = error->localizedFailureReason();
    if (text.isEmpty())
        text = error->localizedDescription();
    // A text that already is a sentence keeps its own full stop.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    setErrorMessage(text);
}

// The answer of validatesSubmitButton is read only during an update or a submit. Code that changes
// what it depends on must call this, or the button keeps its old state.
void VLDialogueViewController::validatesSubmitButtonDidChange()
{
    propertyDidChange();
}

// Builds the widgets without their texts; the update in viewDidLoad fills them in. The returned
// widget owns the whole tree. Editable combo boxes are looked up once, at the end, so a box added
// or made editable later gets no key filter.
QWidget* VLDialogueViewController::loadView()
{
    auto* view = new QWidget;
    view->setMinimumWidth(MinimumWidth);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    m_iconLabel = new QLabel(view);
    m_iconLabel->setObjectName(QStringLiteral("dialogueIcon"));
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

    // The form and the options are loaded before the error area, the progress line and the buttons
    // exist, so loadContentView and loadOptionsView must not use those.
    m_contentView = loadContentView();
    if (m_contentView)
        layout->addWidget(m_contentView, 1);

    // Without an options view neither the button nor the area is made, so code that uses them must
    // test for that first.
    if (QWidget* options = loadOptionsView()) {
        m_optionsButton = new QToolButton(view);
        m_optionsButton->setCheckable(true);
        m_optionsButton->setAutoRaise(true);
        m_optionsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_optionsArea = new VLCollapsableView(view);
        m_optionsArea->setContentView(options);
        m_optionsArea->collapseViewAnimated(false);
        layout->addWidget(m_optionsButton, 0, Qt::AlignLeft);
        layout->addWidget(m_optionsArea);
        connect(m_optionsButton, &QToolButton::toggled, this,
                &VLDialogueViewController::setExpandedOptionsView);
    }

    m_errorArea = new VLCollapsableView(view);
    // Made without a parent because setContentView makes it a child of the area, which then owns
    // it.
    m_errorLabel = makeWrappingLabel(nullptr, "errorMessage");
    m_errorArea->setContentView(m_errorLabel);
    // A VLCollapsableView starts out expanded; collapsing it here keeps an empty error line from
    // taking up room.
    m_errorArea->collapseViewAnimated(false);
    m_progressLabel = makeWrappingLabel(view, "progressMessage");
    layout->addWidget(m_errorArea);
    layout->addWidget(m_progressLabel);

    auto* buttons = new QHBoxLayout;
    m_helpButton = new QToolButton(view);
    m_helpButton->setText(QStringLiteral("?"));
    m_helpButton->setToolTip(tr("Help"));
    m_helpButton->setAccessibleName(tr("Help"));
    m_helpButton->setHidden(true);
    buttons->addWidget(m_helpButton);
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
    connect(m_helpButton, &QToolButton::clicked, this, &VLDialogueViewController::showHelp);
    // Return in a multi-line field starts a new line; Ctrl+Return submits from any field, as it
    // commits from the commit message.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, view);
        // Works only while the focus is inside this view, so the same keys elsewhere in the window
        // are left alone. Key_Enter, the number pad's key, needs a sequence of its own.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (m_submitButton->isEnabled())
                m_submitButton->click();
        });
    }
    // Return submits what an editable field shows; Escape takes back a suggestion before it cancels.
    for (QComboBox* box : view->findChildren<QComboBox*>())
        if (box->isEditable())
            new VLComboBoxCompletionKeyFilter(box);
    return view;
}

void VLDialogueViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // Setters called before loading only stored their values; this first pass brings them to the
    // widgets.
    update();
}

void VLDialogueViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // Desktops that press the focused button on Return (GNOME's) opened an error alert's Git Error
    // Message on its first Return instead of closing it, and pressed the help button or Cancel of an
    // alert that Qt began on them, the window's first controls. A form keeps the keyboard Qt gives it.
    if (!m_submitButton->isVisibleTo(view()) || !m_submitButton->isEnabled())
        return;
    const QWidget* focused = view()->window()->focusWidget();
    // Focus on one of these may just be where Qt began, so it can move to the submit button. Focus
    // on any other widget is kept.
    const QList<const QWidget*> firstControls = {m_optionsButton, m_helpButton, m_alternateButton,
                                                 m_cancelButton};
    if (focused && !firstControls.contains(focused))
        return;
    if (QWidget* form = contentView(); form && form->isVisibleTo(view())) {
        QList<QWidget*> inputs = form->findChildren<QWidget*>();
        // findChildren returns only descendants, so the form is added for the case that it is
        // itself the input, such as a single text field. One visible, enabled widget that Tab can
        // reach is enough to leave the focus alone.
        inputs.prepend(form);
        for (const QWidget* input : inputs)
            if ((input->focusPolicy() & Qt::TabFocus) && (input == form || input->isVisibleTo(form)) &&
                input->isEnabled())
                return;
    }
    m_submitButton->setFocus(Qt::OtherFocusReason);
}

void VLDialogueViewController::updateViewState()
{
    VLViewController::updateViewState();
    VLStateManager& state = viewState();
    // QIcon has no equality operator, so its cache key stands in for it when looking for a change.
    state.setObject(IconKey, m_icon.cacheKey());
    state.setObject(MessageTitleKey, m_messageTitle);
    state.setObject(MessageTextKey, m_messageText);
    state.setObject(SubmitButtonTitleKey, m_submitButtonTitle);
    state.setObject(CancelButtonTitleKey, m_cancelButtonTitle);
    state.setObject(AlternateButtonTitleKey, m_alternateButtonTitle);
    state.setObject(HelpPathKey, m_helpPath);
    state.setBool(ShowsCancelButtonKey, m_showsCancelButton);
    state.setBool(ShowsAlternateButtonKey, m_showsAlternateButton);
    state.setBool(ShowsContentViewKey, m_showsContentView);
    state.setObject(OptionsTextKey, m_optionsText);
    state.setBool(ExpandedOptionsViewKey, m_expandedOptionsView);
    state.setObject(ErrorMessageKey, m_errorMessage);
    state.setObject(ProgressMessageKey, m_progressMessage);
    // Evaluated in each update, so validatesSubmitButton must not call a property setter: that
    // would start another update from within this one.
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
        // Hidden when empty, so that the layout reserves neither a line nor spacing for it.
        m_messageLabel->setHidden(m_messageText.isEmpty());
    }
    if (state.hasChangedValueForKey(SubmitButtonTitleKey))
        m_submitButton->setText(m_submitButtonTitle);
    if (state.hasChangedValueForKey(CancelButtonTitleKey))
        m_cancelButton->setText(m_cancelButtonTitle);
    if (state.hasChangedValueForKey(AlternateButtonTitleKey))
        m_alternateButton->setText(m_alternateButtonTitle);
    if (state.hasChangedValueForKey(HelpPathKey))
        m_helpButton->setHidden(m_helpPath.isEmpty());
    if (state.hasChangedValueForKey(ShowsCancelButtonKey))
        m_cancelButton->setVisible(m_showsCancelButton);
    if (state.hasChangedValueForKey(ShowsAlternateButtonKey))
        m_alternateButton->setVisible(m_showsAlternateButton);
    if (state.hasChangedValueForKey(ShowsContentViewKey) && m_contentView)
        m_contentView->setVisible(m_showsContentView);
    if (m_optionsArea && state.hasChangedValuesForKeys({OptionsTextKey, ExpandedOptionsViewKey})) {
        m_optionsButton->setText(m_optionsText);
        m_optionsButton->setArrowType(m_expandedOptionsView ? Qt::DownArrow : Qt::RightArrow);
        m_optionsButton->setChecked(m_expandedOptionsView);
        // Before the dialogue has appeared the area jumps to its state, so it opens at its final
        // size.
        const bool animated = m_animatesOptionsView && isViewAppeared();
        if (m_expandedOptionsView)
            m_optionsArea->expandViewAnimated(animated);
        else
            m_optionsArea->collapseViewAnimated(animated);
    }
    if (state.hasChangedValueForKey(ErrorMessageKey)) {
        // A collapsing area keeps showing the old text until it is closed.
        if (m_errorMessage.isEmpty()) {
            m_errorArea->collapseViewAnimated(isViewAppeared());
        } else {
            m_errorLabel->setText(m_errorMessage);
            m_errorArea->expandViewAnimated(isViewAppeared());
        }
    }
    if (state.hasChangedValueForKey(ProgressMessageKey)) {
        m_progressLabel->setText(m_progressMessage);
        m_progressLabel->setHidden(m_progressMessage.isEmpty());
        // Every layout up to the sheet learns of the line now rather than from its posted request:
        // a sheet fitted to its content right after kept the height of a line no longer shown.
        for (QWidget* widget = m_progressLabel->parentWidget(); widget && !widget->isWindow();
             widget = widget->parentWidget())
            widget->updateGeometry();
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

void VLDialogueViewController::focusFirstTextField()
{
    QWidget* const form = contentView();
    if (!form)
        return;
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // form, and fields outside the form are passed over. It follows the tab order rather than the
    // order of creation. As isVisible is required, nothing gets the focus before the dialogue is
    // on screen, and a form that is itself a line edit is not considered.
    for (QWidget* widget = form->nextInFocusChain(); widget && widget != form; widget = widget->nextInFocusChain())
        if (auto* field = qobject_cast<QLineEdit*>(widget);
            field && form->isAncestorOf(field) && field->isVisible() && field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
}

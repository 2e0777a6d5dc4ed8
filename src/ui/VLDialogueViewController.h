#pragma once

#include "Error.h"
#include "VLDialogueViewControllerDelegate.h"
#include "VLViewController.h"

#include <QIcon>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class VLCollapsableView;

// Base of every dialogue sheet: a header with icon, title and message, an optional content area
// and options of the subclass, an error area, a progress line and the buttons. Subclasses set their texts in
// their constructors (after the base's defaults) and override the hooks below.
class VLDialogueViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLDialogueViewController(QObject* parent = nullptr);

    // The narrowest a sheet opens: as wide as a sheet around a form of 380 pixels, so that a sheet
    // of messages alone (which Qt opened 250 wide) reads in lines, not in a column of words.
    static constexpr int MinimumWidth = 420;

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    QString messageTitle() const { return m_messageTitle; }
    void setMessageTitle(const QString& title);
    QString messageText() const { return m_messageText; }
    void setMessageText(const QString& text);
    QString submitButtonTitle() const { return m_submitButtonTitle; }
    void setSubmitButtonTitle(const QString& title);
    QString cancelButtonTitle() const { return m_cancelButtonTitle; }
    void setCancelButtonTitle(const QString& title);
    QString alternateButtonTitle() const { return m_alternateButtonTitle; }
    void setAlternateButtonTitle(const QString& title);
    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows);
    bool showsAlternateButton() const { return m_showsAlternateButton; }
    void setShowsAlternateButton(bool shows);
    bool showsContentView() const { return m_showsContentView; }
    void setShowsContentView(bool shows);
    QString helpPath() const { return m_helpPath; }
    void setHelpPath(const QString& helpPath);
    // The title of the disclosure button over the subclass's options.
    QString optionsText() const { return m_optionsText; }
    void setOptionsText(const QString& text);
    bool animatesOptionsView() const { return m_animatesOptionsView; }
    void setAnimatesOptionsView(bool animates) { m_animatesOptionsView = animates; }
    bool expandedOptionsView() const { return m_expandedOptionsView; }
    void setExpandedOptionsView(bool expanded);
    // Shown in the error area, which expands for a text and collapses for none, animated once
    // the dialogue has appeared.
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString& message);
    // Shown while work runs; empty hides it.
    QString progressMessage() const { return m_progressMessage; }
    void setProgressMessage(const QString& message);
    bool isSubmitting() const { return m_submitting; }

    VLDialogueViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLDialogueViewControllerDelegate* delegate) { m_delegate = delegate; }
    QWidget* contentView();
    // The subclass's options; null without.
    QWidget* optionsView();
    VLCollapsableView* errorView();

    // The submit button is enabled only while this answers true; subclasses call
    // validatesSubmitButtonDidChange when a value it depends on changed.
    virtual bool validatesSubmitButton() const { return true; }
    // A sentence naming what was typed that closing the dialogue now would lose; empty when nothing
    // would be. Quit asks before it loses it.
    virtual QString unsentTextWarning() const { return {}; }
    // The dialogues whose views are on screen, oldest first. Main thread only.
    static QList<VLDialogueViewController*> shownDialogues();

    // Button actions. Each asks its hook; on true the delegate is told, on false the error, if
    // any, is shown and the dialogue stays.
    void submit();
    void cancel();
    void alternateAction();
    void showHelp();
    // Shows the error's description (else its failure reason; a validation error's reason) as a
    // sentence; none does nothing.
    void handleError(const ErrorPtr& error);

    QPushButton* submitButton() const { return m_submitButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* alternateButton() const { return m_alternateButton; }
    // Shown while there is a help path; opens that page of the help website.
    QToolButton* helpButton() const { return m_helpButton; }

protected:
    virtual bool submitDialogue(ErrorPtr*) { return true; }
    virtual bool cancelDialogue(ErrorPtr*) { return true; }
    virtual bool submitDialogueWithAlternateAction(ErrorPtr*) { return true; }
    // The subclass's form, placed between header and options; none in the base.
    virtual QWidget* loadContentView() { return nullptr; }
    // The subclass's options, shown under a disclosure button; none in the base.
    virtual QWidget* loadOptionsView() { return nullptr; }
    void validatesSubmitButtonDidChange();
    // Gives the keyboard to the form's first shown text field, for a form led by a popup, which
    // would take the letters typed as a search among its items and change its choice unseen.
    void focusFirstTextField();
    // Takes the form out of input while what it holds is being checked, since what was typed
    // meanwhile would go on unchecked; enabled again, the keyboard goes back to the field it was in.
    void setContentViewEnabled(bool enabled);

    QWidget* loadView() override;
    void viewDidLoad() override;
    // A dialogue without a form to type in (an alert) starts with the keyboard on its submit
    // button rather than on the options' disclosure before it.
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void propertyDidChange();

    VLDialogueViewControllerDelegate* m_delegate = nullptr;
    QIcon m_icon;
    QString m_messageTitle;
    QString m_messageText;
    QString m_submitButtonTitle;
    QString m_cancelButtonTitle;
    QString m_alternateButtonTitle;
    QString m_helpPath;
    QString m_optionsText;
    QString m_errorMessage;
    QString m_progressMessage;
    bool m_showsCancelButton = true;
    bool m_showsAlternateButton = false;
    bool m_showsContentView = false;
    bool m_submitting = false;
    bool m_animatesOptionsView = true;
    bool m_expandedOptionsView = false;

    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QWidget* m_contentView = nullptr;
    QPointer<QWidget> m_fieldFocusedBeforeDisabling;
    QToolButton* m_optionsButton = nullptr;
    VLCollapsableView* m_optionsArea = nullptr;
    VLCollapsableView* m_errorArea = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_submitButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_alternateButton = nullptr;
    QToolButton* m_helpButton = nullptr;
};

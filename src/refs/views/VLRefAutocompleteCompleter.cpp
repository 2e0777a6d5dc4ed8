#include "VLRefAutocompleteCompleter.h"

#include "VLRefAutocompleteItemController.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QWindow>

VLRefAutocompleteCompleter::VLRefAutocompleteCompleter(std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : QCompleter(parent)
    , m_itemController(std::make_unique<VLRefAutocompleteItemController>())
    , m_model(new QStringListModel(this))
{
    m_itemController->setRepository(std::move(repository));
    m_itemController->setLoadsBranches(true);
    m_itemController->setLoadsRemoteBranches(true);
    m_itemController->setLoadsTags(true);
    setModel(m_model);
    // The item controller has filtered already, by a rule the completer does not know.
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
}

VLRefAutocompleteCompleter::~VLRefAutocompleteCompleter() = default;

VLRefAutocompleteCompleter* VLRefAutocompleteCompleter::attachToLineEdit(QLineEdit& field,
                                                                         std::shared_ptr<VLGitRepository> repository)
{
    auto* completer = new VLRefAutocompleteCompleter(std::move(repository), &field);
    field.setCompleter(completer);
    connect(&field, &QLineEdit::textEdited, completer, &VLRefAutocompleteCompleter::updateSuggestions);
    return completer;
}

void VLRefAutocompleteCompleter::updateSuggestions(const QString& typedText)
{
    m_itemController->setSearchPattern(typedText);
    m_itemController->reload();
    QStringList titles;
    for (const auto& item : m_itemController->items())
        titles.append(item.title);
    m_model->setStringList(titles);
    if (!titles.isEmpty() && widget() && widget()->hasFocus())
        complete();
}

// Qt moves the focus only for a press from the window system, not for the one passed on below: the
// clicked widget takes it as such a press gives it (the first one under the press that takes focus by
// a click), so that the keys follow the click.
void VLRefAutocompleteCompleter::giveFocusBeneath(const QPoint& global) const
{
    QWidget* window = widget()->window();
    for (QWidget* target = window->childAt(window->mapFromGlobal(global)); target;
         target = target->parentWidget()) {
        const QWidget* proxy = target;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus) &&
            (proxy->focusPolicy() & Qt::ClickFocus)) {
            target->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (target == window)
            return;
    }
}

// A press beside the suggestions closes them, and X11 hands that press to no one: the user's click on
// the sheet's button would be lost. It goes on to the field's window, as where the suggestions are
// not shown.
bool VLRefAutocompleteCompleter::eventFilter(QObject* watched, QEvent* event)
{
    // popup() makes the popup when there is none: asked only about the popup's own presses.
    const auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (event->type() != QEvent::MouseButtonPress || !view || view != popup())
        return QCompleter::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    if (popup()->rect().contains(popup()->mapFromGlobal(global)))
        return QCompleter::eventFilter(watched, event);
    popup()->hide();
    QWindow* window = widget() ? widget()->window()->windowHandle() : nullptr;
    if (window && window->geometry().contains(global)) {
        giveFocusBeneath(global);
        const QPointF local = window->mapFromGlobal(press->globalPosition());
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, local,
                                                            press->globalPosition(), press->button(),
                                                            press->buttons(), press->modifiers()));
    }
    return true;
}

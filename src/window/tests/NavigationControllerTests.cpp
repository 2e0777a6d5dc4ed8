/*
 * Runs a navigation controller through scripted steps and checks its back and forward list, its
 * index and its notifications. Window serves the controller as both handler and delegate. A Back
 * or Forward first asks the delegate, then reaches openNavigationURL, which registers the view
 * again and so closes the circle. Names stand for views throughout, and a URL is the name behind a
 * slash.
 */
#include "NotificationCenter.h"
#include "VLNavigationComponent.h"
#include "VLNavigationController.h"
#include "VLNavigationControllerDelegate.h"
#include "VLNavigationHandler.h"
#include "VLNavigationNotificationManager.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Derives everything from its name: "A" gives the identifier "view.A", the URL "/A" and one label.
// An empty name gives an empty URL, which is how the tests get a view that cannot be reopened by
// URL.
class View : public VLNavigationComponent {
public:
    explicit View(const QString& name)
        : m_name(name)
    {
    }
    QString navigationIdentifier() const override { return QStringLiteral("view.") + m_name; }
    QUrl navigationURL() const override
    {
        return m_name.isEmpty() ? QUrl() : QUrl(QLatin1Char('/') + m_name);
    }
    std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const override
    {
        // The list has one entry even for an empty name, so a view without a URL still has a path
        // to show.
        return QList<VLNavigationPathComponent>{
            VLNavigationPathComponent(VLNavigationPathComponentType::Label, m_name, navigationURL())};
    }

private:
    QString m_name;
};

// A window: opening a URL shows (registers) its view, unless the view was removed or the URL refused.
class Window : public VLNavigationHandler, public VLNavigationControllerDelegate {
public:
    Window()
        : controller(VLNavigationController::navigationController())
    {
        // The controller is handed this object's address in both roles, so a Window has to stay
        // where it was constructed.
        controller->setNavigationHandler(this);
        controller->setDelegate(this);
    }
    void openNavigationURL(const QUrl& URL) override
    {
        // Cuts the leading slash, "/A" to "A". For a removed name the call returns without
        // registering a view, so the controller was allowed to open the URL but sees nothing
        // appear.
        const QString name = URL.path().mid(1);
        if (removed.contains(name))
            return;
        show(name);
    }
    QString navigationIdentifier() const override { return controller->identifier(); }
    bool navigationControllerShouldOpenNavigationURL(VLNavigationController&, const QUrl& URL) override
    {
        // A refusal is given before the URL is opened, whereas a removed view fails afterwards in
        // openNavigationURL. The two lists exist to test both ways a Back can fail.
        return !refused.contains(URL.path().mid(1));
    }
    void show(const QString& name)
    {
        // The first use of a name inserts a null pointer, which is then filled. Later uses
        // register the same object again, and the map keeps it alive for as long as the window
        // holds it.
        auto& view = views[name];
        if (!view)
            view = std::make_unique<View>(name);
        controller->registerNavigationComponent(*view);
    }
    QStringList history() const
    {
        QStringList names;
        for (const QUrl& url : controller->navigationURLs())
            names << url.path().mid(1);
        return names;
    }

    std::shared_ptr<VLNavigationController> controller;
    std::map<QString, std::unique_ptr<View>> views;
    QStringList removed;
    QStringList refused;
};

// Remove and Refuse just mark a name and take effect when a later Back or Forward leads there.
// Back and Forward ignore the name, while for Show an empty one is meaningful.
struct Step {
    enum Kind { Show, Back, Forward, Remove, Refuse } kind;
    const char* name = "";
};

// The index counts from zero within the history, and current is the name in the controller's URL
// after the last step.
struct SequenceCase {
    const char* title;
    std::vector<Step> steps;
    QStringList history;
    qsizetype index;
    const char* current;
    bool canBack;
    bool canForward;
};

} // namespace

TEST(VLNavigationController, sequencesOfViewsBuildTheBackForwardList)
{
    using S = Step;
    // In the first case A, B and C put the index at 2 and Back moves it to 1. Showing D there
    // drops C and appends D, so the list is A, B, D with the index at 2 again. In the second case
    // the index goes 2, 1, 0, 1, which leaves B with a neighbour on both sides.
    const SequenceCase cases[] = {
        {"A, B, C, Back, D drops C",
         {{S::Show, "A"}, {S::Show, "B"}, {S::Show, "C"}, {S::Back}, {S::Show, "D"}},
         {"A", "B", "D"},
         2,
         "D",
         true,
         false},
        {"Back then Forward",
         {{S::Show, "A"}, {S::Show, "B"}, {S::Show, "C"}, {S::Back}, {S::Back}, {S::Forward}},
         {"A", "B", "C"},
         1,
         "B",
         true,
         true},
        {"the same view twice is one entry", {{S::Show, "A"}, {S::Show, "A"}}, {"A"}, 0, "A", false, false},
        {"Back at the start and Forward at the end do nothing",
         {{S::Back}, {S::Show, "A"}, {S::Back}, {S::Forward}},
         {"A"},
         0,
         "A",
         false,
         false},
        {"a refused URL leaves the index and Back stays possible",
         {{S::Show, "A"}, {S::Show, "B"}, {S::Refuse, "A"}, {S::Back}},
         {"A", "B"},
         1,
         "B",
         true,
         false},
        {"a removed view leaves the index and Back stays possible",
         {{S::Show, "A"}, {S::Show, "B"}, {S::Show, "C"}, {S::Remove, "B"}, {S::Back}},
         {"A", "B", "C"},
         2,
         "C",
         true,
         false},
        {"a view without a URL stays out of the back and forward list",
         {{S::Show, "A"}, {S::Show, ""}},
         {"A"},
         0,
         "A",
         false,
         false},
    };
    for (const SequenceCase& c : cases) {
        // A new window for each case starts without removed or refused names from the case before.
        Window window;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case S::Show:
                window.show(QString::fromLatin1(step.name));
                break;
            case S::Back:
                window.controller->openPreviousNavigationURL();
                break;
            case S::Forward:
                window.controller->openNextNavigationURL();
                break;
            case S::Remove:
                window.removed << QString::fromLatin1(step.name);
                break;
            case S::Refuse:
                window.refused << QString::fromLatin1(step.name);
                break;
            }
        }
        EXPECT_EQ(window.history(), c.history) << c.title;
        // The list alone cannot show whether a Back took effect, since A, B, C reads the same at
        // index 1 and at index 2.
        EXPECT_EQ(window.controller->navigationIndex(), c.index) << c.title;
        EXPECT_EQ(window.controller->navigationURL().path().mid(1), c.current) << c.title;
        EXPECT_EQ(window.controller->canNavigateBack(), c.canBack) << c.title;
        EXPECT_EQ(window.controller->canNavigateForward(), c.canForward) << c.title;
        // The mark of a back or forward event must be gone after every sequence, including those
        // where the Back was refused or led to a removed view.
        EXPECT_FALSE(window.controller->isBackForwardEvent()) << c.title;
    }
}

TEST(VLNavigationController, announcesOnlyWhatChanged)
{
    Window window;
    // The counters are declared before the tokens and so outlive them, which matters because the
    // observers hold them by reference.
    int urlNotices = 0;
    int pathNotices = 0;
    auto urlToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLNavigationURLDidChangeNotification), window.controller.get(),
        [&](const Notification&) { ++urlNotices; });
    auto pathToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLNavigationPathComponentsDidChangeNotification), window.controller.get(),
        [&](const Notification&) { ++pathNotices; });
    window.show("A");
    // Registers the same view object a second time. Neither its URL nor its path has changed, so
    // both counts must stay at 1.
    window.show("A");
    EXPECT_EQ(urlNotices, 1);
    EXPECT_EQ(pathNotices, 1);
    // Another view of the same kind is taken by reload; one of another kind is not.
    View other(QStringLiteral("B"));
    // The identifier "view.B" differs from the shown "view.A", so reload answers false and must
    // not announce a URL either.
    EXPECT_FALSE(window.controller->reload(other));
    EXPECT_EQ(urlNotices, 1);
}

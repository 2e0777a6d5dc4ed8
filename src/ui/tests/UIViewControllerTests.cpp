#include "MainQueuePump.h"
#include "VLViewController.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Shows a title in a label through the view-state cycle and records each step.
class TitleViewController : public VLViewController {
public:
    QString title;
    QStringList steps;
    bool stateWasLockedDuringComponents = false;
    QStringList changedKeysSeen;
    QLabel* label = nullptr;

protected:
    QWidget* loadView() override
    {
        label = new QLabel;
        return label;
    }
    void prepareForUpdate() override { steps << "prepare"; }
    void updateViewState() override
    {
        VLViewController::updateViewState();
        steps << "state";
        viewState().setObject("title", title);
    }
    void updateViewComponents() override
    {
        steps << "components";
        stateWasLockedDuringComponents = viewState().isLocked();
        for (const char* key : {"title", VLViewStateViewAppearedKey}) {
            if (viewState().hasChangedValueForKey(key))
                changedKeysSeen << key;
        }
        if (viewState().hasChangedValueForKey("title"))
            label->setText(title);
    }
    void viewDidUpdate() override { steps << "didUpdate"; }
};

} // namespace

TEST(VLViewController, updateRunsTheCycleOnlyWhenTheStateChanged)
{
    TitleViewController controller;
    controller.title = "One";
    controller.view();
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state", "components", "didUpdate"}));
    EXPECT_TRUE(controller.stateWasLockedDuringComponents);
    EXPECT_FALSE(controller.viewState().isLocked());
    EXPECT_FALSE(controller.viewState().hasChanges()) << "committed";
    EXPECT_EQ(controller.label->text(), "One");

    controller.steps.clear();
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state"})) << "no changes, no component update";

    controller.steps.clear();
    controller.changedKeysSeen.clear();
    controller.title = "Two";
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state", "components", "didUpdate"}));
    EXPECT_EQ(controller.changedKeysSeen, QStringList{"title"}) << "only the changed key is applied";
    EXPECT_EQ(controller.label->text(), "Two");
}

TEST(VLViewController, noUpdateBeforeTheViewLoadsOrWhileTheStateIsLocked)
{
    TitleViewController controller;
    controller.update();
    EXPECT_TRUE(controller.steps.isEmpty());

    controller.view();
    controller.viewState().lock();
    controller.update();
    EXPECT_TRUE(controller.steps.isEmpty());
}

TEST(VLViewController, appearingWritesViewAppearedThroughOneQueuedUpdate)
{
    TitleViewController controller;
    controller.view()->show();
    EXPECT_TRUE(controller.isViewAppeared());
    drainMainQueue();
    EXPECT_TRUE(controller.viewState().boolForKey(VLViewStateViewAppearedKey));
    EXPECT_EQ(controller.steps.count("components"), 1);

    controller.view()->hide();
    EXPECT_FALSE(controller.isViewAppeared());
    drainMainQueue();
    EXPECT_FALSE(controller.viewState().boolForKey(VLViewStateViewAppearedKey));
}

TEST(VLViewController, identifierIsTheClassNameUnlessSet)
{
    VLViewController controller;
    EXPECT_EQ(controller.identifier(), "VLViewController");
    controller.setIdentifier("history");
    EXPECT_EQ(controller.identifier(), "history");
}

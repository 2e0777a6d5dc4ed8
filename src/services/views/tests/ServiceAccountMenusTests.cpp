#include "ModelFixture.h"
#include "VLMenuItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountsMenuController.h"
#include "VLServicesImageViewHelpers.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

class ServiceAccountMenus : public ModelFixture {};

} // namespace

// One item per account in the order given, named by its user, carrying it and showing its
// service's logo; without accounts one disabled item says so. A reload replaces what was there.
TEST_F(ServiceAccountMenus, listsTheAccountsOrSaysThereAreNone)
{
    ErrorPtr error;
    const auto service =
        VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
    ASSERT_TRUE(service);
    const auto zoe = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("zoe"));
    const auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    QMenu menu;
    VLServiceAccountsMenuController controller;
    controller.setMenu(&menu);
    const auto titles = [&] {
        QStringList shown;
        for (const QAction* item : menu.actions())
            shown << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        return shown;
    };

    controller.reload();
    EXPECT_EQ(titles(), QStringList{"No service accounts (disabled)"});

    controller.setServiceAccounts({zoe, ada});
    controller.reload();
    EXPECT_EQ(titles(), (QStringList{"zoe", "ada"}));
    EXPECT_EQ(VLMenuItem::serviceAccountValue(menu.actions().at(1)), ada);
    EXPECT_EQ(menu.actions().at(0)->icon().pixmap(16, 16).toImage(),
              VLServicesImageViewHelpers::serviceLogoImageForServiceType(VLServiceType::GitHub)
                  .pixmap(16, 16)
                  .toImage());
}

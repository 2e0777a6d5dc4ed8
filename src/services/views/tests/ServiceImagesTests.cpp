#include "ModelFixture.h"
#include "Screenshots.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesDashboardViewController.h"
#include "VLServicesImageViewHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Type = VLServiceType;

constexpr Type AllTypes[] = {Type::GitHub, Type::GitHubEnterprise, Type::Beanstalk,        Type::Bitbucket,
                             Type::Stash,  Type::GitLab,           Type::GitLabCEEE,       Type::GitSwarm,
                             Type::Custom, Type::AzureDevOps,      Type::AzureDevOpsServer};

QImage pictureOf(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage();
}

// Blank: a single colour (or none).
bool isBlank(const QImage& image)
{
    return Screenshots::colourCount(image, 1) < 2;
}

// The colour of the most opaque pixel: the ink of a template image.
QColor inkOf(const QImage& image)
{
    QRgb ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(ink))
                ink = image.pixel(x, y);
    return QColor::fromRgb(ink);
}

QPalette paletteWithText(const QColor& window, const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, window);
    palette.setColor(QPalette::Text, text);
    return palette;
}

class ServiceImages : public ModelFixture {
protected:
    std::shared_ptr<VLServiceAccount> accountOfType(Type type)
    {
        ErrorPtr error;
        const auto service =
            VLService::isPublicServiceType(type)
                ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                : VLService::fetchOrCreatePrivateServiceWithType(
                      type, QUrl(QStringLiteral("https://git.example.com/")), mainContext(), &error);
        EXPECT_TRUE(service) << (error ? error->debugDescription().toStdString() : std::string());
        return VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    }
};

} // namespace

// Each type has a menu icon of its own, drawn at 16 × 16; every type but the custom server a logo
// of its own; the enterprise and self-hosted kinds share their service's avatar, not its logo.
TEST_F(ServiceImages, eachTypeHasItsOwnMenuIconAndLogo)
{
    QList<QImage> menuIcons;
    QList<QImage> logos;
    for (const Type type : AllTypes) {
        const QIcon menuIcon = VLServicesImageViewHelpers::menuItemServiceIconForServiceType(type);
        const QImage menuPicture = pictureOf(menuIcon, 16);
        EXPECT_EQ(menuPicture.size(), QSize(16, 16)) << int(type);
        EXPECT_FALSE(isBlank(menuPicture)) << int(type);
        EXPECT_FALSE(menuIcons.contains(menuPicture)) << int(type);
        menuIcons << menuPicture;

        const QIcon logo = VLServicesImageViewHelpers::serviceLogoImageForServiceType(type);
        EXPECT_EQ(logo.isNull(), type == Type::Custom) << int(type);
        if (logo.isNull())
            continue;
        const QImage logoPicture = pictureOf(logo, 64);
        EXPECT_FALSE(isBlank(logoPicture)) << int(type);
        EXPECT_FALSE(logos.contains(logoPicture)) << int(type);
        logos << logoPicture;

        EXPECT_FALSE(VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(type).isNull())
            << int(type);
    }
    for (const Type outside : {Type::None, Type(42)}) {
        EXPECT_TRUE(VLServicesImageViewHelpers::menuItemServiceIconForServiceType(outside).isNull());
        EXPECT_TRUE(VLServicesImageViewHelpers::serviceLogoImageForServiceType(outside).isNull());
        EXPECT_TRUE(VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(outside).isNull());
    }

    const auto avatar = [this](Type type) {
        return pictureOf(
            VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*accountOfType(type)), 34);
    };
    EXPECT_EQ(avatar(Type::GitHub), avatar(Type::GitHubEnterprise));
    EXPECT_EQ(avatar(Type::GitLab), avatar(Type::GitLabCEEE));
    EXPECT_NE(avatar(Type::GitHub), avatar(Type::GitLab));
    EXPECT_NE(avatar(Type::AzureDevOps), avatar(Type::AzureDevOpsServer));
    EXPECT_NE(avatar(Type::Stash), avatar(Type::Bitbucket));
    EXPECT_FALSE(isBlank(avatar(Type::Custom)));
}

// The ten tiles show their service's logo in the appearance's text colour, light or dark.
TEST_F(ServiceImages, theDashboardTilesShowTheirLogoInTheTextColour)
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(paletteWithText(QColor("#ececec"), QColor("#101010")));
    VLServicesDashboardViewController dashboard;
    dashboard.view()->resize(900, 500);
    dashboard.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dashboard.view()));
    const auto logos = [&] {
        QList<QImage> pictures;
        for (const QLabel* label : dashboard.view()->findChildren<QLabel*>(QStringLiteral("serviceImage")))
            pictures << label->pixmap().toImage();
        return pictures;
    };
    const QList<QImage> light = logos();
    ASSERT_EQ(light.size(), 10);
    for (qsizetype at = 0; at < light.size(); ++at) {
        EXPECT_EQ(light[at].size(), QSize(64, 64) * dashboard.view()->devicePixelRatioF()) << at;
        EXPECT_FALSE(isBlank(light[at])) << at;
        EXPECT_LT(inkOf(light[at]).lightness(), 40) << at;
        EXPECT_EQ(light.indexOf(light[at]), at) << "every tile has its own logo";
    }

    QApplication::setPalette(paletteWithText(QColor("#1e1e1e"), QColor("#f0f0f0")));
    const QList<QImage> dark = logos();
    ASSERT_EQ(dark.size(), 10);
    for (qsizetype at = 0; at < dark.size(); ++at)
        EXPECT_GT(inkOf(dark[at]).lightness(), 200) << at;
    QApplication::setPalette(before);
}

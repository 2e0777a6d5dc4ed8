#include "VLNavigationComponentViewHelper.h"
#include "VLNavigationPathComponent.h"

#include <QPixmap>
#include <gtest/gtest.h>

// On a screen at twice the scale, every image of the navigation bar (each path item's, the services
// button's) has the pixels of that scale: the style's drive images have 16 only, shown blurred.
TEST(VLNavigationComponentViewHelper, theNavigationBarsImagesAreSharpAtTwiceTheScale)
{
    QList<QPair<QString, QIcon>> images{
        {QStringLiteral("services"), VLNavigationComponentViewHelper::servicesImage()}};
    for (qint64 type = qint64(VLNavigationPathComponentType::Repositories);
         type <= qint64(VLNavigationPathComponentType::PullRequests); ++type)
        images.append(
            {QString::number(type), VLNavigationComponentViewHelper::imageForNavigationPathComponentType(
                                        VLNavigationPathComponentType(type))});
    for (const auto& [name, image] : std::as_const(images)) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(image.isNull());
        const QPixmap pixmap = image.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(16, 16));
        EXPECT_EQ(pixmap.width(), 32);
        EXPECT_EQ(pixmap.height(), 32);
    }
}

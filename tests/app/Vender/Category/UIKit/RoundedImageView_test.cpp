/*
 * Checks that an image view with a corner radius replaces its pictures by rounded ones drawn at
 * the size of the view. An observer tied to the view keeps the plain picture, which can still be
 * read after rounding or a change of content mode. If the view cannot be drawn yet, the height
 * decides: a view with height but no width waits for layout, while one without height keeps the
 * plain picture until another is set.
 */
#include "Vender/Category/UIKit/UIImageView/UIImageView+KvrCornerRadius.h"

#include "support/PlatformTest.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace kvr::test {
namespace {

class RoundedImageViewTest : public PlatformTest {
protected:
    void TearDown() override
    {
        ui::Application::resetShared();
        PlatformTest::TearDown();
    }

    ui::ImagePtr picture = ui::Image::filled(ui::Color::redColor(), {10, 10});
    std::shared_ptr<ui::ImageView> view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 40, 40});
};

TEST_F(RoundedImageViewTest, NewPicturesAreRoundedOnceAtTheViewsSize)
{
    view->setImage(picture);
    cornerradius::setKvrCornerRadius(*view, 4);
    const auto rounded = view->image();
    ASSERT_NE(rounded, picture);
    EXPECT_TRUE(cornerradius::isRounded(rounded));
    EXPECT_EQ(rounded->size(), (ui::Size{40, 40}));
    EXPECT_EQ(cornerradius::imageObserver(*view)->originImage(), picture);

    // Setting the same radius again must not round the rounded picture once more, so the object
    // stays the same.
    cornerradius::setKvrCornerRadius(*view, 4);
    EXPECT_EQ(view->image(), rounded);

    const auto other = ui::Image::filled(ui::Color::blueColor(), {5, 5});
    view->setImage(other);
    EXPECT_TRUE(cornerradius::isRounded(view->image()));
    EXPECT_EQ(cornerradius::imageObserver(*view)->originImage(), other);

    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    EXPECT_TRUE(cornerradius::isRounded(view->image()));
    EXPECT_EQ(cornerradius::imageObserver(*view)->originImage(), other);

    // A rounded picture that is set by hand is recognised and kept as it is.
    view->setImage(rounded);
    EXPECT_EQ(view->image(), rounded);
    view->setImage(nullptr);
    EXPECT_EQ(view->image(), nullptr);
}

TEST_F(RoundedImageViewTest, AViewWithoutWidthWaitsForLayoutWithoutLooping)
{
    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    view->setFrame({0, 0, 0, 30});
    window->addSubview(view);
    cornerradius::setKvrCornerRadius(*view, 4);
    view->setImage(picture);
    EXPECT_EQ(view->image(), picture);
    // This returns only if waiting for a width does not keep queuing new work.
    runUntilIdle();
    EXPECT_EQ(view->image(), picture);

    // The picture is set while the width is still zero, so it can be rounded only after layout has
    // given the view 30 x 30.
    view->setImage(ui::Image::filled(ui::Color::greenColor(), {10, 10}));
    view->setFrame({0, 0, 30, 30});
    runUntilIdle();
    EXPECT_TRUE(cornerradius::isRounded(view->image()));
    EXPECT_EQ(view->image()->size(), (ui::Size{30, 30}));
}

TEST_F(RoundedImageViewTest, AViewWithoutHeightKeepsThePlainPictureUntilTheNextOne)
{
    // The second frame is zero on both sides: the missing height decides there too, so nothing
    // waits for the width.
    for (const ui::Rect frame : {ui::Rect{0, 0, 30, 0}, ui::Rect{}}) {
        SCOPED_TRACE(frame.width());
        auto window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        auto flat = std::make_shared<ui::ImageView>(frame);
        window->addSubview(flat);
        cornerradius::setKvrCornerRadius(*flat, 4);
        flat->setImage(picture);
        flat->setFrame({0, 0, 30, 30});
        runUntilIdle();
        EXPECT_EQ(flat->image(), picture) << "no retry after layout";

        const auto next = ui::Image::filled(ui::Color::greenColor(), {10, 10});
        flat->setImage(next);
        EXPECT_TRUE(cornerradius::isRounded(flat->image()));
        EXPECT_EQ(cornerradius::imageObserver(*flat)->originImage(), next);
    }
}

} // namespace
} // namespace kvr::test

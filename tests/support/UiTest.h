#pragma once
// The base of every test that shows screens: the platform harness plus a fresh application, the
// default screen, the default text measurer, no web loaders and an empty asset catalogue.
#include "ui/Application.h"
#include "ui/ImageCatalog.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"
#include "ui/Window.h"

#include "support/PlatformTest.h"

namespace kvr::test {

class UiTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ui::Application::resetShared();
        ui::Screen::main().reset();
    }

    void TearDown() override
    {
        ui::Application::resetShared();
        ui::ViewController::setAppearanceObserver(nullptr);
        ui::TextMeasurer::setShared(nullptr);
        ui::WebImage::resetShared();
        ui::WebView::setPageLoader(nullptr);
        ui::ImageCatalog::shared().clear();
        PlatformTest::TearDown();
    }

    /// A key window showing `root`, laid out.
    std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root)
    {
        auto window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        runUntilIdle();
        return window;
    }
};

} // namespace kvr::test

#pragma once
// The base of every test that shows screens: the platform harness plus a fresh application, the
// default screen, the default text measurer, no web loaders and an empty asset catalogue.
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ImageCatalog.h"
#include "ui/MessageView.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"
#include "ui/Window.h"

#include "support/PlatformTest.h"

#include <string>
#include <vector>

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

    /// The text of each HUD on `view`: its label, or its details when it has no label.
    static std::vector<std::string> hudTexts(const ui::View& view)
    {
        std::vector<std::string> texts;
        for (const auto& hud : ui::ProgressHUD::allForView(view))
            texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
        return texts;
    }

    /// The title and message of each alert on screen, as "title|message".
    static std::vector<std::string> alerts()
    {
        std::vector<std::string> shown;
        for (const auto& message : ui::visibleMessages())
            if (const auto alert = std::dynamic_pointer_cast<ui::AlertView>(message))
                shown.push_back(alert->title() + "|" + alert->message());
        return shown;
    }
};

} // namespace kvr::test

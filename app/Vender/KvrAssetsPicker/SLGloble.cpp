/*
 * Takes the screen's size once, when the single instance is built, and derives the other
 * measurements from it. Results that involve the status bar ask the application again on each
 * call, so they change when that bar is hidden.
 */
#include "Vender/KvrAssetsPicker/SLGloble.h"

#include "ui/Application.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

float liveStatusBarHeight()
{
    return ui::Application::shared().isStatusBarHidden() ? 0.0f : static_cast<float>(ui::Screen::statusBarHeight);
}

} // namespace

SLGloble& SLGloble::shareInstance()
{
    static SLGloble instance;
    return instance;
}

SLGloble::SLGloble()
    : globleWidth_(static_cast<float>(ui::Screen::main().bounds().width())),
      globleHeight_(static_cast<float>(ui::Screen::main().bounds().height())),
      statusBarHeight_(liveStatusBarHeight()),
      nearbyBarItemWidth_(globleWidth_ / 5)
{
}

float SLGloble::statusBarHeight() const { return liveStatusBarHeight(); }

// With a height of 667, a hidden status bar and the 44-point navigation bar, this gives 623.
float SLGloble::getHeightExeceptStatusAndNav() const { return globleHeight_ - statusBarHeight() - navigatorBarHeight_; }

float SLGloble::getStatusAndNavHeight() const { return statusBarHeight() + navigatorBarHeight_; }

} // namespace kvr

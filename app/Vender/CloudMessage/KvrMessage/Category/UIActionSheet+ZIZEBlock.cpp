/*
 * Ties a completion block to an action sheet through a delegate object kept on the sheet itself,
 * then picks the view to show it from. Dismissal takes the block out, clears the sheet and runs
 * the block last.
 */
#include "UIActionSheet+ZIZEBlock.h"

#include "dispatch/MainQueue.h"
#include "ui/Application.h"
#include "ui/Orientation.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

namespace kvr::zizeactionsheet {
namespace {

constexpr const char* kBlockKey = "ZIZEActionSheetBlock";

class BlockDelegate final : public ui::ActionSheetDelegate {
public:
    explicit BlockDelegate(std::function<void(long)> handler) : handler_(std::move(handler)) {}

    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long buttonIndex) override
    {
        // The block moves to a local because clearing may destroy this object and its member with
        // it. Running it after the clear also lets it show the same sheet again with a new block
        // that is not wiped.
        auto handler = std::move(handler_);
        clearActionBlock(sheet); // releases this delegate; nothing of it is used below
        if (handler)
            handler(buttonIndex);
    }

private:
    std::function<void(long)> handler_;
};

/// The tab bar's view when the status bar lies sideways and the key window's root is a tab bar.
std::shared_ptr<ui::View> landscapeTabBar()
{
    auto& application = ui::Application::shared();
    const auto window = application.keyWindow();
    if (!window || !ui::isLandscape(application.statusBarOrientation()))
        return nullptr;
    auto* tabs = dynamic_cast<ui::TabBarController*>(window->rootViewController().get());
    return tabs ? tabs->tabBar().shared_from_this() : nullptr;
}

} // namespace

void showInView(const std::shared_ptr<ui::ActionSheet>& sheet, const std::shared_ptr<ui::View>& view,
                std::function<void(long buttonIndex)> completionHandler)
{
    if (!sheet || !view)
        return;
    auto delegate = std::make_shared<BlockDelegate>(std::move(completionHandler));
    sheet->delegate = delegate;
    // This entry shares ownership of the delegate, so clearActionBlock has to drop both it and the
    // delegate field.
    sheet->setAssociatedObject(kBlockKey, std::shared_ptr<ui::ActionSheetDelegate>(delegate));
    if (view->window()) {
        sheet->showInView(*view);
    } else if (const auto tabBar = landscapeTabBar()) {
        sheet->showInView(*tabBar);
    } else {
        // The lambda holds the sheet and the view, so both live through the wait.
        gcd::MainQueue::shared().after(1, [sheet, view] { sheet->showInView(*view); });
    }
}

void clearActionBlock(ui::ActionSheet& sheet)
{
    sheet.delegate.reset();
    sheet.setAssociatedObject(kBlockKey, {});
}

} // namespace kvr::zizeactionsheet

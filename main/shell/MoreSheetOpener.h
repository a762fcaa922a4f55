#pragma once
// A small screen that opens the more sheet of one style over itself when it first appears, for the
// shell's "open KvrMoreViewController <fixture>": {"style": 0..6, "profile": {...}, "feed": {...},
// "title": ..., "url": ...}. Its cancel closes the sheet; the WeChat buttons close it and share
// the fixture's title and link; every other button closes it and notes its role on the screen.
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "ui/Label.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

namespace kvr::shell {

class MoreSheetOpener : public ui::ViewController {
public:
    explicit MoreSheetOpener(const nlohmann::json& fixture);

    const std::shared_ptr<KvrMoreViewController>& sheet() const { return sheet_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void wireBlocks();

    std::shared_ptr<KvrMoreViewController> sheet_;
    std::string shareTitle_;
    std::string shareLink_;
    ui::LabelPtr lastAction_;
    bool opened_ = false;
};

} // namespace kvr::shell

#pragma once
// The receiver's draw view of a red envelope still waiting: a card with a knot and a coin. A tap
// on the coin plays the knot's frames once (0.8 s) and drops the coin 23 points (0.8 s), then
// springs it 10 points back up under the key "center"; in the same turn it claims the envelope
// ("GetCashGive") for the signed-in user. "8000" runs drawBlock; any other code shows the reply's
// "msg" over the view for 0.5 s and the view stays. While a claim is outstanding a further tap
// does nothing. A reply that comes after the view has gone does nothing.
#include "Vender/KvrPopoverViewController/CashGiveInfo.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/View.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace kvr {

class OthersDrawView : public ui::View {
public:
    static constexpr double kCoinTop = 123;
    static constexpr double kCoinDrop = 23;
    static constexpr double kOpeningSeconds = 0.8;
    static constexpr int kKnotFrames = 20;

    explicit OthersDrawView(ui::Rect frame = {});

    std::shared_ptr<CashGive> cashGive;
    std::function<void()> drawBlock;
    void setDrawBlock(std::function<void()> block) { drawBlock = std::move(block); }

    const std::shared_ptr<ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<ui::ImageView>& knotImageView() const { return knotImageView_; }
    const std::shared_ptr<ui::Button>& drawBtn() const { return drawBtn_; }
    /// The coin's left edge: 76 on the 5.5-inch class, 82 on the 4.7-inch class, 88 on the others.
    static double magrginLeft();
    bool isClaiming() const { return claiming_; }

    /// Keeps the record of `info` as the envelope to claim; nothing is shown from it.
    void fillData(const CashGiveInfo& info);
    void drawAction();
    void springBackAnimation();
    void sendGetCashGiveRequest();

    void layoutSubviews() override;

private:
    void claimAnswered(const nlohmann::json& reply);

    std::shared_ptr<ui::ImageView> bgImageView_;
    std::shared_ptr<ui::ImageView> knotImageView_;
    std::shared_ptr<ui::Button> drawBtn_;
    bool claiming_ = false;
};

} // namespace kvr

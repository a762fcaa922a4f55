#pragma once
// The red-envelope popover of a chat: a full-screen dimmed layer (black, alpha 0.65) with one
// content view in the middle, chosen by side and status:
// - the sender (the tapped message is outgoing) always sees the own envelope in the red card;
// - the receiver sees, for status 2, 3 or 4, the opened envelope in the red card; for status 1 the
//   draw view, which after a claim the server accepted gives way to the opened envelope filled
//   with the same record; for any other status the dimmed layer alone.
// The draw view and the claim are offered only to the receiver the record names: a record whose
// `to_user_token` is given and is not the session token shows the dimmed layer alone.
// Any touch not taken by a button closes the popover at once.
#include "Vender/KvrPopoverViewController/CashGiveInfo.h"
#include "Vender/KvrPopoverViewController/MyRedEnvelopeView.h"
#include "Vender/KvrPopoverViewController/OthersDrawView.h"
#include "Vender/KvrPopoverViewController/OthersRedEnvelopeView.h"

#include "ui/View.h"

#include <memory>

namespace kvr {

class KvrCashGivePopoverView : public ui::View {
    struct Made {
        explicit Made() = default;
    };

public:
    /// The only kind: a red envelope.
    static constexpr unsigned kRedEnvelopeType = 0;
    static constexpr double kCardWidth = 260;
    static constexpr double kCardHeight = 310;
    static constexpr double kOpeningSeconds = 0.3;

    /// A popover of `frame` (the whole screen) of kind `type`, built from `infoDic`.
    static std::shared_ptr<KvrCashGivePopoverView> initWithFrame(ui::Rect frame, unsigned type, CashGiveInfo infoDic);
    /// Only through initWithFrame, which builds the content once the popover is owned.
    KvrCashGivePopoverView(Made, ui::Rect frame, unsigned type);

    unsigned alertType = kRedEnvelopeType;
    std::shared_ptr<ZazMessageModel> model;
    std::shared_ptr<CashGive> cashGive;
    /// The view it is shown in, held weakly: the window owns it.
    std::weak_ptr<ui::View> referenceView;
    double cornerValue = 0;

    const std::shared_ptr<ui::View>& popupBgView() const { return popupBgView_; }
    const std::shared_ptr<ui::View>& redEnvelopesContainView();
    const std::shared_ptr<MyRedEnvelopeView>& myRedView();
    const std::shared_ptr<OthersDrawView>& drawView();
    const std::shared_ptr<OthersRedEnvelopeView>& othersRedView();
    /// The content view shown now (own, draw or opened envelope); none for the dimmed layer alone.
    std::shared_ptr<ui::View> shownContent() const;

    /// Keeps `view` and adds the popover to it on the next turn of the main queue, then opens it.
    void showInView(const std::shared_ptr<ui::View>& view);
    void animatePopupView();
    /// Closes at once.
    void dismiss();
    /// Closes over 0.3 s (the layer fades, the red card grows to 1.1 while fading).
    void dismissWithAnimation();
    /// Puts the red card's centre on the centre of the view it is shown in.
    void viewDidLayoutSubviews();

    void initMyRedUI();
    void initRedEnvelopesUI();
    void initDrawUI(const CashGiveInfo& infoDic);
    void modifyImage(ui::View& view) const;

    void touchesBegan(const ui::Touches& touches) override;
    bool takesTouches() const override { return true; }

private:
    void build(const CashGiveInfo& infoDic);
    /// Whether the signed-in user is the one the record names as its receiver (or it names none).
    bool isNamedReceiver() const;
    void placeInRedCard(const std::shared_ptr<ui::View>& content);
    void centre(ui::View& view) const;
    void closePopupView();

    CashGiveInfo info_;
    std::shared_ptr<ui::View> popupBgView_;
    std::shared_ptr<ui::View> redEnvelopesContainView_;
    std::shared_ptr<MyRedEnvelopeView> myRedView_;
    std::shared_ptr<OthersDrawView> drawView_;
    std::shared_ptr<OthersRedEnvelopeView> othersRedView_;
};

} // namespace kvr

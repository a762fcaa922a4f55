#pragma once
// The header of the profile editor, 243 pt high: the cover picture across it, the avatar near its
// lower left corner with the edit mark on its corner, and beside the avatar the nickname with the
// verified mark, the star-sign-and-age badge (pink for women, blue otherwise; hidden without a
// birthday) and the signature. Dark bands at the top and bottom come up once the cover has
// answered. Only the cover takes touches: a tap anywhere on the header calls `changePhotoBlock`.
#include "Views/EditUserDetailViewModel/EditUserDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class EditUserAvatarBGPhotoView : public ui::View {
public:
    static constexpr double kHeaderHeight = 243;

    explicit EditUserAvatarBGPhotoView(ui::Rect frame = {});

    /// Fills the header from the model and lays it out again.
    void configWithEditUserDetailViewModel(const EditUserDetailViewModel& model);
    /// Called on a tap on the header.
    std::function<void()> changePhotoBlock;
    void setChangePhotoBlock(std::function<void()> block) { changePhotoBlock = std::move(block); }

    const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<ui::View>& topShadowLayerView() const { return topShadowLayerView_; }
    const std::shared_ptr<ui::View>& bottomShadowLayerView() const { return bottomShadowLayerView_; }
    const std::shared_ptr<ui::ImageView>& avatarButton() const { return avatarButton_; }
    const std::shared_ptr<ui::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<ui::Label>& ageLabel() const { return ageLabel_; }
    const std::shared_ptr<ui::Label>& signatureLabel() const { return signatureLabel_; }
    const std::shared_ptr<ui::ImageView>& editImageView() const { return editImageView_; }
    const std::shared_ptr<ui::ImageView>& authImageView() const { return authImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> backgroundImageView_;
    std::shared_ptr<ui::View> topShadowLayerView_;
    std::shared_ptr<ui::View> bottomShadowLayerView_;
    std::shared_ptr<ui::ImageView> avatarButton_;
    std::shared_ptr<ui::Label> nickNameLabel_;
    std::shared_ptr<ui::Label> ageLabel_;
    std::shared_ptr<ui::Label> signatureLabel_;
    std::shared_ptr<ui::ImageView> editImageView_;
    std::shared_ptr<ui::ImageView> authImageView_;
};

} // namespace kvr

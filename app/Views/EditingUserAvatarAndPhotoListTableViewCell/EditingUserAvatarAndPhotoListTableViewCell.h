#pragma once
// The strip of the user's pictures: the avatar and the profile photos side by side as square
// slots (tags 9527 + index), at most five, the slot after the last picture offering to add one
// ("UploadImageButton") while editing, and the hint "click change pictures" under the strip.
// A tap reports the slot's index (0 the avatar) and its button.
#include "Views/EditUserDetailViewModel/EditUserDetailViewModel.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class EditingUserAvatarAndPhotoListTableViewCell : public ui::TableViewCell {
public:
    static constexpr long kSlotTagBase = 9527;
    static constexpr size_t kMostSlots = 5;

    EditingUserAvatarAndPhotoListTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                               const std::string& reuseIdentifier = {});

    /// Rebuilds the slots from the model's thumbnails.
    void configWithEditUserDetailViewModel(const EditUserDetailViewModel& model, bool isEditState);
    std::function<void(long index, const std::shared_ptr<ui::Button>& slot)> uploadButtonActionBlock;
    void setUploadButtonActionBlock(decltype(uploadButtonActionBlock) block) { uploadButtonActionBlock = std::move(block); }

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::View>& scrollContentView() const { return scrollContentView_; }
    const std::shared_ptr<ui::Label>& editLabel() const { return editLabel_; }
    const std::vector<std::shared_ptr<ui::Button>>& slots() const { return slots_; }

private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> scrollContentView_;
    std::shared_ptr<ui::Label> editLabel_;
    std::vector<std::shared_ptr<ui::Button>> slots_;
};

} // namespace kvr

#pragma once
// A supplementary explanation backed by one to four evidence photos (album or camera). The slots
// follow the photo list: the photos in order, then one empty slot while there is room. Confirm
// uploads every photo (compressed) one after another under new keys; once all are stored the screen
// pops and hands `done` the text as typed and the keys in slot order. A missing token or a failed
// upload shows "Upload File Failed" and keeps the photos and text, so Confirm can try again (with
// new keys); `done` is not called then.
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class SupplementIntroductionsViewController : public ui::ViewController, public ui::ImagePickerControllerDelegate {
public:
    static constexpr size_t kSlotCount = 4;
    using Done = std::function<void(const std::string& text, const std::vector<std::string>& keys)>;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void touchesBegan(const ui::Touches& touches) override;

    void setDone(Done done) { done_ = std::move(done); }

    /// A slot tapped: an empty one offers the photo sources, a filled one deletion.
    void addImageButtonAction(size_t slot);
    void addImageButton_0_Action() { addImageButtonAction(0); }
    void addImageButton_1_Action() { addImageButtonAction(1); }
    void addImageButton_2_Action() { addImageButtonAction(2); }
    void addImageButton_3_Action() { addImageButtonAction(3); }
    void confirmButtonAction();
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::vector<ui::ImagePtr>& imageMutableArray() const { return imageMutableArray_; }
    const std::shared_ptr<ui::Button>& addImageButton(size_t slot) const { return slots_.at(slot); }
    const std::shared_ptr<ui::Button>& addImageButton_0() const { return slots_[0]; }
    const std::shared_ptr<ui::Button>& addImageButton_1() const { return slots_[1]; }
    const std::shared_ptr<ui::Button>& addImageButton_2() const { return slots_[2]; }
    const std::shared_ptr<ui::Button>& addImageButton_3() const { return slots_[3]; }
    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
    const std::optional<std::string>& qiniuUploadToken() const { return qiniuUploadToken_; }

private:
    void fetchQiNiuToken();
    /// The picker's pages show a light status bar; the earlier style returns when it closes.
    void closePicker(ui::ImagePickerController& picker);
    void deleteImage(size_t slot);
    void picturesStored(const std::optional<std::vector<std::string>>& keys);

    std::shared_ptr<ui::TextView> textView_;
    std::vector<ui::ImagePtr> imageMutableArray_;
    std::array<std::shared_ptr<ui::Button>, kSlotCount> slots_;
    ui::LabelPtr staticLabel_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::optional<std::string> qiniuUploadToken_;
    std::optional<ui::StatusBarStyle> statusBarStyleBeforePicker_;
    Done done_;
};

} // namespace kvr

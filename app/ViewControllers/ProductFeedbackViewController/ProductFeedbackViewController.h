#pragma once
// Feedback about the app with up to four pictures. The slots always follow the picture list: the
// pictures in order, then one empty slot while there is room. A picture shows at once and is
// uploaded right away; its stored key stays with it, and a picture whose upload failed stays in its
// slot but is left out of what is sent. Submit sends "CreateSuggestion" with the text as typed and
// the keys in slot order; "8000" closes the screen.
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ProductFeedbackViewController : public ui::ViewController, public ui::TextViewDelegate, public ui::ImagePickerControllerDelegate {
public:
    static constexpr size_t kSlotCount = 4;

    ProductFeedbackViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void textViewDidBeginEditing(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;

    /// A slot tapped: an empty one offers the photo sources, a full one deletion.
    void addImageButtonAction(size_t slot);
    void confirmButtonAction();

    const std::shared_ptr<ui::TextView>& feedbackTextView() const { return feedbackTextView_; }
    const std::shared_ptr<ui::Button>& addImageButton(size_t slot) const { return slots_.at(slot); }
    /// The pictures in slot order.
    std::vector<ui::ImagePtr> imageMutableArray() const;
    /// The stored keys of the pictures in slot order (pictures without one are left out).
    std::vector<std::string> imageUrlArray() const;
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }

private:
    struct Picture {
        ui::ImagePtr image;
        std::optional<std::string> key;
        long id = 0;
    };

    void getQiNiuToken();
    void redrawSlots();
    bool isEmptySlot(size_t slot) const;
    void deletePicture(size_t slot);
    void pictureStored(long pictureId, const std::optional<std::string>& key);
    bool hasText() const;
    void suggestionAnswered(const std::shared_ptr<net::Request>& request);
    void suggestionFailed(const std::shared_ptr<net::Request>& request);

    std::vector<Picture> pictures_;
    long nextPictureId_ = 1;
    std::string qiniuUploadToken_;
    std::string placeholder_;
    std::shared_ptr<ui::View> band_;
    std::shared_ptr<ui::TextView> feedbackTextView_;
    std::array<std::shared_ptr<ui::Button>, kSlotCount> slots_;
    std::shared_ptr<ui::Label> hintLabel_;
    std::shared_ptr<ui::Button> submitButton_;
};

} // namespace kvr

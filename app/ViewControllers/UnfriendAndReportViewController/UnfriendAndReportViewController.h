#pragma once
// Reporting a user: one of six reasons, an optional text and up to four pictures. Submit puts the
// pictures to the object store one after the other (each under a new key, in slot order; the first
// failure ends the run and nothing is sent) and then sends "JuBaoUser" with the keys. An accepted
// report deletes the viewer's remark for the user, tells the opener and closes the screen 0.5 s
// later. A submission runs to its end even when the viewer leaves the screen meanwhile.
//
// The reason sent as "reason_name" is the text the row shows (the string table's entry of the
// reason's key), as the service has always received it.
#include "Models/UserModels.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"

#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class UnfriendAndReportViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::TextViewDelegate,
                                        public ui::ImagePickerControllerDelegate {
public:
    static constexpr size_t kSlotCount = 4;
    static constexpr double kReasonRowHeight = 44;
    static constexpr double kSubmitHeight = 44;
    static constexpr const char* kReasonCellId = "reportandunfriendCellID";
    /// The reasons' string-table keys, in the rows' order.
    static constexpr std::array<const char*, 6> kReasonKeys{"fraud", "politics", "infringe", "affront", "erotic", "advertise"};

    /// Reports the user of `userProfile`.
    explicit UnfriendAndReportViewController(std::shared_ptr<UserProfile> userProfile);
    /// Reports the user of a user detail (its token and nickname).
    static std::shared_ptr<UnfriendAndReportViewController> initWithUserDetail(const std::shared_ptr<UserDetail>& userDetail);

    /// Run once the server accepted the report.
    std::function<void()> reportSuccess;
    void setReportSuccess(std::function<void()> block) { reportSuccess = std::move(block); }

    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }
    const std::shared_ptr<UserDetail>& userDetail() const { return userDetail_; }
    const std::vector<ui::ImagePtr>& imageMutableArray() const { return imageMutableArray_; }
    /// The keys of the pictures of the last complete upload, in slot order.
    const std::vector<std::string>& imageArray() const { return imageArray_; }
    const std::optional<std::string>& qiniuUploadToken() const { return qiniuUploadToken_; }
    std::optional<size_t> reasonIndex() const { return reasonIndex_; }
    /// The reasons' texts as shown and sent.
    const std::vector<std::string>& reasonArray();
    /// The slots' side and gap on the main screen.
    static ui::Size slotSizeAndGap();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::View>& scrollContentView() const { return scrollContentView_; }
    const std::shared_ptr<ui::Label>& reasonTitleLabel() const { return reasonTitleLabel_; }
    const std::shared_ptr<ui::Label>& addImageTitleLabel() const { return addImageTitleLabel_; }
    const std::shared_ptr<ui::Button>& addImageButton(size_t slot) const { return slots_.at(slot); }
    const std::shared_ptr<ui::Button>& addImageButton_0() const { return slots_[0]; }
    const std::shared_ptr<ui::Button>& addImageButton_1() const { return slots_[1]; }
    const std::shared_ptr<ui::Button>& addImageButton_2() const { return slots_[2]; }
    const std::shared_ptr<ui::Button>& addImageButton_3() const { return slots_[3]; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    /// A touch on the screen ends editing.
    void touchesBegan(const ui::Touches& touches) override;

    /// A slot tapped: the placeholder offers the photo sources, a picture its deletion.
    void addImageButtonAction(size_t slot);
    void submitButtonAction();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(kReasonKeys.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kReasonRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;

private:
    void buildViews();
    void getQiNiuToken();
    void layoutSlots();
    void sendReport(const std::vector<std::string>& keys);
    void reportAnswered(const std::shared_ptr<net::Request>& request);

    std::shared_ptr<UserProfile> userProfile_;
    std::shared_ptr<UserDetail> userDetail_;
    std::vector<ui::ImagePtr> imageMutableArray_;
    std::vector<std::string> reasonArray_;
    std::optional<size_t> reasonIndex_;
    std::vector<std::string> imageArray_;
    std::optional<std::string> qiniuUploadToken_;
    double keyboardHeight_ = 0;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> scrollContentView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> reasonTitleLabel_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Label> placeholderLabel_;
    std::shared_ptr<ui::Label> addImageTitleLabel_;
    std::array<std::shared_ptr<ui::Button>, kSlotCount> slots_;
    std::shared_ptr<ui::Button> submitButton_;
};

} // namespace kvr

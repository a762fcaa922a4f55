/*
 * Runs the last form of the group flow and turns it into one server request. The constructor
 * freezes the earlier steps' answers, and viewDidLoad builds the views and the keyboard observer
 * that the appearance callbacks start and stop. Create passes through a chain in which each link
 * starts the next: check the form, upload the picture, send the request with the returned key,
 * then read the reply. One progress HUD covers the upload and the request, and either answer to
 * the request takes it down.
 */
#include "ViewControllers/CreateGroupStepThreeViewController/CreateGroupStepThreeViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/GroupPictureUpload.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/Utf16.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kStepThreeFieldGap = 16;
constexpr double kStepThreeNameHeight = 40;
constexpr double kStepThreeBoxHeight = 128;
constexpr double kStepThreeTextInset = 10;
// The form rises by the keyboard's height divided by this: a 250 point keyboard lifts it 100
// points, from 16 to -84.
constexpr double kStepThreeKeyboardShare = 2.5;
// Only picks the counter's colour; formProblem does not test the description's length.
constexpr std::size_t kStepThreeDescriptionLimit = 50;

// The half point border matches the half point by which the layout pushes both boxes past the
// screen's sides.
void styleStepThreeBox(ui::View& box)
{
    box.setBackgroundColor(ui::Color::whiteColor());
    box.setBorderWidth(0.5);
    box.setBorderColor(ui::Color::white(0.898));
}

} // namespace

// The coordinate becomes decimal text once, here, and that same text is what the request later
// carries.
CreateGroupStepThreeViewController::CreateGroupStepThreeViewController(std::string keyWord, const svc::map::Coordinate& locationCoordinate2D,
                                                                       std::string tag)
    : keyWord_(std::move(keyWord)),
      latitude_(ns::TextValue::decimalText(locationCoordinate2D.latitude)),
      longitude_(ns::TextValue::decimalText(locationCoordinate2D.longitude)),
      tag_(std::move(tag))
{
    // Keeps the view from extending under the navigation bar, so formTop_ counts from below the
    // bar.
    edgesForExtendedLayout = ui::RectEdge::None;
}

// Needs the screen to be owned by a shared_ptr already, because the text view's delegate comes
// from shared_from_this; this setup could not move into the constructor.
void CreateGroupStepThreeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Group Info") + "(3/3)");
    view()->setBackgroundColor(ui::Color::white(0.973));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Create"), ui::weakAction(this, &CreateGroupStepThreeViewController::createGroupBarButtonItemAction)));

    groupAvatarImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("avatar_bg.png"));
    // Half of the 88 point side is 44, which makes the square a circle; the clipping below cuts
    // the picture to it.
    groupAvatarImageView_->setCornerRadius(kAvatarSide / 2);
    groupAvatarImageView_->setClipsToBounds(true);
    groupAvatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Image views ignore touches by default, so without this the tap recognizer would not fire.
    groupAvatarImageView_->setUserInteractionEnabled(true);
    groupAvatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &CreateGroupStepThreeViewController::groupAvatarImageViewTapAction)));
    view()->addSubview(groupAvatarImageView_);

    groupNameTextField_ = std::make_shared<ui::TextField>();
    styleStepThreeBox(*groupNameTextField_);
    groupNameTextField_->setFont(ui::Font::systemFont(15));
    groupNameTextField_->setPlaceholder(localizedString("Please Input Group Name"));
    // An empty view 15 points wide, shown at all times, serves as the left margin of the typed
    // text and the placeholder.
    groupNameTextField_->leftView = std::make_shared<ui::View>(ui::Rect{{0, 0}, {15, kStepThreeNameHeight}});
    groupNameTextField_->leftViewMode = ui::TextFieldViewMode::Always;
    view()->addSubview(groupNameTextField_);

    contentView_ = std::make_shared<ui::View>();
    styleStepThreeBox(*contentView_);
    groupDescriptionTextView_ = std::make_shared<ui::TextView>();
    groupDescriptionTextView_->setFont(ui::Font::systemFont(15));
    groupDescriptionTextView_->setPlaceholder(localizedString("Group to introduce..."));
    groupDescriptionTextView_->setDelegate(std::static_pointer_cast<CreateGroupStepThreeViewController>(shared_from_this()));
    contentView_->addSubview(groupDescriptionTextView_);
    contentCountLabel_ = std::make_shared<ui::Label>();
    contentCountLabel_->setFont(ui::Font::systemFont(13));
    contentCountLabel_->setTextColor(ui::Color::darkGrayColor());
    contentCountLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentCountLabel_->setText("(0/50)");
    contentCountLabel_->setHidden(true);
    contentView_->addSubview(contentCountLabel_);
    view()->addSubview(contentView_);

    // Only created here; viewWillAppear dereferences it without a check, so it must exist once
    // loading is done.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, nullptr, ui::weakCall(this, &CreateGroupStepThreeViewController::keyboardMoved));
    // Asked for as soon as the form opens, well ahead of the upload that Create starts.
    grouppicture::fetchQiniuToken();
}

// Observing lasts only from here to viewWillDisappear, so keyboards raised by other screens do not
// move this form.
void CreateGroupStepThreeViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    keyboardObserver_->startObserving();
}

void CreateGroupStepThreeViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

// Stacks everything from formTop_, so changing that one value moves the whole form. At width 375
// and formTop_ 16 the picture starts at x 143.5, the name box at y 120 (16 + 88 + 16) and the
// description box at y 176 (120 + 40 + 16).
void CreateGroupStepThreeViewController::viewWillLayoutSubviews()
{
    const double width = view()->bounds().width();
    groupAvatarImageView_->setFrame({{(width - kAvatarSide) / 2, formTop_}, {kAvatarSide, kAvatarSide}});
    const double nameTop = formTop_ + kAvatarSide + kStepThreeFieldGap;
    // Half a point past both edges: only the top and bottom lines of the border show.
    groupNameTextField_->setFrame({{-0.5, nameTop}, {width + 1, kStepThreeNameHeight}});
    contentView_->setFrame({{-0.5, nameTop + kStepThreeNameHeight + kStepThreeFieldGap}, {width + 1, kStepThreeBoxHeight}});
    groupDescriptionTextView_->setFrame({{kStepThreeTextInset, 0}, {width + 1 - 2 * kStepThreeTextInset, kStepThreeBoxHeight}});
    // Placed inside the description box, 8 points from its right and bottom edges: at width 375
    // that is x 298, y 102.
    contentCountLabel_->setFrame({{width + 1 - 8 - 70, kStepThreeBoxHeight - 8 - 18}, {70, 18}});
}

// Stores the new top and lays out at once, instead of waiting for the next layout pass. The offset
// is worked out from kFormTop each time, so repeated changes do not add up.
void CreateGroupStepThreeViewController::keyboardMoved(const KeyboardObserver::Change& change)
{
    formTop_ = change.height == 0 ? kFormTop : kFormTop - change.height / kStepThreeKeyboardShare;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void CreateGroupStepThreeViewController::touchesBegan(const ui::Touches&) { view()->endEditing(true); }

void CreateGroupStepThreeViewController::textViewDidChange(ui::TextView& textView)
{
    // Counts UTF-16 units, so a character outside the basic plane, such as many emoji, counts as
    // two. At 50 the text is still grey; at 51 it turns red.
    const auto length = ns::utf16::length(textView.text());
    contentCountLabel_->setText("(" + std::to_string(length) + "/50)");
    contentCountLabel_->setTextColor(length > kStepThreeDescriptionLimit ? ui::Color::redColor() : ui::Color::darkGrayColor());
}

// The picture.

void CreateGroupStepThreeViewController::groupAvatarImageViewTapAction()
{
    view()->endEditing(true);
    showPhotoSourceSheet(*this, std::static_pointer_cast<CreateGroupStepThreeViewController>(shared_from_this()), nullptr,
                         {.allowsEditing = true, .tellsWithoutCamera = false});
}

void CreateGroupStepThreeViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // Taken out before the dismissal, because info is only a reference and the completion runs
    // later. The completion holds the screen weakly and does nothing if it has gone.
    const auto picture = info.editedImage;
    picker.dismissViewController(true, [weak = weak_from_this(), picture] {
        const auto self = std::static_pointer_cast<CreateGroupStepThreeViewController>(weak.lock());
        if (!self || !picture)
            return;
        self->groupAvatarImageView_->setImage(picture);
        // Set only together with a real picture. The image view starts with a placeholder image,
        // so its image alone cannot tell whether the user chose one.
        self->hasChosenAvatar_ = true;
    });
}

// Leaves the picture and the flag alone, so a picture chosen earlier survives a cancelled second
// try.
bool CreateGroupStepThreeViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    picker.dismissViewController(true);
    return true;
}

// Creating.

std::optional<std::string> CreateGroupStepThreeViewController::formProblem(const std::string& name) const
{
    // Reports the first problem only, in the order empty, too long, no picture. The caller has
    // already trimmed the name, so one made of blanks arrives here empty. A count of exactly 20
    // passes and 21 is refused.
    if (name.empty())
        return localizedString("Group Name is empty or illegal");
    if (wordscount::wordsCountForHans(name) > kNameWordsLimit)
        return std::string("群组名称太长 请更改为10个汉字或20个字符");
    if (!hasChosenAvatar_)
        return localizedString("Please upload your group avatar");
    return std::nullopt;
}

// The name is sent trimmed, the description as typed. Both are copied into the upload's callback,
// so what is sent is the text at the moment of the tap, even if the fields change during the
// upload.
void CreateGroupStepThreeViewController::createGroupBarButtonItemAction()
{
    view()->endEditing(true);
    const auto name = wrapper::trim(groupNameTextField_->text());
    if (const auto problem = formProblem(name)) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, kCheckSeconds);
        return;
    }
    const auto description = groupDescriptionTextView_->text();
    ui::ProgressHUD::showAddedTo(*view(), true);
    // The upload and the creation hold the screen: leaving it does not stop them.
    auto self = std::static_pointer_cast<CreateGroupStepThreeViewController>(shared_from_this());
    // Dereferencing the image relies on formProblem having passed: hasChosenAvatar_ is true only
    // after a non-null picture was set.
    grouppicture::uploadGroupPicture(*view(), *groupAvatarImageView_->image(), [self, name, description](const std::optional<std::string>& key) {
        self->pictureStored(name, description, key);
    });
}

// Second link of the chain, run when the upload ends. Without a key no group is requested and the
// form stays as it was.
void CreateGroupStepThreeViewController::pictureStored(const std::string& name, const std::string& description, const std::optional<std::string>& key)
{
    if (!key)
        return; // the failure was shown
    auto request = std::make_shared<CreateGroupRequest>(MySelfSingleton::sharedInstance().token(), "", name, description, keyWord_, latitude_,
                                                        longitude_, *key, tag_);
    auto self = std::static_pointer_cast<CreateGroupStepThreeViewController>(shared_from_this());
    // Both callbacks own the screen, so the views they touch still exist when the answer comes.
    request->start([self](const std::shared_ptr<net::Request>& done) { self->creationAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& done) { self->creationFailed(done); });
}

void CreateGroupStepThreeViewController::creationAnswered(const std::shared_ptr<net::Request>& request)
{
    // Taken down before the refusal is shown on the same view, so that this call cannot hide that
    // message as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kRefusalSeconds);
        return;
    }
    closeFlow();
}

// Reached when the request itself fails, as opposed to a refusal in the reply. The form stays
// filled in, so Create can be tapped again.
void CreateGroupStepThreeViewController::creationFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGE("the group was not created: HTTP {}", request->responseStatusCode());
}

// Pops several screens at once. With a message list at the bottom, or fewer than three screens, it
// goes to the root. Otherwise it goes to the screen just above the root: from root, A, step one,
// step two, step three it returns to A. The size test also guarantees that index 1 exists.
void CreateGroupStepThreeViewController::closeFlow()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    if (std::dynamic_pointer_cast<MessageListViewController>(stack.front()) || stack.size() < 3)
        navigation->popToRootViewController(true);
    else
        navigation->popToViewController(stack[1].get(), true);
}

} // namespace kvr

/*
 * Shows three place-type chips and an address row, and gathers the name and coordinate from which
 * the next screen is built. choose marks one chip and keeps its label text in poiTypeName_,
 * without which the address row does not open the picker. The picker answers through placeChosen,
 * which fills keyWord_ and locationCoordinate2D_, and the bar button goes on only when keyWord_ is
 * filled. If the screen appears without location permission, it shows a message and then pops
 * itself.
 */
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ChoosePOIViewController/ChoosePOIViewController.h"
#include "ViewControllers/CreateGroupStepTwoViewController/CreateGroupStepTwoViewController.h"

#include "services/map/LocationManager.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kStepOnePictureSide = 50;
constexpr double kStepOnePictureTop = 28;
constexpr double kStepOneGap = 25;
constexpr double kStepOneChipHeight = 37;
constexpr double kStepOneChipMargin = 15;
constexpr double kStepOneAddressHeight = 42;

struct StepOneKind {
    const char* labelKey;
    const char* picture;
};
// The order is a contract: row n words and illustrates chip n, so it must match both the taps
// array in viewDidLoad and the number that index() gives for a PoiType.
constexpr std::array<StepOneKind, 3> kStepOneKinds{{
    {"OfficeBuilding", "create_group_building"},
    {"House", "create_group_house"},
    {"School", "create_group_school"},
}};

ui::Color stepOneBorderColor() { return ui::Color::white(0.898); }

// Only the two granted states count; any other status, including one the user has not decided yet,
// is treated as no permission.
bool stepOneMayLocate()
{
    using Status = svc::map::AuthorizationStatus;
    const auto status = svc::map::LocationManager::authorizationStatus();
    return status == Status::AuthorizedAlways || status == Status::AuthorizedWhenInUse;
}

} // namespace

// Keeps the view from extending under the navigation bar, so the layout can count its top
// distances from zero without a layout guide.
CreateGroupStepOneViewController::CreateGroupStepOneViewController() { edgesForExtendedLayout = ui::RectEdge::None; }

void CreateGroupStepOneViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("ChooseAddress") + "(1/3)");
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Next Step"), ui::weakAction(this, &CreateGroupStepOneViewController::nextStepBarButtonAction)));
    // The empty title belongs to the back button shown on screens pushed from here, not on this
    // one.
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));

    backgroundImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("fangzi"));
    backgroundImageView_->setContentMode(ui::ContentMode::Center);
    view()->addSubview(backgroundImageView_);

    using Tap = void (CreateGroupStepOneViewController::*)();
    // Listed in the order of kStepOneKinds, because one loop index picks the handler, the label
    // and the array slot.
    constexpr std::array<Tap, 3> taps{&CreateGroupStepOneViewController::officeBuildingViewTap,
                                      &CreateGroupStepOneViewController::houseViewTap, &CreateGroupStepOneViewController::schoolViewTap};
    for (std::size_t kind = 0; kind < kStepOneKinds.size(); ++kind) {
        auto chip = std::make_shared<ui::View>();
        chip->setBackgroundColor(ui::Color::whiteColor());
        chip->setCornerRadius(18);
        chip->setClipsToBounds(true);
        chip->setBorderWidth(0.5);
        chip->setBorderColor(stepOneBorderColor());
        chip->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, taps[kind])));
        auto label = std::make_shared<ui::Label>();
        label->setFont(KvrNestUtility::getFontForDeviceSize());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setText(localizedString(kStepOneKinds[kind].labelKey));
        chip->addSubview(label);
        view()->addSubview(chip);
        // Moved only after the last use, since both pointers are null afterwards. The view tree
        // and the arrays then share the same objects.
        typeViews_[kind] = std::move(chip);
        typeLabels_[kind] = std::move(label);
    }

    chooseAddressView_ = std::make_shared<ui::View>();
    chooseAddressView_->setBackgroundColor(ui::Color::whiteColor());
    chooseAddressView_->setBorderWidth(0.5);
    chooseAddressView_->setBorderColor(stepOneBorderColor());
    chooseAddressView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &CreateGroupStepOneViewController::chooseAddressViewTap)));
    addressLabel_ = std::make_shared<ui::Label>();
    addressLabel_->setFont(ui::Font::systemFont(15));
    addressLabel_->setTextColor(ui::Color::lightGrayColor());
    addressLabel_->setTextAlignment(ui::TextAlignment::Center);
    addressLabel_->setText(localizedString("ChooseGroupPosition"));
    chooseAddressView_->addSubview(addressLabel_);
    view()->addSubview(chooseAddressView_);

    // A heading the screen words but never places.
    staticLabel_ = std::make_shared<ui::Label>();
    staticLabel_->setFont(ui::Font::systemFont(15));
    staticLabel_->setText(localizedString("AddressType"));
}

void CreateGroupStepOneViewController::viewWillLayoutSubviews()
{
    const double width = view()->bounds().width();
    backgroundImageView_->setFrame({{(width - kStepOnePictureSide) / 2, kStepOnePictureTop}, {kStepOnePictureSide, kStepOnePictureSide}});
    const double chipTop = kStepOnePictureTop + kStepOnePictureSide + kStepOneGap;
    // Three chips and four margins fill the width: at 320 each chip is (320 - 60) / 3, about 86.7,
    // wide. They start at about 15, 116.7 and 218.3, and the last ends at 305, one margin from the
    // edge.
    const double chipWidth = (width - 4 * kStepOneChipMargin) / 3;
    for (std::size_t kind = 0; kind < typeViews_.size(); ++kind) {
        typeViews_[kind]->setFrame({{kStepOneChipMargin + static_cast<double>(kind) * (chipWidth + kStepOneChipMargin), chipTop},
                                    {chipWidth, kStepOneChipHeight}});
        typeLabels_[kind]->setFrame(typeViews_[kind]->bounds());
    }
    // With the constants above the chips start at 28 + 50 + 25 = 103, which puts the address row
    // at 103 + 37 + 25 = 165.
    chooseAddressView_->setFrame({{0, chipTop + kStepOneChipHeight + kStepOneGap}, {width, kStepOneAddressHeight}});
    addressLabel_->setFrame(chooseAddressView_->bounds());
}

void CreateGroupStepOneViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Checked on each appearance, so also when the user comes back from the picker or the next
    // step.
    if (stepOneMayLocate())
        return;
    // The pop waits for the message's completion callback, so the user can read why the screen
    // closes. The weak pointer covers a user who has already left by then.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please open location service to create group"), kLocationMessageSeconds,
                                      [weak = weak_from_this()] {
                                          const auto self = weak.lock();
                                          if (auto* navigation = self ? self->navigationController() : nullptr)
                                              navigation->popViewController(true);
                                      });
}

// Choices.

void CreateGroupStepOneViewController::choose(PoiType type)
{
    // All three chips are restyled on each choice, so the earlier one is reset without having to
    // be remembered.
    for (std::size_t kind = 0; kind < typeViews_.size(); ++kind) {
        const bool chosen = kind == index(type);
        typeViews_[kind]->setBackgroundColor(chosen ? ui::Color::rgb(0, 185, 239) : ui::Color::whiteColor());
        typeViews_[kind]->setBorderColor(chosen ? ui::Color::clearColor() : stepOneBorderColor());
        typeLabels_[kind]->setTextColor(chosen ? ui::Color::whiteColor() : ui::Color::blackColor());
    }
    backgroundImageView_->setImage(ui::Image::named(kStepOneKinds[index(type)].picture));
    // Stores the localized label text, not the type, because that text is also the basis of the
    // search word.
    poiTypeName_ = typeLabels_[index(type)]->text();
}

// Compares displayed text: only the label "商用楼" is replaced, by "商务楼", and any other label is
// searched for as it stands. Rewording that label in the string resources would switch the
// replacement off.
std::string CreateGroupStepOneViewController::searchKeyword() const { return poiTypeName_ == "商用楼" ? "商务楼" : poiTypeName_; }

void CreateGroupStepOneViewController::chooseAddressViewTap()
{
    if (poiTypeName_.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please Choose Address Type"), kMessageSeconds);
        return;
    }
    // The keyword is fixed when the picker is created, so a type has to be chosen first; hence the
    // check above.
    auto picker = std::make_shared<ChoosePOIViewController>(searchKeyword());
    // The weak call lets the picker report back without owning this screen.
    picker->chooseDoneBlock = ui::weakCall(this, &CreateGroupStepOneViewController::placeChosen);
    if (auto* navigation = navigationController())
        navigation->pushViewController(picker, true);
}

// Name and coordinate are set together, which lets nextStepBarButtonAction test the name alone. An
// empty name therefore counts as no choice, whatever the coordinate.
void CreateGroupStepOneViewController::placeChosen(const std::string& name, const svc::map::Coordinate& coordinate)
{
    keyWord_ = name;
    addressLabel_->setTextColor(ui::Color::blackColor());
    addressLabel_->setText(keyWord_);
    locationCoordinate2D_ = coordinate;
}

void CreateGroupStepOneViewController::nextStepBarButtonAction()
{
    if (keyWord_.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please Choose Address"), kMessageSeconds);
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<CreateGroupStepTwoViewController>(keyWord_, locationCoordinate2D_), true);
}

} // namespace kvr

/*
 * Turns a user record into what the profile editor shows: texts, image addresses, photo sizes and
 * row heights. Everything is worked out once in the constructor, the plain texts first and then
 * the values derived from them, so a later change to the user or the screen width needs a new
 * model.
 */
#include "Views/EditUserDetailViewModel/EditUserDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kEditDetailFontSize = 15;
/// The room a row leaves its value: title, gaps, arrow and margins.
constexpr double kEditDetailValueInset = 103.5;
constexpr double kEditDetailSignRow = 50;
constexpr double kEditDetailSchoolPadding = 30;

double editDetailTextHeight(const std::string& text, double width)
{
    return KvrNestUtility::sizeForString(text, width, kEditDetailFontSize).height;
}

} // namespace

// Optional fields that are not set become empty texts, so users of the model test for empty rather
// than for a missing value.
EditUserDetailViewModel::EditUserDetailViewModel(const Myself& myself, bool isEditState)
    : nameStaticText(localizedString("NickName")),
      ageStaticText(localizedString("Age")),
      constellationStaticText(localizedString("Constellation")),
      signatureStaticText(localizedString("Sign")),
      cityStaticText(localizedString("City")),
      companyStaticText(localizedString("Job")),
      schoolStaticText(localizedString("School")),
      hobbyStaticText(localizedString("Interest")),
      nameText(myself.nickname.value_or("")),
      ageText(kvrage::kvrAge(myself.birthday.value_or(""))),
      constellationText(constellation::constellationString(myself.birthday.value_or(""))),
      signatureText(myself.sign.value_or("")),
      jobText(myself.position.value_or("")),
      schoolText(myself.school.value_or("")),
      hobbyText(myself.hobbies.value_or("")),
      genderText(myself.gender.value_or("")),
      photoListViewModel(myself.photo_list),
      avataURL(myself.avatar.value_or("")),
      cover_imageURL(myself.cover_image.value_or(""))
{
    // Joins the cities with commas and no spaces: "A" and "B" give "A,B". The comma depends on the
    // text so far, so none leads.
    for (const auto& city : myself.citys)
        cityText += (cityText.empty() ? "" : ",") + city;
    // The avatar always takes entry 0, even as an empty string, so photo i stands at entry i + 1.
    avatarAndPhotoURLList.push_back(avataURL.empty() ? std::string() : avataURL + kThumbnailSuffix);
    // A null photo still adds an empty entry, which keeps the later positions in step with the
    // photo list.
    for (const auto& photo : photoListViewModel)
        avatarAndPhotoURLList.push_back(photo ? photo->picurl.value_or("") + kThumbnailSuffix : std::string());
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        photoGap = 11;
        photoWidth = 80;
        break;
    case ui::DeviceSizeClass::Inch5_5:
        photoGap = 14;
        photoWidth = 86;
        break;
    default:
        photoGap = 8;
        photoWidth = 70;
        break;
    }
    // With a gap of 11 and a width of 80, the row is 122 high in the edit state and 103 otherwise.
    edittingUserAvatarAndPhotoListTableViewCellHeight = isEditState ? photoGap + photoWidth + 5 + 20 + 5 + 1 : 2 * photoGap + photoWidth + 1;
    const double width = ui::Screen::main().bounds().width();
    // The fixed row height already covers one line of title, so that line is taken off: a
    // signature 36 high beside a title 18 high gives 36 + 50 - 18 = 68.
    edittingUserSignTableViewCellHeight = editDetailTextHeight(signatureText, width - kEditDetailValueInset) + kEditDetailSignRow -
                                          editDetailTextHeight(signatureStaticText, width);
    // Here the padding simply adds to the wrapped text: 18 gives 48.
    edittingUserSchoolTableViewCellHeight = editDetailTextHeight(schoolText, width - kEditDetailValueInset) + kEditDetailSchoolPadding;
}

} // namespace kvr

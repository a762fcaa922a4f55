#pragma once
// What the profile editor shows of the user's own record: row titles and values, the avatar and
// cover addresses, the avatar and photo thumbnails ("?imageView2/0/w/160/h/160") with the photo
// records beside them, and the sizes that depend on the screen and the texts. Entry 0 of the
// thumbnail list is the avatar (empty without one), entry i the thumbnail of photo i - 1, so the
// list is always one longer than the photo list; whoever edits one edits the other.
#include "Models/AccountModels.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class EditUserDetailViewModel {
public:
    static constexpr const char* kThumbnailSuffix = "?imageView2/0/w/160/h/160";

    /// `initWithMyself:isEditState:`
    EditUserDetailViewModel(const Myself& myself, bool isEditState);

    std::string nameStaticText;
    std::string ageStaticText;
    std::string constellationStaticText;
    std::string signatureStaticText;
    std::string cityStaticText;
    std::string companyStaticText;
    std::string schoolStaticText;
    std::string hobbyStaticText;
    std::string nameText;
    std::string ageText;
    std::string constellationText;
    std::string signatureText;
    std::string cityText;
    std::string jobText;
    std::string schoolText;
    std::string hobbyText;
    std::string genderText;
    std::vector<std::string> avatarAndPhotoURLList;
    std::vector<std::shared_ptr<MyselfPhoto>> photoListViewModel;
    std::string avataURL;
    std::string cover_imageURL;
    double photoGap = 0;
    double photoWidth = 0;
    double edittingUserAvatarAndPhotoListTableViewCellHeight = 0;
    double edittingUserSignTableViewCellHeight = 0;
    double edittingUserSchoolTableViewCellHeight = 0;
};

} // namespace kvr

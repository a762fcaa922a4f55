#pragma once
// The row of a black-listed user: the followed-user row with its own geometry (avatar corners of
// 4, the name running to the distance line's right edge, a taller mutual-follow picture beside the
// age, the signature to the right edge) and 12-point god-category icons.
#include "ViewControllers/BlackContactViewController/BlackListViewModel.h"
#include "ViewControllers/ContactNewViewController/ContactFriendTableViewCell.h"

#include <string>

namespace kvr {

class BlackListCell : public ContactFriendTableViewCell {
public:
    BlackListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithBlackListViewModel(const BlackListViewModel& model, bool andIfHidInfo);
    void layoutSubviews() override;
};

} // namespace kvr

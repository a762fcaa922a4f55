#pragma once
// The order red envelope's share content with every missing or empty field of the server's record
// filled from the built-in defaults, so the after-order pop-up always has something to share:
// the one-yuan page of the content site, the image host's red-envelope picture, and
// "Kestrova送红包" as both title and description.
#include "Models/OrderShareInfo.h"

#include <string>

namespace kvr {

struct OrderShareInfoViewModel {
    explicit OrderShareInfoViewModel(const OrderShareInfo& info);

    std::string share_describe;
    std::string share_image;
    std::string share_url;
    std::string title;
};

} // namespace kvr

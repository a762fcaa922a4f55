/*
 * Flattens one reservation record into separate fields and stamps it with the device time; a null
 * record is replaced by an empty one.
 */
#include "Models/ReserveViewModel.h"

namespace kvr {

// The field initialisers read the member, which is declared first and so already set, not the
// parameter, which may be moved from.
ReserveViewModel::ReserveViewModel(std::shared_ptr<const Reserve> record)
    : reserve(record ? std::move(record) : std::make_shared<const Reserve>()),
      id(reserve->id),
      storeId(reserve->store_id),
      storeName(reserve->storename),
      storeAddress(reserve->storeaddress),
      status(reserve->status),
      storeTel(reserve->store_tel),
      beginTime(reserve->begin_time),
      seatNo(reserve->seat_no),
      regioName(reserve->region_name),
      finishedTime(reserve->finished_time),
      xiaoFei(reserve->xiaofei),
      lat(reserve->lat),
      lng(reserve->lng),
      view_time(reserve->view_time),
      serverCurrentime(reserve->server_current_time),
      createTime(reserve->create_time),
      receivedAt(ns::Date::now())
{
}

} // namespace kvr

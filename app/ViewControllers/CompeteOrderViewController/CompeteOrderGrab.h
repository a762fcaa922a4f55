#pragma once
// Grabbing a published order, shared by the grab list's rings and the order's detail page: the
// session's god sends "GodConfrirmRequst" for the order under a "Processing" spinner that blocks
// the screen; every spinner of the screen's view goes with the answer or the failure, then the
// caller's block runs (only while the screen lives).
#include "Models/CompeteOrder.h"
#include "Models/HttpRequest/KvrResult.h"

#include "net/Request.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class CompeteOrderGrab {
public:
    using Answered = std::function<void(const KvrResult& reply)>;
    using Failed = std::function<void(const net::Request& request)>;

    static void send(ui::ViewController& screen, const CompeteOrder& order, Answered answered, Failed failed);

    /// The god's new status of a "8000" answer: its "result" as text; none when it is missing or
    /// not a scalar (the order's status then stays as it was).
    static std::optional<std::string> grabbedStatus(const KvrResult& reply);
};

} // namespace kvr

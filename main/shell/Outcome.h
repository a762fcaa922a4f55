#pragma once
// What one shell command came to: done (with what it prints), failed (with one line saying why),
// a wait (time to let pass, and what to wait for, if anything) or the end of the session.
#include <string>

namespace kvr::shell {

struct Outcome {
    enum class Kind { Done, Failed, Wait, Quit };
    /// What a wait ends on before its time is up: nothing, its text showing, or every picture on
    /// its way having arrived.
    enum class Until { TimeIsUp, TextShows, PicturesArrived };

    Kind kind = Kind::Done;
    /// The output of a finished command, the reason of a failure, or the text a wait looks for.
    std::string text;
    /// How long a wait lets time pass, at most.
    double seconds = 0;

    Until until = Until::TimeIsUp;

    static Outcome done(std::string output = {}) { return {Kind::Done, std::move(output), 0}; }
    static Outcome failed(std::string reason) { return {Kind::Failed, std::move(reason), 0}; }
    /// Done when `done`, else failed for `failure`.
    static Outcome of(bool done, std::string failure) { return done ? Outcome::done() : failed(std::move(failure)); }
    /// The same, the failure followed by its `reason` when there is one ("tap: 确定: an alert covers
    /// the Button").
    static Outcome of(bool done, const std::string& failure, const std::string& reason)
    {
        return of(done, reason.empty() ? failure : failure + ": " + reason);
    }
    static Outcome wait(double seconds, std::string untilShown = {})
    {
        const auto until = untilShown.empty() ? Until::TimeIsUp : Until::TextShows;
        return {Kind::Wait, std::move(untilShown), seconds, until};
    }
    static Outcome waitForPictures(double seconds) { return {Kind::Wait, {}, seconds, Until::PicturesArrived}; }
    static Outcome quit() { return {Kind::Quit, {}, 0}; }
};

} // namespace kvr::shell

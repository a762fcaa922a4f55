#pragma once
// The person's answers to the system questions (microphone, camera, photos, location, notices),
// kept in one file of the data folder between runs, as a phone keeps them for an installed app: a
// reused data folder is not asked again and the answer stays in force; a fresh one asks.
#include "foundation/JsonObjectFile.h"
#include "ui/SystemQuestion.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace kvr::shell {

/// The file of answers: one JSON object, a service's word to true (allowed) or false (refused).
/// A missing file holds no answer; an unreadable or corrupt one, or an entry that is no answer,
/// reads as "not asked", with a log line.
class SystemAnswerFile {
public:
    using Answers = std::map<ui::PrivacyService, bool>;

    explicit SystemAnswerFile(std::filesystem::path path);

    Answers answers() const;
    /// Keeps `allowed` as the answer about `service` (none: forgets it), rewriting the file when
    /// that changes what it holds. Safe from any thread.
    void keep(ui::PrivacyService service, std::optional<bool> allowed);

private:
    ns::JsonObjectFile file_;
    mutable std::mutex mutex_;
    Answers answers_;
};

/// Gives the service the person's answer, as the phone's question or a script answering ahead does.
void giveSystemAnswer(ui::PrivacyService service, bool allowed);

/// While it lives, the device's services start from the answers of the file at `path` and every
/// answer they come to hold is kept there.
class RememberedSystemAnswers {
public:
    explicit RememberedSystemAnswers(std::filesystem::path path);
    ~RememberedSystemAnswers();
    RememberedSystemAnswers(const RememberedSystemAnswers&) = delete;
    RememberedSystemAnswers& operator=(const RememberedSystemAnswers&) = delete;

private:
    SystemAnswerFile file_;
};

} // namespace kvr::shell

#pragma once
// The audio session's record (microphone) permission. The first request asks the person at the
// device: the system's question shows on screen (on the main queue's next turn) until the person
// answers it, or tests and the shell answer (answerRecordPermission, from any thread, which takes
// the question back), and every waiting request hears the answer on the answering thread. Once
// answered, a request hears the stored answer at once, on a global queue, as the phone answers.
// Callers must hop to the main queue before touching views.
#include "ui/AlertView.h"

#include <functional>
#include <mutex>
#include <vector>

namespace media {

enum class RecordPermission { Undetermined, Denied, Granted };

class AudioSession {
public:
    using PermissionBlock = std::function<void(bool granted)>;

    static AudioSession& sharedInstance();
    /// Forgets the answer and every waiting request (tests).
    static void resetSharedInstance();

    RecordPermission recordPermission() const;
    void requestRecordPermission(PermissionBlock response);
    /// The person's answer: stored, told to the device's answer keeper, and given to every waiting request.
    void answerRecordPermission(bool granted);
    size_t pendingRecordPermissionRequests() const;

private:
    /// On the main queue: the question, unless the answer came first or it already shows.
    void askRecordPermission();
    void withdrawQuestion();

    mutable std::mutex mutex_;
    ui::AlertViewPtr question_; // touched on the main queue only
    RecordPermission permission_ = RecordPermission::Undetermined;
    std::vector<PermissionBlock> waiting_;
};

} // namespace media

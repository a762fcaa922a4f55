#pragma once
// The audio session's record (microphone) permission. The first request asks the person at the
// device; tests and the shell answer it (answerRecordPermission), from any thread, and every
// waiting request hears the answer on the answering thread. Once answered, a request hears the
// stored answer at once, on a global queue, as the phone answers. Callers must hop to the main
// queue before touching views.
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
    /// The person's answer: stored, and given to every waiting request.
    void answerRecordPermission(bool granted);
    size_t pendingRecordPermissionRequests() const;

private:
    mutable std::mutex mutex_;
    RecordPermission permission_ = RecordPermission::Undetermined;
    std::vector<PermissionBlock> waiting_;
};

} // namespace media

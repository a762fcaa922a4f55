#pragma once
// Where the chat keeps its files: Documents/<IM demo key>/<account>/{image,video}. Each folder is
// made (0700, without its parents) when asked for and missing; a failure is not reported, the
// write into it then fails. The account folder's name goes through KvrNestUtility::safeFileName,
// so an account never leads out of the tree. The files stay at logout: they are named per user.
#include <filesystem>
#include <string>
#include <string_view>

namespace kvr {

class ZIZEFileLocationHelper {
public:
    /// Documents + "/" + demo key + "/", made once for the data root in use.
    static std::string getAppDocumentPath();
    static std::string getAppTempPath();
    /// The document path + the IM client's current account + "/"; without an account one error line
    /// and the document path + "/".
    static std::string userDirectory();
    static std::string resourceDir(std::string_view name);
    static std::string filepathForDir(std::string_view directory, std::string_view filename);
    static std::string filepathForVideo(std::string_view filename);
    static std::string filepathForImage(std::string_view filename);
    /// A new UUID in lower case without "-", followed by "." and `extension` when that is not empty.
    static std::string genFilenameWithExt(std::string_view extension);
    /// Files here are never backed up anyway: a no-op that answers yes.
    static bool addSkipBackupAttributeToItemAtURL(const std::filesystem::path& url);
};

} // namespace kvr

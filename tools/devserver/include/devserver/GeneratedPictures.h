#pragma once
// Pictures the stand-in server makes up for picture paths under its files folder that have no file,
// so every avatar, cover and photo the fixtures name shows. A picture depends on its path and on
// what it stands for (its subject: a person's nickname, a category's name), when that is known:
//   a file name with "avatar" in it   a coloured disc with the subject's first character (else one
//                                     taken from the path)
//   a name ending in "-icon"          a category's small mark: a gradient with its subject's first
//                                     character as large as the mark (with no subject, as below)
//   any other picture                 a two-colour gradient with the subject's name in the middle
//                                     (else an icon)
// ".png" paths get PNG bytes, ".jpg" and ".jpeg" paths JPEG bytes. The size in pixels is the one the
// thumbnail suffix asks for ("imageView2/<mode>/w/<W>/h/<H>"; a missing side takes the other's),
// else kDefaultSide square.
#include <string>
#include <string_view>

namespace devserver {

struct GeneratedPicture {
    /// 200 with a picture; 404 for a path that is not a picture; 400 for a bad thumbnail suffix.
    int status = 404;
    std::string contentType;
    std::string bytes;
};

class GeneratedPictures {
public:
    static constexpr int kDefaultSide = 320;
    static constexpr int kMaxSide = 2048;

    /// The picture for `path` (below the files folder, already checked to stay inside it), the
    /// request's query text and the picture's `subject` (empty when unknown).
    static GeneratedPicture make(std::string_view path, std::string_view query, std::string_view subject = {});
};

} // namespace devserver

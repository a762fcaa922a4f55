#pragma once
// The parts of a multipart/form-data body, in order: text fields and files, and their encoding
// with a boundary that occurs in none of them.
#include <string>
#include <vector>

namespace net {

class MultipartForm {
public:
    struct Part {
        std::string name;
        std::string bytes;
        bool isFile = false;
        /// For a file part: the file name and content type it is sent with.
        std::string fileName;
        std::string contentType;
    };

    /// Appends the parts of `other`, in order.
    void append(MultipartForm other);
    void appendField(std::string name, std::string value);
    void appendFile(std::string name, std::string fileName, std::string contentType, std::string bytes);

    const std::vector<Part>& parts() const { return parts_; }

    struct Encoded {
        std::string contentType; // "multipart/form-data; boundary=..."
        std::string body;
    };
    Encoded encoded() const;

private:
    std::string freshBoundary() const;

    std::vector<Part> parts_;
};

} // namespace net

// What the keyword converter's fuzz targets share: the input as a file of its own (a memfd, so
// the reader sees exactly the bytes), and the answer to the import's one question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace wd_fuzz {

class CInputFile {
public:
    CInputFile(const uint8_t* data, size_t size) : m_fd(memfd_create("keywords", 0)) {
        if (m_fd >= 0 && (size == 0 || write(m_fd, data, size) == static_cast<ssize_t>(size)))
            m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~CInputFile() {
        if (m_fd >= 0)
            close(m_fd);
    }
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;
    // Empty when the file could not be made.
    const std::string& Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

} // namespace wd_fuzz

// Fields of the records our processes share (the shared segment, datagrams between processes):
// read and written by copy, so that no alignment is assumed of bytes another process laid out.
#pragma once

#include <cstdint>
#include <cstring>

inline uint32_t WdLoad32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint64_t WdLoad64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void WdStore32(unsigned char* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

inline void WdStore64(unsigned char* p, uint64_t v) {
    std::memcpy(p, &v, 8);
}

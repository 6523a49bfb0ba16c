// Shared helpers of the storage tests: a scratch folder per test, deterministic stream contents,
// running the independent tools, and short forms of the storage calls.
#pragma once

#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr DWORD kCreateRW = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenRW = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kOpenReadDenyWrite = STGM_READ | STGM_SHARE_DENY_WRITE;

class OleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

// Bytes that differ per stream and per position, so that misplaced sectors show.
std::vector<uint8_t> Pattern(size_t size, uint32_t seed);
uint32_t Crc32(const uint8_t* data, size_t size);

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs argv[0] (searched on PATH) without a shell, collecting stdout and stderr.
CommandResult RunCommand(const std::vector<std::string>& argv);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Storage shorthands that fail the test on error.
IStream* MakeStream(IStorage* parent, const std::u16string& name, const std::vector<uint8_t>& data);
std::vector<uint8_t> ReadStream(IStorage* parent, const std::u16string& name);
std::vector<uint8_t> ReadAll(IStream* stream);
std::vector<std::u16string> ListNames(IStorage* storage);
std::string Utf8(const std::u16string& s);

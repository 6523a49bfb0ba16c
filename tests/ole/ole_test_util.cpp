/*
 * Gives each storage test a scratch folder and the means to fill, read back and compare compound
 * files. A test writes pattern bytes through MakeStream and reads them with ReadStream, which
 * opens the stream and hands it to ReadAll. The storage helpers report an error as a non-fatal
 * test failure and return what they have, if only null or nothing. RunCommand starts an outside
 * program and waits for its end.
 */
#include "tests/ole/ole_test_util.h"

#include "platform/ole/ole_string.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

void OleTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string base = std::filesystem::temp_directory_path().string() + "/ole_tests_XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    // mkdtemp writes the folder's name over the six X's, so it needs a writable buffer with a
    // terminator.
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    m_dir = buf.data();
    (void)info;
}

void OleTest::TearDown() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    uint32_t x = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the top byte is taken. The
        // size plays no part: a shorter pattern is the start of a longer one of the same seed.
        out[i] = static_cast<uint8_t>(x >> 24);
    }
    return out;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    // The two inversions cancel for empty input, which gives 0.
    return crc ^ 0xFFFFFFFFu;
}

CommandResult RunCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return result;
    // Standard error goes to a file and not to a second pipe: a child blocked on a full pipe that
    // nobody reads would never end the output read below.
    char errName[] = "/tmp/ole_stderr_XXXXXX";
    const int errFd = mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or the read below would never see the end of the output.
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        if (errFd >= 0) {
            close(errFd);
            unlink(errName);
        }
        result.out = "cannot start " + argv[0];
        return result;
    }
    char buf[65536];
    ssize_t n;
    // Drained before the wait, since a child with more output than the pipe holds cannot exit
    // until it is read.
    while ((n = read(pipefd[0], buf, sizeof(buf))) > 0)
        result.out.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (errFd >= 0) {
        // The child wrote through the same open file, so the offset stands at the end of its text.
        lseek(errFd, 0, SEEK_SET);
        while ((n = read(errFd, buf, sizeof(buf))) > 0)
            result.err.append(buf, static_cast<size_t>(n));
        close(errFd);
        unlink(errName);
    }
    // A child ended by a signal gives -1, as one that was never started does.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Truncating keeps the file's inode, so this is a write in place and not a replacement.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

IStream* MakeStream(IStorage* parent, const std::u16string& name, const std::vector<uint8_t>& data) {
    IStream* stream = nullptr;
    EXPECT_EQ(parent->CreateStream(name.c_str(), kCreateRW, 0, 0, &stream), S_OK) << Utf8(name);
    if (!stream)
        return nullptr;
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK);
    EXPECT_EQ(written, data.size());
    // The caller owns the one reference, and the position stands after the last byte written.
    return stream;
}

std::vector<uint8_t> ReadAll(IStream* stream) {
    STATSTG st{};
    EXPECT_EQ(stream->Stat(&st, STATFLAG_NONAME), S_OK);
    std::vector<uint8_t> data(static_cast<size_t>(st.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG got = 0;
    EXPECT_EQ(stream->Read(data.data(), static_cast<ULONG>(data.size()), &got), S_OK);
    EXPECT_EQ(got, data.size());
    return data;
}

std::vector<uint8_t> ReadStream(IStorage* parent, const std::u16string& name) {
    IStream* stream = nullptr;
    EXPECT_EQ(parent->OpenStream(name.c_str(), nullptr, kOpenRead, 0, &stream), S_OK) << Utf8(name);
    if (!stream)
        return {};
    auto data = ReadAll(stream);
    // The stream was opened exclusively, so it must close before the same name can be read again.
    stream->Release();
    return data;
}

std::vector<std::u16string> ListNames(IStorage* storage) {
    std::vector<std::u16string> names;
    IEnumSTATSTG* en = nullptr;
    EXPECT_EQ(storage->EnumElements(0, nullptr, 0, &en), S_OK);
    if (!en)
        return names;
    STATSTG st{};
    while (en->Next(1, &st, nullptr) == S_OK) {
        names.emplace_back(st.pwcsName);
        CoTaskMemFree(st.pwcsName);
    }
    en->Release();
    return names;
}

std::string Utf8(const std::u16string& s) {
    std::string out;
    // The result is ignored: text that is not valid UTF-16 gives an empty string.
    Utf16ToUtf8(s, out);
    return out;
}

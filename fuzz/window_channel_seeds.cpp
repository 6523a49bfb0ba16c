// Writes the seed corpus of the window channel's reader: window_channel_seeds <folder>. Each seed
// is a datagram of our writer (or cut or of another version), the credentials of its sender and a
// process table as the table code leaves it, cut after its last entry.
#include "platform/win/kernel/shared_bytes.h"
#include "platform/win/user/window_channel.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using wd::user::WindowDatagram;

// Every process counts as running, so the made-up pids 100 and 200 keep their entries whatever
// runs on the machine that writes the seeds.
bool AllRun(uint32_t, uint64_t) {
    return true;
}

// The order of the parts is the one the fuzz target reads: length byte, datagram, pid, uid, start
// of the table.
void Put(const std::string& path, const WindowDatagram& datagram, size_t length, uint32_t version,
         uint32_t pid, const std::vector<unsigned char>& table, size_t entries) {
    // The vector starts zeroed and the uid is not written afterwards, so its four bytes, at 1 +
    // length + 4, say uid 0, the only one the target lets an accepted datagram have.
    std::vector<unsigned char> bytes(1 + length + 8);
    bytes[0] = static_cast<unsigned char>(length);
    unsigned char written[WindowDatagram::kBytes];
    datagram.Write(written);
    // The version is overwritten after Write, so a seed can carry one that the writer itself would
    // not put there.
    WdStore32(written + 4, version);
    // A length below kBytes cuts the tail off the datagram; the length byte is cut with it, so pid
    // and uid still follow directly.
    for (size_t i = 0; i < length && i < sizeof written; ++i)
        bytes[1 + i] = written[i];
    WdStore32(bytes.data() + 1 + length, pid);
    // 64 bytes come before the entries: two entries keep 64 + 2 * kEntryBytes bytes. The target
    // zeroes the rest of its table.
    bytes.insert(bytes.end(), table.begin(), table.begin() + 64 + entries * WdProcessTable::kEntryBytes);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = std::string(argv[1]) + "/";
    std::vector<unsigned char> table(WdProcessTable::kBytes);
    // The table object works directly in the vector's bytes, so what Enter and SetWindows write is
    // what Put copies out.
    WdProcessTable processes(table.data(), AllRun);
    WdProcessTable::Process us, them;
    // Both processes enter first, because the window handles below are built from the ranges they
    // are given.
    processes.Enter(100, 5, "100-5", &us, nullptr);
    processes.Enter(200, 6, "200-6", &them, nullptr);
    uint32_t ours = WdProcessTable::RangeBase(us.range), theirs = WdProcessTable::RangeBase(them.range);
    processes.SetWindows(us, {ours + 4, ours + 8});
    processes.SetWindows(them, {theirs + 4});
    WindowDatagram post{theirs, ours + 4, 0xC000, 1, 2};
    WindowDatagram broadcast{theirs, WindowDatagram::kBroadcast, 0xC000, 3, 4};
    // 0x402 lies below 0xC000, where the registered messages begin, and the last value needs more
    // than 32 bits.
    WindowDatagram pointer{theirs, ours + 4, 0x402, 0, 0x7FFF12345678ull};
    Put(dir + "post", post, WindowDatagram::kBytes, WindowDatagram::kVersion, 200, table, 2);
    Put(dir + "broadcast", broadcast, WindowDatagram::kBytes, WindowDatagram::kVersion, 200, table, 2);
    Put(dir + "unregistered", pointer, WindowDatagram::kBytes, WindowDatagram::kVersion, 200, table, 2);
    Put(dir + "short", post, WindowDatagram::kBytes - 1, WindowDatagram::kVersion, 200, table, 2);
    Put(dir + "version", post, WindowDatagram::kBytes, 2, 200, table, 2);
    // Pid 300 never entered the table, while the datagram's first field lies in the range of pid
    // 200.
    Put(dir + "other_sender", post, WindowDatagram::kBytes, WindowDatagram::kVersion, 300, table, 2);
    Put(dir + "empty_table", post, WindowDatagram::kBytes, WindowDatagram::kVersion, 200, table, 0);
    return 0;
}

// What a process receives from the others of its user: a datagram on its socket with the
// kernel's credentials, checked against the process table of the shared segment, whose bytes any
// of those processes may have written. The input is a datagram's length (first byte), the
// datagram, the sender's pid and uid (4 bytes each), then the start of a table (the rest zero).
// Every walk of the table stays inside it, an entry believed is well formed, and a process that
// enters is found again as its range's owner.
#include "platform/win/kernel/shared_bytes.h"
#include "platform/win/user/window_channel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using wd::user::WindowDatagram;

bool SomeRun(uint32_t pid, uint64_t start) {
    return (pid + start) % 3 != 0;
}

void Check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<unsigned char> tableBytes(WdProcessTable::kBytes);
    static std::vector<unsigned char> nameBytes = [] {
        std::vector<unsigned char> bytes(WdSharedNames::kBytes);
        WdSharedNames(bytes.data()).Add("WdChannelPing", false);
        return bytes;
    }();
    if (size < 1)
        return 0;
    size_t length = std::min<size_t>(data[0] % 65, size - 1);
    const unsigned char* datagramBytes = data + 1;
    size_t at = 1 + length;
    uint32_t pid = 0, uid = 0;
    if (size >= at + 8) {
        pid = WdLoad32(data + at);
        uid = WdLoad32(data + at + 4);
        at += 8;
    }
    std::memset(tableBytes.data(), 0, tableBytes.size());
    if (size > at)
        std::memcpy(tableBytes.data(), data + at, std::min(size - at, tableBytes.size()));
    WdProcessTable table(tableBytes.data(), SomeRun);
    WdSharedNames messages(nameBytes.data());

    std::vector<WdProcessTable::Process> all = table.Others(0);
    for (const WdProcessTable::Process& p : all) {
        Check(p.entry >= 0 && static_cast<uint32_t>(p.entry) < WdProcessTable::kEntries);
        Check(p.range < WdProcessTable::kRanges && WdProcessTable::IsSocketName(p.socket));
        WdProcessTable::Process owner;
        if (table.OwnerOf(WdProcessTable::RangeBase(p.range), &owner))
            Check(owner.entry == p.entry);
        table.Lists(p, WdProcessTable::RangeBase(p.range) + 4);
    }

    WindowDatagram datagram;
    if (WindowDatagram::Read(datagramBytes, length, &datagram) == nullptr) {
        Check(length == WindowDatagram::kBytes);
        unsigned char again[WindowDatagram::kBytes];
        datagram.Write(again);
        // all but the reserved word after the message
        Check(std::memcmp(again, datagramBytes, 20) == 0 &&
              std::memcmp(again + 24, datagramBytes + 24, 16) == 0);
        WdProcessTable::Process us = all.empty() ? WdProcessTable::Process{} : all.front();
        if (wd::user::CheckDatagram(datagram, pid, uid, 0, table, us, messages) == nullptr)
            Check(uid == 0 && datagram.message >= 0xC000 && datagram.message <= 0xFFFF);
    }

    // A process entering what another left: it owns its range afterwards.
    WdProcessTable::Process entered;
    std::vector<std::string> gone;
    if (table.Enter(7, 1, "7-1", &entered, &gone)) {
        WdProcessTable::Process owner;
        Check(table.OwnerOf(WdProcessTable::RangeBase(entered.range), &owner) && owner.pid == 7);
        Check(table.SetWindows(entered, {WdProcessTable::RangeBase(entered.range)}));
        Check(table.Lists(entered, WdProcessTable::RangeBase(entered.range)));
        for (const std::string& name : gone)
            Check(WdProcessTable::IsSocketName(name));
        table.Leave(entered);
        Check(!table.OwnerOf(WdProcessTable::RangeBase(entered.range), &owner));
    }
    for (const WdProcessTable::Process& p : all)
        table.ReclaimIfGone(p);
    return 0;
}

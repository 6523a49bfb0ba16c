// The other participant of the channel for the tests between processes: reads one command a line
// and answers each on a line of its own, with the segment WIREDRAW_SHARED_SEGMENT names and the
// blocks WIREDRAW_CHANNEL names.
//   attach SLOT          a top-level window, then both blocks attached in that slot: "ok", or the
//                        refusal ("in use", "not a channel block", "no block")
//   look                 both existing blocks mapped without a slot, as a process of the user that
//                        is no participant: "ok" or "no block"
//   window               its window's handle
//   wait CODE [MS]       waits (MS, else 5000 ms at most) for a channel notice of that code: "1" or
//                        "0"
//   text                 the record block's text
//   objects              the object records: "type|first|second|value" joined by ';', "-" for none
//   names                the name records: "code|text" joined by ';'
//   value N TEXT         writes TEXT into the value of object record N (0-based), then notice 2
//   forge N TOKEN TEXT   writes the number TOKEN over the object handle of record N and TEXT into
//                        its value, then notice 2
//   name CODE TEXT[;CODE TEXT...]
//                        the record block emptied, the name records in order, then notice 3
//   post CODE            the channel notice to participant 0's window
//   notice KIND KEY      the instance notice to every top-level window
#include "app/channel_block.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file_mapping.h"
#include "platform/win/kernel/handle.h"
#include "platform/win/user/user.h"
#include "resources/editor_ids.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<WPARAM> g_notices;
UINT g_nChannelMessage = 0;

LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_nChannelMessage && message != 0)
        g_notices.push_back(wParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

uint32_t Value(HWND hwnd) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
}

// Names of mappings hold no backslash.
std::string MappingName(std::string name) {
    for (char& c : name)
        if (c == '\\')
            c = ':';
    return name;
}

struct Block {
    CChannelBlock bytes;
    std::string Attach(const std::string& name, size_t size, int slot, HWND window) {
        const std::string mapped = MappingName(name);
        HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            static_cast<DWORD>(size), mapped.c_str());
        const DWORD error = GetLastError();
        if (mapping == nullptr)
            return "no block";
        void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
        if (view == nullptr)
            return "no block";
        bytes = CChannelBlock(static_cast<unsigned char*>(view), size);
        if (error != ERROR_ALREADY_EXISTS) {
            bytes.Initialize(slot, Value(window));
            return "ok";
        }
        if (!bytes.HasMagic())
            return "not a channel block";
        if (!bytes.ClaimSlot(slot, Value(window), [](uint32_t other) {
                return IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(other))) != FALSE;
            }))
            return "in use";
        return "ok";
    }
    std::string Look(const std::string& name, size_t size) {
        const std::string mapped = MappingName(name);
        HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mapped.c_str());
        void* view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
        if (view == nullptr)
            return "no block";
        bytes = CChannelBlock(static_cast<unsigned char*>(view), size);
        return bytes.HasMagic() ? "ok" : "not a channel block";
    }
};

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

bool Wait(WPARAM code, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        Pump();
        for (size_t i = 0; i < g_notices.size(); ++i)
            if (g_notices[i] == code) {
                g_notices.erase(g_notices.begin(), g_notices.begin() + static_cast<long>(i) + 1);
                return true;
            }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int main() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = "WdChannelPeer";
    RegisterClassA(&wc);
    g_nChannelMessage = RegisterWindowMessageA(kChannelMessageName);
    const UINT nNotice = RegisterWindowMessageA(kInstanceNoticeMessageName);
    const char* prefix = std::getenv(kChannelPrefixVariable);
    const std::string base = prefix != nullptr ? prefix : kChannelDefaultPrefix;
    Block records, objects;
    HWND window = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, a, b;
        in >> command >> a;
        std::getline(in, b);
        if (!b.empty() && b[0] == ' ')
            b.erase(0, 1);
        std::string answer = "?";
        if (command == "attach") {
            window = CreateWindowExA(0, "WdChannelPeer", "peer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
            const int slot = std::atoi(a.c_str());
            answer = records.Attach(base + ".Names", kRecordBlockSize, slot, window);
            if (answer == "ok")
                answer = objects.Attach(base + ".Objects", kObjectBlockSize, slot, window);
        } else if (command == "look") {
            answer = records.Look(base + ".Names", kRecordBlockSize);
            if (answer == "ok")
                answer = objects.Look(base + ".Objects", kObjectBlockSize);
        } else if (command == "window") {
            answer = std::to_string(Value(window));
        } else if (command == "wait") {
            const int milliseconds = b.empty() ? 5000 : std::atoi(b.c_str());
            answer = Wait(static_cast<WPARAM>(std::atoi(a.c_str())), milliseconds) ? "1" : "0";
        } else if (command == "text") {
            std::string problem;
            answer = records.bytes.IsAttached() ? records.bytes.GetText(&problem) : "-";
        } else if (command == "objects") {
            std::string problem;
            answer.clear();
            for (const CChannelObjectRecord& record : objects.bytes.ReadObjectRecords(&problem))
                answer += (answer.empty() ? "" : ";") + std::to_string(record.nType) + "|" + record.first +
                          "|" + record.second + "|" + record.value;
            if (answer.empty())
                answer = "-";
        } else if (command == "names") {
            std::string problem;
            answer.clear();
            for (const CChannelNameRecord& record : records.bytes.ReadRecords(&problem))
                answer += (answer.empty() ? "" : ";") + std::to_string(record.nCode) + "|" + record.text;
            if (answer.empty())
                answer = "-";
        } else if (command == "value" || command == "forge" || command == "name" || command == "post") {
            if (command == "value" || command == "forge") {
                // The n-th record, found by our own walk of the block.
                size_t offset = kChannelHeaderSize;
                std::string problem;
                const auto list = objects.bytes.ReadObjectRecords(&problem);
                const size_t n = std::strtoul(a.c_str(), nullptr, 10);
                for (size_t i = 0; i < n && i < list.size(); ++i)
                    offset += 26 + list[i].first.size() + list[i].second.size();
                std::string text = b;
                if (command == "forge" && n < list.size()) {
                    const uint32_t token = static_cast<uint32_t>(std::strtoul(b.c_str(), nullptr, 0));
                    text = b.find(' ') != std::string::npos ? b.substr(b.find(' ') + 1) : "";
                    for (int i = 0; i < 4; ++i)
                        objects.bytes.GetBase()[offset + kObjectRecordHandle + i] =
                            static_cast<unsigned char>(token >> (8 * i));
                }
                std::string value = ChannelValueText(text.c_str());
                value.resize(kValueFieldSize, '\0');
                if (n < list.size())
                    std::memcpy(objects.bytes.GetBase() + offset + kObjectRecordValue, value.data(),
                                kValueFieldSize);
            } else if (command == "name") {
                // "CODE TEXT" pairs joined by ';': the first record of the block and those after it.
                records.bytes.ResetRecords();
                records.bytes.SetSeparator('.');
                std::istringstream list(a + " " + b);
                for (std::string entry; std::getline(list, entry, ';');) {
                    const size_t space = entry.find(' ');
                    if (space != std::string::npos)
                        records.bytes.AddRecord(entry.substr(space + 1).c_str(),
                                                static_cast<int16_t>(std::atoi(entry.c_str())));
                }
            }
            const WPARAM code = command == "name"   ? kNoticeRecords
                                : command == "post" ? static_cast<WPARAM>(std::atoi(a.c_str()))
                                                    : kNoticeValues;
            HWND target = reinterpret_cast<HWND>(static_cast<uintptr_t>(objects.bytes.GetWindow(0)));
            answer = PostMessageA(target, g_nChannelMessage, code, 0) ? "1"
                                                                      : "0 " + std::to_string(GetLastError());
        } else if (command == "notice") {
            answer = PostMessageA(HWND_BROADCAST, nNotice, static_cast<WPARAM>(std::atoi(a.c_str())),
                                  static_cast<LPARAM>(std::atoi(b.c_str())))
                         ? "1"
                         : "0";
        }
        std::cout << answer << std::endl;
    }
    return 0;
}

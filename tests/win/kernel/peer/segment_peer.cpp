// A second process for the shared segment's tests: reads one command a line and answers each on
// a line of its own, with the segment WIREDRAW_SHARED_SEGMENT names.
//   message NAME   the registered message number of NAME
//   add NAME       GlobalAddAtomA;  find NAME  GlobalFindAtomA
//   name N         GlobalGetAtomNameA of atom N ("-" when it has none); delete N  GlobalDeleteAtom
//   die-locked     exits while holding the segment's lock
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/shared_segment.h"
#include "platform/win/user/message_queue.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string command = line.substr(0, line.find(' '));
        std::string argument = line.size() > command.size() ? line.substr(command.size() + 1) : "";
        if (command == "message") {
            std::cout << RegisterWindowMessageA(argument.c_str());
        } else if (command == "add") {
            std::cout << GlobalAddAtomA(argument.c_str());
        } else if (command == "find") {
            std::cout << GlobalFindAtomA(argument.c_str());
        } else if (command == "delete") {
            std::cout << GlobalDeleteAtom(static_cast<ATOM>(std::atoi(argument.c_str())));
        } else if (command == "name") {
            char name[256];
            UINT length =
                GlobalGetAtomNameA(static_cast<ATOM>(std::atoi(argument.c_str())), name, sizeof name);
            std::cout << (length > 0 ? name : "-");
        } else if (command == "die-locked") {
            WdSharedNamesLock lock(WdSharedTable::atoms);
            _exit(lock.Names() != nullptr ? 0 : 1);
        } else {
            std::cout << "?";
        }
        std::cout << std::endl;
    }
    return 0;
}

/*
 * Routes each message box to an installed handler, the real window or a queue of scripted answers.
 * A handler comes first; otherwise the mode decides. The settings, the queue, the record of shown
 * boxes and the beep count share one Script object and its lock. Tests queue answers before the
 * code under test runs, then read the record, and reset it between cases.
 */
#include "platform/win/dialogs/message_box.h"

#include "platform/display/display.h"
#include <cstring>

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace {

struct Script {
    std::mutex lock;
    std::deque<int> answers;
    std::vector<WdShownMessageBox> shown;
    int beeps = 0;
    WdMessageBoxHandler handler = nullptr;
    WdMessageBoxMode mode = WdMessageBoxMode::Automatic;
};

// Built on first use, so it also works when called from another file's static initialiser.
Script& TheScript() {
    static Script script;
    return script;
}

int ScriptedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    // The strings are copied because the record outlives the call. The answer stays 0 unless the
    // queue supplies one.
    WdShownMessageBox box{owner, text ? text : "", caption ? caption : "Error", type, 0, false};
    if (script.answers.empty()) {
        box.unexpected = true;
        std::fprintf(stderr, "unexpected message box: [%s] %s\n", box.caption.c_str(), box.text.c_str());
    } else {
        box.answer = script.answers.front();
        script.answers.pop_front();
    }
    script.shown.push_back(box);
    return box.answer;
}

// Sets one setting of the script under its lock and gives the one it replaces.
template <typename T>
T Exchange(T Script::*field, T value) {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return std::exchange(script.*field, value);
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    WdMessageBoxHandler handler;
    WdMessageBoxMode mode;
    bool scripted;
    {
        // The lock must be released before the box is shown: ScriptedMessageBox takes the same
        // non-recursive mutex, and a handler or a modal box can lead back into MessageBoxA.
        Script& script = TheScript();
        std::lock_guard guard(script.lock);
        handler = script.handler;
        mode = script.mode;
        scripted = !script.answers.empty();
    }
    // A handler gets the raw arguments, null pointers included, and its boxes are not added to the
    // record.
    if (handler)
        return handler(owner, text, caption, type);
    // Automatic: a box is real for a program on a display a user sees (not the headless one), unless
    // answers are scripted.
    if (mode == WdMessageBoxMode::Automatic)
        mode = !scripted && std::strcmp(wd::display::GetDisplay().Name(), "headless") != 0
                   ? WdMessageBoxMode::Real
                   : WdMessageBoxMode::Scripted;
    return mode == WdMessageBoxMode::Real ? WdShowMessageBoxWindow(owner, text, caption, type)
                                          : ScriptedMessageBox(owner, text, caption, type);
}

BOOL MessageBeep(UINT) {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    ++script.beeps;
    return TRUE;
}

WdMessageBoxHandler WdSetMessageBoxHandler(WdMessageBoxHandler handler) {
    return Exchange(&Script::handler, handler);
}

WdMessageBoxMode WdSetMessageBoxMode(WdMessageBoxMode mode) {
    return Exchange(&Script::mode, mode);
}

void WdScriptMessageBoxAnswers(std::initializer_list<int> answers) {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    // Adds behind what is still queued: scripting IDYES and then IDNO answers the next box with
    // IDYES.
    script.answers.insert(script.answers.end(), answers.begin(), answers.end());
}

// The handler and the mode survive a reset; they have to be restored through their own setters.
void WdResetMessageBoxScript() {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.clear();
    script.shown.clear();
    script.beeps = 0;
}

std::vector<WdShownMessageBox> WdShownMessageBoxes() {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.shown;
}

size_t WdPendingMessageBoxAnswers() {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.answers.size();
}

std::string WdDescribeUnexpectedMessageBoxes() {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    std::string description;
    for (const WdShownMessageBox& box : script.shown)
        if (box.unexpected)
            description += "unexpected message box: [" + box.caption + "] " + box.text + "\n";
    return description;
}

int WdMessageBeepCount() {
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.beeps;
}

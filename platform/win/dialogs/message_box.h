// MessageBoxA and MessageBeep.
//
// The box is a real modal dialog, or answered from a queue of scripted answers
// (WdScriptMessageBoxAnswers): which one is the mode's choice (WdSetMessageBoxMode). By default a
// program on a display a user sees (any but the headless one) gets the real box unless answers are
// scripted; on the headless display (tests run on it) the answers come from the script. A scripted box that
// finds the queue empty is unexpected: it returns 0, is reported on stderr and is recorded, so that a test
// can fail on it with EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), ""). A handler set with
// WdSetMessageBoxHandler replaces both.
#pragma once

#include "platform/win/types.h"

#include <initializer_list>
#include <string>
#include <vector>

// Button sets.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
// Icons.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
// Default buttons.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
// Modality and the rest.
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// Answers (also the standard dialog button ids).
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// MessageBeep sounds besides the MB_ICON* values.
#define MB_SIMPLEBEEP 0xFFFFFFFFu

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);
#define MessageBox MessageBoxA

enum class WdMessageBoxMode {
    Automatic, // real on a display a user sees, unless answers are scripted; else scripted
    Scripted,
    Real,
};
WdMessageBoxMode WdSetMessageBoxMode(WdMessageBoxMode mode); // answers the previous mode
// The real box, whatever the mode (what MessageBoxA shows in the real mode).
int WdShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// An implementation that replaces the two; null restores them. Returns the previous.
using WdMessageBoxHandler = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
WdMessageBoxHandler WdSetMessageBoxHandler(WdMessageBoxHandler handler);

// --- The scripted implementation ---

struct WdShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    int answer;      // 0 when unexpected
    bool unexpected; // shown with no scripted answer left
};

// Appends answers to the queue; each box takes the first one.
void WdScriptMessageBoxAnswers(std::initializer_list<int> answers);
// Empties the queue and the record of shown boxes.
void WdResetMessageBoxScript();
// Every box shown through the scripted implementation since the last reset, in order.
std::vector<WdShownMessageBox> WdShownMessageBoxes();
// Answers scripted but not yet taken.
size_t WdPendingMessageBoxAnswers();
// "" when no box was unexpected; else one line per unexpected box (caption and text).
std::string WdDescribeUnexpectedMessageBoxes();
// How many times MessageBeep was called since the last reset.
int WdMessageBeepCount();

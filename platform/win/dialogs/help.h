// WinHelp: the program's help. There is no help file: the help text of a context is a string of
// the string table (WD_HELP_TEXT_BASE + the context), shown in a box; a context without a text
// shows that no help is available.
#pragma once

#include "platform/win/types.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FINDER 0x000B
#define HELP_PARTIALKEY 0x0105

// Contexts as the class library numbers them: commands, resources (dialogs) and prompts.
#define HID_BASE_COMMAND 0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL
#define HID_BASE_PROMPT 0x00030000UL

// Where the help texts are in the string table: the text of context c is string base + c (the
// contents are context 0).
#define WD_HELP_TEXT_BASE 0x01000000U
// The text shown when a context has none, and the caption of the help box.
#define WD_IDS_NO_HELP 0xF120
#define WD_IDS_HELP_CAPTION 0xF121

// Shows the help of a context (HELP_CONTEXT, HELP_CONTEXTPOPUP) or the contents (HELP_CONTENTS,
// HELP_FINDER, and HELP_PARTIALKEY, which has no index to search); HELP_QUIT does nothing. The help file name
// is not used. TRUE unless the command is unknown.
BOOL WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
#define WinHelp WinHelpA

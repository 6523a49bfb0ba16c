/*
 * Maps a help command to a string-table id and shows that string in an information box, using
 * dwData only for the two context commands and context 0 for the contents-like ones.
 */
#include "platform/win/dialogs/help.h"

#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/resource.h"

BOOL WinHelpA(HWND hWndMain, LPCSTR, UINT uCommand, ULONG_PTR dwData) {
    ULONG_PTR context = 0;
    switch (uCommand) {
    case HELP_QUIT:
        return TRUE;
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        context = dwData;
        break;
    case HELP_CONTENTS:
    case HELP_FINDER:
    case HELP_HELPONHELP:
    case HELP_PARTIALKEY:
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The bound is tested before the cast to UINT, which could cut a larger value down to some
    // other context's id.
    const char* text =
        context <= 0x00FFFFFFU ? WdFindString(WD_HELP_TEXT_BASE + static_cast<UINT>(context)) : nullptr;
    if (!text)
        text = WdFindString(WD_IDS_NO_HELP);
    const char* caption = WdFindString(WD_IDS_HELP_CAPTION);
    MessageBoxA(hWndMain, text ? text : "No help is available for this item.", caption ? caption : "Help",
                MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

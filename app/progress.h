// The one progress window of the program, for long operations: begin it, check it at the
// operation's own steps (which shows a text, handles the window's messages and tells whether to
// stop), end it. Besides, the measure of a font on the main window.
#pragma once

#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

class CProgressDialog;

// Closes a progress window still open, then opens one with the two texts.
void BeginProgress(LPCSTR lpszFirstText, LPCSTR lpszSecondText);
// Nonzero when the operation is to stop: the user cancelled the window, or the application does
// not let long operations go on. Without a window (and with the application's leave) 0.
int CheckProgress(LPCSTR lpszText);
void EndProgress();
// The open progress window, or null.
CProgressDialog* GetProgressWindow();

// Small routines of the user interface: centring a dialog, the text that describes a font, fitting a text
// into a width with an ellipsis, and a colour that contrasts with another.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

#include <functional>

// Moves a window (a dialog) over the centre of the main window (the desktop when there is
// none), keeping its size; one wider or taller than that window goes to its top-left corner.
void CenterOverMainWindow(HWND hWnd);

// Face name followed by the point size of the font on that device.
void DescribeFont(HDC hDC, const LOGFONTA& font, CString& rText);

// Shortens the text to the longest start that fits the width together with the ellipsis. FALSE
// when it fitted unchanged, TRUE when it was shortened (possibly to the ellipsis alone).
BOOL FitTextToWidth(HDC hDC, CString& rText, int nWidth);
// The same with any measure of a text's width (FitTextToWidth measures with DrawText).
BOOL FitTextToWidthBy(const std::function<int(LPCSTR, int)>& measure, CString& rText, int nWidth);

// Full in each channel that is dark in the colour (bit 7 of the channel clear), empty elsewhere.
COLORREF ChannelMaskFromColor(COLORREF colour);
